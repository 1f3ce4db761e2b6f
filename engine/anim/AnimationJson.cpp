/*
 * Turns reading problems in animation JSON into exceptions that name their source, and lets
 * optional arrays be read without a null check.
 */
#include "engine/anim/AnimationJson.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine::animjson {

void Fail(std::string_view source, const std::string& message) {
  throw AnimationDataException(std::string(source) + ": " + message);
}

const nlohmann::json& ArrayMember(const nlohmann::json& obj, const char* key, std::string_view source,
                                  const std::string& where) {
  // Static because the function returns a reference, which must outlive the call.
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return empty;
  if (!it->is_array()) Fail(source, where + key + " must be an array");
  return *it;
}

}  // namespace engine::animjson
