/*
 * Writes a placed obstacle as its four document members and reads it back, looking up the
 * material's definition as the last step of reading.
 */
#include "src/level/PositionableObstacleData.h"

#include "src/level/DataEncoderJson.h"
#include "src/level/ObstacleDefinitionCache.h"

namespace Quorbit {

void PositionableObstacleData::OnDeserialized() { data = ObstacleDefinitionCache::Find(type); }

void to_json(nlohmann::ordered_json& j, const PositionableObstacleData& obstacle) {
  j = nlohmann::ordered_json::object();
  j["type"] = obstacle.type;
  j["position"] = JsonVector2(obstacle.position);
  j["keyIndex"] = obstacle.keyIndex;
  j["lockIndex"] = obstacle.lockIndex;
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, PositionableObstacleData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  // Filled as a local and moved out at the end, so a read that throws leaves out unchanged.
  PositionableObstacleData obstacle;
  ReadJsonMember(object, path, "type", obstacle.type);
  ReadJsonMember(object, path, "position", obstacle.position);
  ReadJsonMember(object, path, "keyIndex", obstacle.keyIndex);
  ReadJsonMember(object, path, "lockIndex", obstacle.lockIndex);
  // Must come after "type" is read, since the type is the lookup key.
  obstacle.OnDeserialized();
  out = std::move(obstacle);
}

}  // namespace Quorbit
