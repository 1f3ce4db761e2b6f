#pragma once
// Internal to the number formats: a number as a decimal digit string with the position of
// its decimal point, obtained exactly from integers and by correct rounding from floats.
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorbit::format_detail {

// A number to be formatted.
struct Number {
  enum class Type : std::uint8_t { Int, UInt, Double, Float };
  Type type = Type::Int;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0.0;
  float f = 0.0f;
  int bits = 64;

  bool IsInteger() const { return type == Type::Int || type == Type::UInt; }
  bool IsNaN() const;
  bool IsInfinity() const;
  bool IsNegative() const;  // true for -0.0 too
  bool IsZero() const;
};

// value = 0.digits x 10^scale; no leading zeros; zero has no digits.
struct Digits {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Rounded to the given number of decimals (exact for integers).
Digits RoundedToDecimals(const Number& n, int decimals);
// Rounded to the given number of significant digits (count >= 1), trailing zeros dropped.
Digits RoundedToSignificant(const Number& n, int count);
// The shortest digits that read back to the same value (all digits of an integer).
Digits Shortest(const Number& n);

// The integer part (at least "0") and exactly `decimals` fraction digits of d.
std::string IntegerPart(const Digits& d);
std::string FractionPart(const Digits& d, int decimals);
// Inserts "," every three digits from the right.
std::string Group(std::string_view integerDigits);

// The texts of the invariant culture for values without digits.
inline constexpr std::string_view kNaN = "NaN";
inline constexpr std::string_view kPositiveInfinity = "Infinity";
inline constexpr std::string_view kNegativeInfinity = "-Infinity";

// A custom pattern ("0.00", "#,##0", "0.#%;(0.#%)") applied to a finite number.
std::string FormatCustom(const Number& n, std::string_view pattern);

}  // namespace Quorbit::format_detail
