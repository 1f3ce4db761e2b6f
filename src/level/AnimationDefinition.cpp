/*
 * Samples a pomble's movement pattern at a given time and converts the pattern to and from JSON;
 * both directions use the same four member names.
 */
#include "src/level/AnimationDefinition.h"

#include "src/level/DataEncoderJson.h"

namespace Quorbit {

engine::Vector2 AnimationDefinition::Evaluate(float time) const {
  // Speed 10 leaves time unchanged; speed 20 at time 1.5 samples both axes at 3.
  const float t = speed / 10.0f * time;
  float x = offset.x;
  if (xAnimation) x += xAnimation->Evaluate(t);
  float y = offset.y;
  if (yAnimation) y += yAnimation->Evaluate(t);
  return {x, y};
}

void to_json(nlohmann::ordered_json& j, const AnimationDefinition& definition) {
  j = nlohmann::ordered_json::object();
  j["offset"] = JsonVector2(definition.offset);
  j["xAnimation"] = JsonOptional(definition.xAnimation);
  j["yAnimation"] = JsonOptional(definition.yAnimation);
  j["speed"] = JsonFloat(definition.speed);
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, AnimationDefinition& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  // Filled as a local first, so an exception from a member read leaves out as it was.
  AnimationDefinition definition;
  ReadJsonMember(object, path, "offset", definition.offset);
  ReadJsonMember(object, path, "xAnimation", definition.xAnimation);
  ReadJsonMember(object, path, "yAnimation", definition.yAnimation);
  ReadJsonMember(object, path, "speed", definition.speed);
  out = definition;
}

}  // namespace Quorbit
