/*
 * Turns text into a number and reads stored numbers back in other forms. The text constructor
 * trims the text, takes off the sign, checks the named values, then copies the accepted characters
 * into a buffer that the standard converter reads. The array converters go through the same
 * per-value accessors as single reads, so both follow the same rules.
 */
#include "src/foundation/BindableValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Numeric.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/StringFormat.h"

namespace Quorbit {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char x = (a[k] >= 'A' && a[k] <= 'Z') ? static_cast<char>(a[k] + 32) : a[k];
    const char y = (b[k] >= 'A' && b[k] <= 'Z') ? static_cast<char>(b[k] + 32) : b[k];
    if (x != y) return false;
  }
  return true;
}

float ParseFloat(std::string_view original) {
  std::string_view text = original;
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  // The sign comes off here because std::from_chars accepts no leading plus; it also lets
  // "-infinity" match the name below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoreCase(text, "Infinity")) {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<float>::quiet_NaN();

  // Digits, group commas before the point, the point, an exponent; nothing else.
  std::string clean;
  // The digits flag also serves as the verdict: it turns false again on a bad character or an
  // empty exponent, which leads to the exception.
  bool digits = false, point = false, exponent = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= '0' && c <= '9') {
      digits = true;
      clean += c;
    } else if (c == ',' && !point && !exponent && digits) {
      // Commas are dropped without checking group sizes, so "1,234.5" and "12,34.5" both become
      // 1234.5, while ",5" is rejected for lacking a digit before the comma.
      continue;
    } else if (c == '.' && !point && !exponent) {
      point = true;
      clean += c;
    } else if ((c == 'e' || c == 'E') && digits && !exponent) {
      exponent = true;
      clean += 'e';
      if (k + 1 < text.size() && (text[k + 1] == '+' || text[k + 1] == '-')) clean += text[++k];
      // This catches "5e" and "5e+", where the text ends before the exponent has a digit.
      if (k + 1 >= text.size()) digits = false;  // an exponent needs digits
    } else {
      digits = false;
      break;
    }
  }
  float value = 0.0f;
  const char* end = clean.data() + clean.size();
  const auto r = digits ? std::from_chars(clean.data(), end, value, std::chars_format::general)
                        : std::from_chars_result{clean.data(), std::errc::invalid_argument};
  if (r.ec == std::errc::result_out_of_range && r.ptr == end) {
    // Beyond the float range: infinity; below it: zero.
    double wide = 0.0;
    std::from_chars(clean.data(), end, wide, std::chars_format::general);
    value = std::fabs(wide) > 1.0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (r.ec != std::errc() || r.ptr != end) {
    throw FormatException("The input string '" + std::string(original) + "' was not in a correct format.");
  }
  return negative ? -value : value;
}

}  // namespace

// The text goes through single precision, so "0.1" is stored as the nearest float widened to
// double and does not equal a value built from the double 0.1.
BindableValue::BindableValue(std::string_view text) : boundValue(ParseFloat(text)) {}

// The bool reading and the hash code both rest on this result: 0.9 truncates to 0 and reads as
// false, and 1.2 and 1.9 share the hash 1.
std::int32_t BindableValue::ValueInt() const { return engine::FloatToInt(boundValue); }

std::vector<std::int32_t> BindableValue::ConvertToIntArray(std::span<const BindableValue> a) {
  std::vector<std::int32_t> out;
  out.reserve(a.size());
  for (const auto& v : a) out.push_back(v.ValueInt());
  return out;
}

std::vector<float> BindableValue::ConvertToFloatArray(std::span<const BindableValue> a) {
  std::vector<float> out;
  out.reserve(a.size());
  for (const auto& v : a) out.push_back(v.ValueFloat());
  return out;
}

std::string BindableValue::ToString() const { return StringFormat::ToString(boundValue); }

}  // namespace Quorbit
