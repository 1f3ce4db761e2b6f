/*
 * Each reader looks its member up through Member, returns the fallback when that gives null,
 * checks the JSON type and only then converts. Failures go through Fail, so they carry the
 * member's name instead of surfacing as the JSON library's own exceptions.
 */
#include "src/presentation/DataAssetJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quorbit {

void DataAssetJson::RequireType(const nlohmann::json& j, std::string_view typeName) {
  if (!j.is_object()) throw std::invalid_argument("data asset: expected a JSON object for " + std::string(typeName));
  const auto it = j.find("$type");
  if (it == j.end() || !it->is_string()) {
    throw std::invalid_argument("data asset: missing \"$type\" (expected \"" + std::string(typeName) + "\")");
  }
  // The string check above must come first: get_ref throws the library's type error on any other
  // type.
  if (it->get_ref<const std::string&>() != typeName) {
    throw std::invalid_argument("data asset: \"$type\" is \"" + it->get<std::string>() + "\", expected \"" +
                                std::string(typeName) + "\"");
  }
}

// Turns an explicit null into a missing member. The pointer leads into j, so it is valid only
// while j lives unchanged.
const nlohmann::json* DataAssetJson::Member(const nlohmann::json& j, std::string_view key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

void DataAssetJson::Fail(std::string_view key, std::string_view expected) {
  throw std::invalid_argument("data asset: \"" + std::string(key) + "\" must be " + std::string(expected));
}

std::int32_t DataAssetJson::ReadInt(const nlohmann::json& j, std::string_view key, std::int32_t fallback) {
  const nlohmann::json* v = Member(j, key);
  if (v == nullptr) return fallback;
  // Unsigned values come first because is_number_integer is true for them too, and a huge one
  // would wrap when read as signed. 3000000000 exceeds 2147483647 and fails here.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Fail(key, "a 32-bit integer");
    return static_cast<std::int32_t>(u);
  }
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
      Fail(key, "a 32-bit integer");
    }
    return static_cast<std::int32_t>(i);
  }
  // Reached by non-numbers and by numbers written as floating point, so 2.0 is refused. Fail does
  // not return, hence no return statement.
  Fail(key, "an integer");
}

float DataAssetJson::ReadFloat(const nlohmann::json& j, std::string_view key, float fallback) {
  const nlohmann::json* v = Member(j, key);
  if (v == nullptr) return fallback;
  if (!v->is_number()) Fail(key, "a number");
  // Whole numbers are accepted, so 1 reads as 1.0f. The test below is a negated comparison so that
  // NaN fails it as well; 1e300 fails as too large.
  const double d = v->get<double>();
  // Checked before narrowing: converting a double outside the float range is undefined.
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) Fail(key, "a finite number");
  return static_cast<float>(d);
}

bool DataAssetJson::ReadBool(const nlohmann::json& j, std::string_view key, bool fallback) {
  const nlohmann::json* v = Member(j, key);
  if (v == nullptr) return fallback;
  if (!v->is_boolean()) Fail(key, "true or false");
  return v->get<bool>();
}

std::string DataAssetJson::ReadString(const nlohmann::json& j, std::string_view key, std::string fallback) {
  const nlohmann::json* v = Member(j, key);
  if (v == nullptr) return fallback;
  if (!v->is_string()) Fail(key, "a string");
  return v->get<std::string>();
}

}  // namespace Quorbit
