// Number formats in a culture's symbols. Standard formats other than N and F are written by the
// invariant code and their symbols swapped; N and F are built here because they round ties away
// from zero (0.125 with "N2" is "0.13"), where the invariant code rounds to even.
#include <cctype>
#include <string>

#include "engine/i18n/CultureInfo.h"
#include "src/foundation/StringFormat.h"
#include "src/foundation/StringFormatDigits.h"

namespace Quorbit {

using format_detail::Digits;
using format_detail::Number;

namespace {

// A standard format: one letter and up to three digits of precision.
bool IsStandard(std::string_view format, char& letter, int& precision) {
  // The size limit makes "N1234" a custom pattern, not a standard format. On a false return
  // precision may already hold a partial value ("N12x" leaves 12), so callers must use letter and
  // precision only after true.
  if (format.empty() || format.size() > 4 || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
  // -1 stands for "no precision given" and is kept apart from an explicit 0, as in "N0". With
  // digits present the count starts at 0, so "N12" builds 0, 1, 12.
  precision = format.size() > 1 ? 0 : -1;
  for (std::size_t k = 1; k < format.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(format[k]))) return false;
    precision = precision * 10 + (format[k] - '0');
  }
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  return true;
}

// The number's exact decimal digits (every double and float has a finite expansion).
Digits Exact(const Number& n) {
  // 149 and 1074 decimals reach the lowest bit of the smallest float and double, so nothing is
  // rounded off here. Rounding later from fewer digits would create false ties: the double 1.005
  // is really 1.00499999..., which "F2" must write as 1.00, while its shortest digits would give
  // 1.01.
  if (n.IsInteger()) return format_detail::Shortest(n);
  return format_detail::RoundedToDecimals(n, n.type == Number::Type::Float ? 149 : 1074);
}

// Works on the digit string, where keep is the number of digits that survive. For 0.125 with 2
// decimals the digits are "125" and scale is 0, so keep is 2, the dropped '5' rounds up and "12"
// becomes "13".
void RoundHalfAwayFromZero(Digits& d, int decimals) {
  const int keep = d.scale + decimals;
  if (static_cast<int>(d.digits.size()) <= keep) return;
  // A negative keep means the value is below a tenth of the last written place, so it is zero:
  // 0.004 with 1 decimal has scale -2 and keep -1. A keep of 0 must go on, because 0.05 with 1
  // decimal still rounds up to 0.1.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  // One digit decides, since a tie goes up whatever follows it. That holds only because the digits
  // are exact.
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int k = keep - 1;
    while (k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9') d.digits[static_cast<std::size_t>(k--)] = '0';
    if (k >= 0) {
      d.digits[static_cast<std::size_t>(k)]++;
    } else {
      // The carry ran through every kept digit, or none was kept. 999.5 with 0 decimals turns
      // "999" into "000", then "1000" with scale 4.
      d.digits.insert(d.digits.begin(), '1');
      d.scale++;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

// Cuts groups from the right, one size per group, with the last size repeating. Sizes {3, 2} turn
// 1234567 into "567", "34", "12", joined as 12,34,567.
std::string Group(const std::string& whole, const engine::NumberFormatInfo& nfi) {
  if (nfi.groupSizes.empty() || nfi.groupSizes[0] <= 0) return whole;
  std::string out;
  int end = static_cast<int>(whole.size());
  std::size_t sizeIndex = 0;
  std::vector<std::string> parts;
  while (end > 0) {
    const int size = nfi.groupSizes[std::min(sizeIndex, nfi.groupSizes.size() - 1)];
    // A later size of zero or less takes all the remaining digits as one group, which also ends
    // the loop: {3, 0} gives 1234,567.
    const int start = size > 0 ? std::max(0, end - size) : 0;
    parts.push_back(whole.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    end = start;
    ++sizeIndex;
  }
  for (std::size_t i = parts.size(); i-- > 0;) {
    out += parts[i];
    if (i > 0) out += nfi.groupSeparator;
  }
  return out;
}

std::string FixedIn(const Number& n, int decimals, bool grouped, const engine::NumberFormatInfo& nfi) {
  Digits d = Exact(n);
  // Rounding comes before the split so that a carry reaches the integer part and its grouping:
  // 999.995 held exactly as a tie would otherwise lose its extra digit.
  RoundHalfAwayFromZero(d, decimals);
  std::string s = d.negative ? nfi.negativeSign : std::string();
  const std::string whole = format_detail::IntegerPart(d);
  s += grouped ? Group(whole, nfi) : whole;
  if (decimals > 0) s += nfi.decimalSeparator + format_detail::FractionPart(d, decimals);
  return s;
}

// The invariant text of a standard format with the culture's symbols put in.
std::string Swap(std::string_view invariant, const engine::NumberFormatInfo& nfi) {
  std::string out;
  out.reserve(invariant.size() + 8);
  // Each character is replaced once and the output is not scanned again. Where a culture exchanges
  // "." and ",", 1,234.5 becomes 1.234,5; two successive replacements over the whole text would
  // merge the symbols.
  for (char c : invariant) {
    switch (c) {
      case '-': out += nfi.negativeSign; break;
      case '.': out += nfi.decimalSeparator; break;
      case ',': out += nfi.groupSeparator; break;
      case '%': out += nfi.percentSymbol; break;
      default: out += c;
    }
  }
  return out;
}

std::string Invariant(const Number& n, std::string_view format) {
  switch (n.type) {
    case Number::Type::Int: return StringFormat::FormatNumber(n.i, format, n.bits);
    case Number::Type::UInt: return StringFormat::FormatNumber(n.u, format);
    case Number::Type::Double: return StringFormat::FormatNumber(n.d, format);
    case Number::Type::Float: return StringFormat::FormatNumber(n.f, format);
  }
  return {};
}

std::string InCulture(const Number& n, std::string_view format, const engine::NumberFormatInfo& nfi) {
  char letter = 0;
  int precision = -1;
  const bool standard = format.empty() || IsStandard(format, letter, precision);
  if (format.empty()) letter = 'G';
  // Values without digits leave here, before FixedIn, which needs a finite number. "X" is excepted
  // and goes on to the invariant code, while a custom pattern also yields the culture's symbol.
  if (!n.IsInteger() && (n.IsNaN() || n.IsInfinity()) && (!standard || letter != 'X')) {
    // Invalid letters still fail as they do invariantly.
    if (standard) (void)Invariant(n, format);
    if (n.IsNaN()) return nfi.nanSymbol;
    return n.IsNegative() ? nfi.negativeInfinitySymbol : nfi.positiveInfinitySymbol;
  }
  // This must come before the letter tests, as letter is not set for a custom pattern.
  if (!standard) return Invariant(n, format);
  if (letter == 'N') return FixedIn(n, precision < 0 ? 2 : precision, true, nfi);
  if (letter == 'F') return FixedIn(n, precision < 0 ? 2 : precision, false, nfi);
  if (letter == 'X') return Invariant(n, format);
  return Swap(Invariant(n, format), nfi);
}

}  // namespace

std::string StringFormat::FormatValue(const FormatArg& arg, std::string_view format,
                                      const engine::NumberFormatInfo& culture) {
  Number n;
  // The width is copied for the integer case, where Invariant passes it on with the value.
  n.bits = arg.bits;
  switch (arg.kind) {
    case FormatArg::Kind::Int: n.type = Number::Type::Int; n.i = arg.i; break;
    case FormatArg::Kind::UInt: n.type = Number::Type::UInt; n.u = arg.u; break;
    case FormatArg::Kind::Double: n.type = Number::Type::Double; n.d = arg.d; break;
    case FormatArg::Kind::Float: n.type = Number::Type::Float; n.f = arg.f; break;
    // Kinds that are not numbers go to the overload without a culture.
    default: return FormatValue(arg, format);
  }
  return InCulture(n, format, culture);
}

std::string StringFormat::FormatNumber(std::int64_t value, std::string_view format,
                                       const engine::NumberFormatInfo& culture) {
  Number n;
  n.type = Number::Type::Int;
  n.i = value;
  return InCulture(n, format, culture);
}

std::string StringFormat::FormatNumber(double value, std::string_view format, const engine::NumberFormatInfo& culture) {
  Number n;
  n.type = Number::Type::Double;
  n.d = value;
  return InCulture(n, format, culture);
}

std::string StringFormat::FormatNumber(float value, std::string_view format, const engine::NumberFormatInfo& culture) {
  Number n;
  // The value keeps its float type because the shortest digits depend on it: 0.1f is "0.1" as a
  // float but 0.10000000149... once widened to double.
  n.type = Number::Type::Float;
  n.f = value;
  return InCulture(n, format, culture);
}

}  // namespace Quorbit
