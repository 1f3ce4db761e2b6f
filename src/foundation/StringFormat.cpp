/*
 * Fills composite format strings and writes single values in the invariant culture's form. The
 * scanner in FormatArgsIn cuts out each item and passes its argument and format to FormatValue;
 * numbers then become a Number and reach FormatNumberImpl, which chooses between a standard letter
 * format and a custom pattern. Rounding and digit generation belong to format_detail, while the
 * functions here lay out sign, groups, point, padding and exponent. When a culture is given, each
 * item goes to the FormatValue overload that takes it.
 */
#include "src/foundation/StringFormat.h"

#include <cctype>
#include <string>

#include "src/foundation/Exceptions.h"
#include "src/foundation/StringFormatDigits.h"

namespace Quorbit {

using format_detail::Digits;
using format_detail::Number;

namespace {

constexpr int kMaxPrecision = 999;
// Caps both the argument index and the alignment width. As it is tested after each digit, the
// running value stays below ten million and cannot overflow an int.
constexpr int kMaxIndex = 1'000'000;

[[noreturn]] void BadSpecifier(std::string_view format) {
  throw FormatException("Format specifier '" + std::string(format) + "' was invalid.");
}

[[noreturn]] void BadFormatString(std::string_view format, std::size_t pos, const char* why) {
  throw FormatException("Input string was not in a correct format: " + std::string(why) + " at position " +
                        std::to_string(pos) + " of \"" + std::string(format) + "\".");
}

// A standard format is one letter with an optional precision of up to three digits; any
// other text is a custom pattern.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  // "F2" gives F and 2, while "0.00" or "Fx" is left to the custom pattern. The letter itself is
  // not checked here; Standard refuses the ones it does not know.
  if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
  for (std::size_t k = 1; k < format.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(format[k]))) return false;
  }
  letter = format[0];
  // -1 means that no precision was given, so each letter can apply its own default.
  precision = -1;
  if (format.size() > 1) {
    // The length counts leading zeros, so "F0002" is refused too. At most three digits remain for
    // stoi, which therefore cannot overflow.
    if (format.size() > 4) {
      throw FormatException("Format specifier '" + std::string(format) + "': the precision is limited to " +
                            std::to_string(kMaxPrecision) + ".");
    }
    precision = std::stoi(std::string(format.substr(1)));
  }
  return true;
}

std::string Sign(const Digits& d) { return d.negative ? "-" : ""; }

std::string Fixed(const Number& n, int decimals, bool grouped) {
  // Rounding comes before the split into parts, so a carry reaches the whole part: 9.996 with two
  // decimals gives "10.00".
  const Digits d = format_detail::RoundedToDecimals(n, decimals);
  std::string s = Sign(d);
  const std::string whole = format_detail::IntegerPart(d);
  s += grouped ? format_detail::Group(whole) : whole;
  if (decimals > 0) {
    s += '.';
    s += format_detail::FractionPart(d, decimals);
  }
  return s;
}

std::string Exponent(int exponent, char expChar, int minDigits) {
  std::string s(1, expChar);
  s += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // Pads but never cuts: exponent 5 gives "E+005" with three digits and "E+05" with two.
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return s + digits;
}

// d.ddddE+ddd with exactly `decimals` digits after the point.
std::string Scientific(const Number& n, int decimals, char expChar) {
  // One digit more than the decimals, for the one before the point.
  const Digits d = format_detail::RoundedToSignificant(n, decimals + 1);
  std::string s = Sign(d);
  std::string all = d.digits;
  // The digits can be fewer than asked for, and zero has none, so the gap is filled here: 1500
  // with two decimals has "15" and becomes "1.50E+003".
  all.resize(static_cast<std::size_t>(decimals) + 1, '0');
  s += all[0];
  if (decimals > 0) {
    s += '.';
    s += all.substr(1);
  }
  // scale places the point relative to the start of the digits, so the exponent is one less:
  // 1234.5 is "12345" with scale 4, hence E+003. Zero has no leading digit to measure from and
  // gets exponent 0.
  return s + Exponent(d.digits.empty() ? 0 : d.scale - 1, expChar, 3);
}

// The general form: fixed notation unless the decimal point lies beyond maxDigits places
// or more than three zeros follow it.
std::string General(const Digits& d, int maxDigits, char expChar) {
  std::string s = Sign(d);
  if (d.digits.empty()) return s + "0";
  const int len = static_cast<int>(d.digits.size());
  // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes "1E-05".
  if (d.scale > maxDigits || d.scale < -3) {
    s += d.digits[0];
    if (len > 1) {
      s += '.';
      s += d.digits.substr(1);
    }
    return s + Exponent(d.scale - 1, expChar, 2);
  }
  s += format_detail::IntegerPart(d);
  // 12.5 has three digits and scale 2, so one decimal; 0.05 has one digit and scale -1, so two.
  // For 1200, stored as "12" with scale 4, the result is negative and no point is written.
  const int decimals = len - d.scale;
  if (decimals > 0) {
    s += '.';
    s += format_detail::FractionPart(d, decimals);
  }
  return s;
}

std::string Hex(const Number& n, int precision, bool upper) {
  std::uint64_t bits = n.type == Number::Type::UInt ? n.u : static_cast<std::uint64_t>(n.i);
  // Clears the sign extension above the value's own width: -1 of 8 bits prints "FF", not sixteen
  // F's. The full width is skipped because shifting by 64 is undefined.
  if (n.bits < 64) bits &= (std::uint64_t{1} << n.bits) - 1;  // two's complement of the value's width
  static constexpr char kUpper[] = "0123456789ABCDEF";
  static constexpr char kLower[] = "0123456789abcdef";
  std::string s;
  // Runs at least once so that zero prints "0".
  do {
    s.insert(s.begin(), (upper ? kUpper : kLower)[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  // The size is cast to int because precision may be -1; in an unsigned comparison that would
  // become a huge width.
  if (static_cast<int>(s.size()) < precision) s.insert(0, precision - s.size(), '0');
  return s;
}

std::string Standard(const Number& n, std::string_view format, char letter, int precision) {
  const bool upper = std::isupper(static_cast<unsigned char>(letter)) != 0;
  const char expChar = upper ? 'E' : 'e';
  const bool floating = !n.IsInteger();
  // Handled before any digits are asked for, as NaN and infinity have none. D and X are still
  // refused, as they are for every floating value.
  if (floating && (n.IsNaN() || n.IsInfinity())) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
      case 'E': case 'F': case 'G': case 'N': case 'P': case 'R':
        if (n.IsNaN()) return std::string(format_detail::kNaN);
        return std::string(n.IsNegative() ? format_detail::kNegativeInfinity : format_detail::kPositiveInfinity);
      default: BadSpecifier(format);
    }
  }
  const int floatDigits = n.type == Number::Type::Float ? 7 : 15;
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'D': {
      if (floating) BadSpecifier(format);
      const Digits d = format_detail::Shortest(n);
      std::string digits = format_detail::IntegerPart(d);
      // The padding counts digits only and the sign goes in front afterwards: -42 with D5 gives
      // "-00042".
      if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
      return Sign(d) + digits;
    }
    case 'X':
      if (floating) BadSpecifier(format);
      return Hex(n, precision, upper);
    case 'F': return Fixed(n, precision < 0 ? 2 : precision, false);
    case 'N': return Fixed(n, precision < 0 ? 2 : precision, true);
    case 'P': {
      // Percent: the value rounded to precision + 2 decimals, then the point moved by two.
      const int decimals = precision < 0 ? 2 : precision;
      // With P1, 0.12345 is rounded to 0.123 and then shown as "12.3 %". Moving the point in the
      // decimal digits avoids the extra binary rounding that multiplying by 100 could bring.
      Digits d = format_detail::RoundedToDecimals(n, decimals + 2);
      // Zero has no digits, so there is no point to move.
      if (!d.digits.empty()) d.scale += 2;
      std::string s = Sign(d) + format_detail::Group(format_detail::IntegerPart(d));
      if (decimals > 0) s += "." + format_detail::FractionPart(d, decimals);
      return s + " %";
    }
    case 'E': return Scientific(n, precision < 0 ? 6 : precision, expChar);
    case 'R':
      if (!floating) BadSpecifier(format);
      [[fallthrough]];
    case 'G': {
      // G0 counts as no precision, and R ignores any precision it was given.
      if (precision <= 0 || (letter == 'R' || letter == 'r')) {
        const Digits d = format_detail::Shortest(n);
        if (!floating) return General(d, 1 << 20, expChar);  // whole numbers never switch to exponents
        // A value whose shortest form needs more digits than the usual limit raises that limit:
        // 12345678901234568 has 17 digits and stays fixed, while 1e16 has a single digit with
        // scale 17, beyond 15, and becomes "1E+16".
        const int maxDigits = std::max(static_cast<int>(d.digits.size()), floatDigits);
        return General(d, maxDigits, expChar);
      }
      // With an explicit precision even whole numbers can switch to an exponent: 12345 with G2
      // gives "1.2E+04".
      return General(format_detail::RoundedToSignificant(n, precision), precision, expChar);
    }
    default: BadSpecifier(format);
  }
}

// Expects one of the four numeric kinds, which FormatValue has already sorted out. The width
// travels along for Hex.
Number ToNumber(const FormatArg& a) {
  Number n;
  switch (a.kind) {
    case FormatArg::Kind::Int: n.type = Number::Type::Int; n.i = a.i; break;
    case FormatArg::Kind::UInt: n.type = Number::Type::UInt; n.u = a.u; break;
    case FormatArg::Kind::Double: n.type = Number::Type::Double; n.d = a.d; break;
    case FormatArg::Kind::Float: n.type = Number::Type::Float; n.f = a.f; break;
    default: break;
  }
  n.bits = a.bits;
  return n;
}

std::string FormatNumberImpl(const Number& n, std::string_view format) {
  char letter = 0;
  int precision = -1;
  if (format.empty()) return Standard(n, "G", 'G', -1);
  // Any single letter counts as standard, so an unknown one throws instead of being read as a
  // pattern.
  if (ParseStandard(format, letter, precision)) return Standard(n, format, letter, precision);
  // Standard makes its own check for these values; this one covers custom patterns, which would
  // need digits.
  if (n.IsNaN()) return std::string(format_detail::kNaN);
  if (n.IsInfinity()) {
    return std::string(n.IsNegative() ? format_detail::kNegativeInfinity : format_detail::kPositiveInfinity);
  }
  return format_detail::FormatCustom(n, format);
}

}  // namespace

// bits is the width of the value's original type and matters only for hexadecimal: -1 with 32
// gives "FFFFFFFF".
std::string StringFormat::FormatNumber(std::int64_t value, std::string_view format, int bits) {
  Number n;
  n.type = Number::Type::Int;
  n.i = value;
  n.bits = bits;
  return FormatNumberImpl(n, format);
}

std::string StringFormat::FormatNumber(std::uint64_t value, std::string_view format) {
  Number n;
  n.type = Number::Type::UInt;
  n.u = value;
  return FormatNumberImpl(n, format);
}

std::string StringFormat::FormatNumber(double value, std::string_view format) {
  Number n;
  n.type = Number::Type::Double;
  n.d = value;
  return FormatNumberImpl(n, format);
}

// The value is not widened to double, so the general form keeps the 7-digit limit of floats
// instead of 15.
std::string StringFormat::FormatNumber(float value, std::string_view format) {
  Number n;
  n.type = Number::Type::Float;
  n.f = value;
  return FormatNumberImpl(n, format);
}

std::string StringFormat::FormatValue(const FormatArg& arg, std::string_view format) {
  switch (arg.kind) {
    case FormatArg::Kind::Int:
    case FormatArg::Kind::UInt:
    case FormatArg::Kind::Double:
    case FormatArg::Kind::Float: return FormatNumberImpl(ToNumber(arg), format);
    case FormatArg::Kind::Bool: return arg.b ? "True" : "False";
    case FormatArg::Kind::Char: return std::string(1, arg.c);
    case FormatArg::Kind::Text: return std::string(arg.text);
    // The argument holds only a pointer to the object, which must still be alive here. The other
    // non-numeric kinds ignore the format.
    case FormatArg::Kind::Object: return arg.write(arg.object, format);
  }
  return {};
}

std::string StringFormat::FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  // A null culture selects the invariant forms.
  return FormatArgsIn(format, args, nullptr);
}

std::string StringFormat::FormatArgs(std::string_view format, std::span<const FormatArg> args,
                                     const engine::NumberFormatInfo& culture) {
  return FormatArgsIn(format, args, &culture);
}

std::string StringFormat::FormatArgsIn(std::string_view format, std::span<const FormatArg> args,
                                       const engine::NumberFormatInfo* culture) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t pos = 0;
  const std::size_t n = format.size();
  // Checks the bound itself, so it may be asked about a position past the end.
  auto isDigit = [&](std::size_t p) { return p < n && format[p] >= '0' && format[p] <= '9'; };
  auto skipSpaces = [&] {
    while (pos < n && format[pos] == ' ') ++pos;
  };
  while (pos < n) {
    const char c = format[pos];
    if (c == '}') {
      if (pos + 1 < n && format[pos + 1] == '}') {
        out += '}';
        pos += 2;
        continue;
      }
      BadFormatString(format, pos, "a '}' without its '{' (write \"}}\" for a brace)");
    }
    if (c != '{') {
      out += c;
      ++pos;
      continue;
    }
    if (pos + 1 < n && format[pos + 1] == '{') {
      out += '{';
      pos += 2;
      continue;
    }
    // itemStart keeps the position of the '{' for error messages. For "{0,-6:F1}" and 2.5 the
    // steps below find index 0, width 6, left alignment and format "F1", and append "2.5" with
    // three spaces after it.
    const std::size_t itemStart = pos++;
    if (!isDigit(pos)) BadFormatString(format, itemStart, "a format item must start with an argument index");
    int index = 0;
    while (isDigit(pos)) {
      index = index * 10 + (format[pos++] - '0');
      if (index >= kMaxIndex) BadFormatString(format, itemStart, "the argument index is too large");
    }
    skipSpaces();
    int width = 0;
    bool leftAlign = false;
    if (pos < n && format[pos] == ',') {
      ++pos;
      skipSpaces();
      if (pos < n && format[pos] == '-') {
        leftAlign = true;
        ++pos;
      }
      if (!isDigit(pos)) BadFormatString(format, itemStart, "the alignment must be a whole number");
      while (isDigit(pos)) {
        width = width * 10 + (format[pos++] - '0');
        if (width >= kMaxIndex) BadFormatString(format, itemStart, "the alignment is too large");
      }
      skipSpaces();
    }
    std::string_view itemFormat;
    if (pos < n && format[pos] == ':') {
      const std::size_t start = ++pos;
      // The item's format runs to the first '}', so it cannot contain a brace, not even a doubled
      // one.
      while (pos < n && format[pos] != '}') {
        if (format[pos] == '{') BadFormatString(format, pos, "a '{' inside a format item");
        ++pos;
      }
      itemFormat = format.substr(start, pos - start);
    }
    // Also catches stray text after the index or width, as in "{0 x}".
    if (pos >= n || format[pos] != '}') BadFormatString(format, itemStart, "the format item is not closed by '}'");
    ++pos;
    // Tested once the item has parsed, so a syntax error in it is reported first. Arguments that
    // no item uses are not an error.
    if (static_cast<std::size_t>(index) >= args.size()) {
      throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of "
                            "the argument list: item {" + std::to_string(index) + "} with " +
                            std::to_string(args.size()) + " argument(s) in \"" + std::string(format) + "\".");
    }
    const FormatArg& arg = args[static_cast<std::size_t>(index)];
    const std::string text = culture ? FormatValue(arg, itemFormat, *culture) : FormatValue(arg, itemFormat);
    // The width is a minimum, measured in bytes: three bytes at width 5 get two spaces, and longer
    // text is kept whole. The comparison comes first because the unsigned subtraction would wrap.
    const auto padding = static_cast<std::size_t>(width) > text.size() ? width - text.size() : 0;
    if (!leftAlign) out.append(padding, ' ');
    out += text;
    if (leftAlign) out.append(padding, ' ');
  }
  return out;
}

}  // namespace Quorbit
