/*
 * Turns JSON values into typed fields and back, refusing a value whose type or range does not
 * match. Each reader checks first and assigns afterwards, so a failed read of a single value
 * leaves its target as it was. The path passed along is a chain of small nodes, each pointing to
 * its parent, and becomes text only when one of the throw helpers builds a message. Writing does
 * not throw on a bad number: the error goes into a per-thread slot, to be collected once encoding
 * is done.
 */
#include "src/foundation/StrictJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Quorbit {

namespace {

// Only numbers and booleans show their value, as in "number 3.5"; a string, array or object gives
// just its type name, which keeps messages short.
std::string Describe(const nlohmann::json& value) {
  std::string text = value.type_name();
  if (value.is_number() || value.is_boolean()) text += " " + value.dump();
  return text;
}

std::string Where(const JsonPath& path) { return path.ToString() + ": "; }

}  // namespace

const JsonPath& JsonPath::Root() {
  static const JsonPath root;
  return root;
}

// Recurses from the leaf up to the root, so every parent node and key text must still be alive.
// The root adds nothing before a member, but stands in when an index comes first: member a,
// element 3, member x gives "a[3].x", while element 2 of the root gives "document[2]".
std::string JsonPath::ToString() const {
  if (kind_ == Kind::Root) return "document";
  std::string text;
  if (parent_ != nullptr && parent_->kind_ != Kind::Root) text = parent_->ToString();
  if (kind_ == Kind::Member) {
    if (!text.empty()) text += '.';
    text.append(key_);
  } else {
    if (text.empty()) text = "document";
    text += '[' + std::to_string(index_) + ']';
  }
  return text;
}

void ThrowJsonTypeError(const JsonPath& path, std::string_view expected,
                        const nlohmann::json& value) {
  throw nlohmann::json::type_error::create(
      302, Where(path) + "type must be " + std::string(expected) + ", but is " + Describe(value),
      nullptr);
}

void ThrowJsonRangeError(const JsonPath& path, const std::string& what) {
  throw nlohmann::json::out_of_range::create(406, Where(path) + what, nullptr);
}

// The answer is the same reference that came in, so it lives only as long as value does.
const nlohmann::json& RequireJsonObject(const nlohmann::json& value, const JsonPath& path) {
  if (!value.is_object()) ThrowJsonTypeError(path, "object", value);
  return value;
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, bool& out) {
  if (!value.is_boolean()) ThrowJsonTypeError(path, "boolean", value);
  out = value.get<bool>();
}

namespace {

// Whole numbers only: a fractional number for an integer field is an error, not a truncation.
template <class Int>
Int ReadInteger(const nlohmann::json& value, const JsonPath& path, const char* what) {
  // Must come before the signed test, which is also true for unsigned numbers:
  // 18446744073709551615 read as signed would wrap to -1 and pass as a valid integer.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
      ThrowJsonRangeError(path, value.dump() + " does not fit " + what);
    return static_cast<Int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    // The lower bound refuses -1 for an unsigned field, whose minimum is 0. The upper bound is
    // compared as unsigned, and only for v > 0, because a negative v would turn into a huge number
    // there.
    if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) >
                      static_cast<std::uint64_t>(std::numeric_limits<Int>::max())))
      ThrowJsonRangeError(path, value.dump() + " does not fit " + what);
    return static_cast<Int>(v);
  }
  // A number stored as floating point ends here too, even a whole one such as 3.0.
  ThrowJsonTypeError(path, what, value);
}

}  // namespace

void ReadJson(const nlohmann::json& value, const JsonPath& path, std::int32_t& out) {
  out = ReadInteger<std::int32_t>(value, path, "a 32-bit integer");
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, std::int64_t& out) {
  out = ReadInteger<std::int64_t>(value, path, "a 64-bit integer");
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, std::uint32_t& out) {
  out = ReadInteger<std::uint32_t>(value, path, "an unsigned 32-bit integer");
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, float& out) {
  if (!value.is_number()) ThrowJsonTypeError(path, "number", value);
  const double v = value.get<double>();
  // Numbers that would round to infinity are refused (an infinite position or speed spreads NaN
  // through the level); the rest round to the nearest float. Just above the largest float the
  // narrowing is done by hand, as a conversion out of the float range is undefined.
  constexpr double kRoundsToInfinity = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  constexpr double kMax = std::numeric_limits<float>::max();
  // Written as a negated "less than" so that NaN, which fails every comparison, is refused as
  // well.
  if (!(std::fabs(v) < kRoundsToInfinity))
    ThrowJsonRangeError(path, value.dump() + " does not fit a float");
  // 3.4028235e38, for example, is just above the largest float yet below the limit, so it becomes
  // the largest float with its sign kept.
  out = std::fabs(v) > kMax ? static_cast<float>(std::copysign(kMax, v)) : static_cast<float>(v);
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, std::string& out) {
  if (value.is_null()) {
    out.clear();
    return;
  }
  if (!value.is_string()) ThrowJsonTypeError(path, "string", value);
  out = value.get_ref<const std::string&>();
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, engine::Vector2& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  // Filled as a local first: if y fails after x was read, out keeps both old components. A missing
  // member takes the default of this fresh vector, not the earlier value in out.
  engine::Vector2 v;
  ReadJsonMember(object, path, "x", v.x);
  ReadJsonMember(object, path, "y", v.y);
  out = v;
}

nlohmann::ordered_json JsonFloat(float value) {
  if (!std::isfinite(value)) {
    ReportEncodeError("cannot encode the non-finite number " + std::to_string(value));
    return nullptr;
  }
  // The shortest text of the float, read back as a double, is the double whose own shortest text
  // is that same text.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The plain widening is the fallback, kept if the text conversion fails.
  double widened = static_cast<double>(value);
  if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, widened);
  return widened;
}

namespace {
// One slot per thread, so the error must be taken on the thread that did the encoding.
thread_local std::optional<std::string> t_encodeError;
}  // namespace

void ReportEncodeError(std::string message) {
  // The first message wins; later ones are dropped until the slot is emptied.
  if (!t_encodeError) t_encodeError = std::move(message);
}

std::optional<std::string> TakeEncodeError() {
  auto error = std::move(t_encodeError);
  // Moving from an optional leaves it engaged, so without this reset the next report would be
  // dropped and a stale error returned.
  t_encodeError.reset();
  return error;
}

// The ordered object keeps x before y. A non-finite component becomes null and the object is still
// completed.
nlohmann::ordered_json JsonVector2(const engine::Vector2& value) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["x"] = JsonFloat(value.x);
  j["y"] = JsonFloat(value.y);
  return j;
}

}  // namespace Quorbit
