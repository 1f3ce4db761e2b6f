/*
 * Turns integers and floats into the decimal digit strings that the formatters round, split and
 * group. Integers are printed from their magnitude, while floats go through to_chars in fixed,
 * scientific or shortest form and are parsed back. Both paths end in Normalise, so zero has no
 * digits and scale 0, and other values begin and end with a nonzero digit. IntegerPart and
 * FractionPart then cut without rounding, so a caller rounds first. NaN and infinities have no
 * digits and must be handled before the conversions.
 */
#include "src/foundation/StringFormatDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Quorbit::format_detail {

namespace {

std::uint64_t Magnitude(const Number& n) {
  if (n.type == Number::Type::UInt) return n.u;
  // Subtracting in unsigned arithmetic gives 2^63 for the smallest int64, whose signed negation
  // would overflow.
  return n.i < 0 ? 0u - static_cast<std::uint64_t>(n.i) : static_cast<std::uint64_t>(n.i);
}

// A dropped leading zero lowers the scale, a trailing one does not. Parsing "0.05" gives "005"
// with scale 1, which becomes "5" with scale -1.
void Normalise(Digits& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

Digits FromInteger(const Number& n) {
  Digits d;
  d.negative = n.IsNegative();
  d.digits = std::to_string(Magnitude(n));
  d.scale = static_cast<int>(d.digits.size());
  Normalise(d);
  return d;
}

// Parses "-123.456" or "-1.23456e+02" as written by to_chars.
Digits Parse(std::string_view text) {
  // "-1.25e+02" has the exponent 2 and one digit before the point, so it yields "125" with scale 3
  // and the negative flag.
  Digits d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  int exponent = 0;
  const std::size_t e = text.find('e');
  if (e != std::string_view::npos) {
    std::string_view exp = text.substr(e + 1);
    // from_chars does not accept a leading plus sign and would leave the exponent at 0.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    text = text.substr(0, e);
  }
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  d.digits = std::string(whole);
  if (dot != std::string_view::npos) d.digits += text.substr(dot + 1);
  d.scale = static_cast<int>(whole.size()) + exponent;
  Normalise(d);
  return d;
}

// The 400 spare characters cover the sign, the point and the 309 integer digits of the largest
// double. decimals must not be negative, since it is cast to an unsigned size.
template <typename F>
Digits FloatFixed(F v, int decimals) {
  std::string buf(400 + static_cast<std::size_t>(decimals), '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
  return Parse(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
}

// precision counts the digits after the first one, so the result has up to precision + 1
// significant digits.
template <typename F>
Digits FloatScientific(F v, int precision) {
  std::string buf(40 + static_cast<std::size_t>(precision), '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, precision);
  return Parse(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
}

// Without a precision, to_chars writes the fewest digits that read back to the same value of type
// F, which is why float and double have separate instances.
template <typename F>
Digits FloatShortest(F v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  return Parse(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// Half-to-even on the exact digits, like the correctly rounded float conversions.
void RoundDigits(Digits& d, int count) {
  // Reached for integers only, as floats are rounded by to_chars. To 2 digits, 125 gives 12 (a
  // tie, 2 is even), 135 gives 14, and 1251 gives 13 because of the digit after the 5.
  if (static_cast<int>(d.digits.size()) <= count) return;
  const char next = d.digits[count];
  bool restNonZero = false;
  for (std::size_t k = count + 1; k < d.digits.size(); ++k) restNonZero |= d.digits[k] != '0';
  const bool lastOdd = count > 0 && (d.digits[count - 1] - '0') % 2 == 1;
  const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
  d.digits.resize(count);
  if (up) {
    int k = count - 1;
    while (k >= 0 && d.digits[k] == '9') d.digits[k--] = '0';
    if (k >= 0) {
      d.digits[k]++;
    } else {
      // All kept digits were 9: 999 to 2 digits becomes "100" with scale 4, which is 1000, and
      // Normalise leaves "1".
      d.digits.insert(d.digits.begin(), '1');
      d.scale++;
    }
  }
  Normalise(d);
}

}  // namespace

bool Number::IsNaN() const {
  return (type == Type::Double && std::isnan(d)) || (type == Type::Float && std::isnan(f));
}
bool Number::IsInfinity() const {
  return (type == Type::Double && std::isinf(d)) || (type == Type::Float && std::isinf(f));
}
bool Number::IsNegative() const {
  switch (type) {
    case Type::Int: return i < 0;
    case Type::UInt: return false;
    // signbit also sees the minus of -0.0, which a comparison with zero would miss.
    case Type::Double: return std::signbit(d);
    case Type::Float: return std::signbit(f);
  }
  return false;
}
bool Number::IsZero() const {
  switch (type) {
    case Type::Int: return i == 0;
    case Type::UInt: return u == 0;
    case Type::Double: return d == 0.0;
    case Type::Float: return f == 0.0f;
  }
  return false;
}

Digits RoundedToDecimals(const Number& n, int decimals) {
  switch (n.type) {
    case Number::Type::Double: return FloatFixed(n.d, decimals);
    case Number::Type::Float: return FloatFixed(n.f, decimals);
    default: return FromInteger(n);
  }
}

Digits RoundedToSignificant(const Number& n, int count) {
  switch (n.type) {
    // One significant digit stands before the point in scientific form, hence count - 1.
    case Number::Type::Double: return FloatScientific(n.d, count - 1);
    case Number::Type::Float: return FloatScientific(n.f, count - 1);
    default: {
      Digits d = FromInteger(n);
      RoundDigits(d, count);
      return d;
    }
  }
}

Digits Shortest(const Number& n) {
  switch (n.type) {
    case Number::Type::Double: return FloatShortest(n.d);
    case Number::Type::Float: return FloatShortest(n.f);
    default: return FromInteger(n);
  }
}

std::string IntegerPart(const Digits& d) {
  if (d.scale <= 0 || d.digits.empty()) return "0";
  const auto len = static_cast<int>(d.digits.size());
  std::string s = d.digits.substr(0, static_cast<std::size_t>(std::min(d.scale, len)));
  // Restores the zeros that Normalise removed: "12" with scale 4 is 1200.
  if (d.scale > len) s.append(static_cast<std::size_t>(d.scale - len), '0');
  return s;
}

std::string FractionPart(const Digits& d, int decimals) {
  std::string s(static_cast<std::size_t>(decimals), '0');
  const auto len = static_cast<int>(d.digits.size());
  for (int k = 0; k < decimals; ++k) {
    // A negative index is a zero right after the point: "5" with scale -1 and 2 decimals gives
    // "05". Digits beyond decimals are cut, not rounded.
    const int idx = d.scale + k;
    if (idx >= 0 && idx < len) s[static_cast<std::size_t>(k)] = d.digits[static_cast<std::size_t>(idx)];
  }
  return s;
}

// Expects digits alone, since a sign would be counted as a digit and "-123" would become "-,123".
std::string Group(std::string_view integerDigits) {
  std::string out;
  const std::size_t n = integerDigits.size();
  out.reserve(n + n / 3);
  for (std::size_t k = 0; k < n; ++k) {
    out += integerDigits[k];
    const std::size_t left = n - 1 - k;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

}  // namespace Quorbit::format_detail
