/*
 * Turns nodes of insertion-ordered JSON into typed values and throws, rather than converts, when
 * the kind is wrong or a number does not fit. The readers check the node first and assign last, so
 * a failed read leaves the output untouched. The integer overloads share one template. Kind errors
 * go through ThrowTypeError and range errors through ThrowJsonRangeError, both given the member's
 * path.
 */
#include "src/foundation/OrderedJsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Quorbit::OrderedJson {

namespace {

std::string Describe(const Json& value) {
  std::string text = value.type_name();
  // Only numbers and booleans add their value, as in "number 1.5"; text and containers are named
  // by kind alone, which keeps messages short.
  if (value.is_number() || value.is_boolean()) text += " " + value.dump();
  return text;
}

template <class Int>
Int ReadInteger(const Json& value, const JsonPath& path, const char* what) {
  // The unsigned test must come first, because is_number_integer is also true for unsigned
  // storage. 4294967295 passes for a uint32 and throws for an int32; 5.0 is stored as a float and
  // ends as a type error.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
      ThrowJsonRangeError(path, value.dump() + " does not fit " + what);
    return static_cast<Int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    // The cast to unsigned is made only for positive values, since a negative one would turn huge.
    // For a uint32 the minimum is 0, so -1 fails the first test.
    if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())))
      ThrowJsonRangeError(path, value.dump() + " does not fit " + what);
    return static_cast<Int>(v);
  }
  ThrowTypeError(path, what, value);
}

}  // namespace

void ThrowTypeError(const JsonPath& path, std::string_view expected, const Json& value) {
  throw nlohmann::json::type_error::create(
      302, path.ToString() + ": type must be " + std::string(expected) + ", but is " + Describe(value), nullptr);
}

const Json& RequireObject(const Json& value, const JsonPath& path) {
  if (!value.is_object()) ThrowTypeError(path, "object", value);
  return value;
}

const Json& RequireArray(const Json& value, const JsonPath& path) {
  if (!value.is_array()) ThrowTypeError(path, "array", value);
  return value;
}

void Read(const Json& value, const JsonPath& path, bool& out) {
  if (!value.is_boolean()) ThrowTypeError(path, "boolean", value);
  out = value.get<bool>();
}

void Read(const Json& value, const JsonPath& path, std::int32_t& out) {
  out = ReadInteger<std::int32_t>(value, path, "a 32-bit integer");
}

void Read(const Json& value, const JsonPath& path, std::int64_t& out) {
  out = ReadInteger<std::int64_t>(value, path, "a 64-bit integer");
}

void Read(const Json& value, const JsonPath& path, std::uint32_t& out) {
  out = ReadInteger<std::uint32_t>(value, path, "an unsigned 32-bit integer");
}

void Read(const Json& value, const JsonPath& path, float& out) {
  if (!value.is_number()) ThrowTypeError(path, "number", value);
  const double v = value.get<double>();
  // Halfway between the largest float, 2^128 - 2^104, and 2^128; from here up, rounding to nearest
  // gives infinity.
  constexpr double kRoundsToInfinity = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  constexpr double kMax = std::numeric_limits<float>::max();
  // Negating the comparison makes NaN fail too.
  if (!(std::fabs(v) < kRoundsToInfinity)) ThrowJsonRangeError(path, value.dump() + " does not fit a float");
  // A value just above the largest float, such as 3.4028235e38, is clamped to it with its sign
  // kept, because casting a double beyond the float range is undefined.
  out = std::fabs(v) > kMax ? static_cast<float>(std::copysign(kMax, v)) : static_cast<float>(v);
}

void Read(const Json& value, const JsonPath& path, std::string& out) {
  if (value.is_null()) {
    out.clear();
    return;
  }
  if (!value.is_string()) ThrowTypeError(path, "string", value);
  out = value.get_ref<const std::string&>();
}

std::int64_t ParseDecimalKey(std::string_view key, const JsonPath& path) {
  std::int64_t v = 0;
  const char* first = key.data();
  const char* last = key.data() + key.size();
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 with ptr at the
  // "a"; the end test rejects it. A leading "+" is refused as well.
  if (key.empty() || ec != std::errc() || ptr != last)
    ThrowJsonRangeError(path, "\"" + std::string(key) + "\" is not a decimal integer key");
  return v;
}

}  // namespace Quorbit::OrderedJson
