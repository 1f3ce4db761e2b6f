/*
 * Converts the record of how a level was generated to and from JSON. Both directions use the same
 * key names, so a key renamed in one must change in the other.
 */
#include "src/level/LevelMetaData.h"

#include "src/level/DataEncoderJson.h"

namespace Quorbit {

void to_json(nlohmann::ordered_json& j, const LevelMetaData& meta) {
  // Drops whatever j held; ordered_json then keeps the keys in the order assigned below.
  j = nlohmann::ordered_json::object();
  j["phaseName"] = JsonOptional(meta.phaseName);
  j["difficulty"] = JsonOptional(meta.difficulty);
  j["templatesUsed"] = meta.templatesUsed;
  j["seedUsed"] = meta.seedUsed;
  j["totalRedererInLevel"] = meta.totalRedererInLevel;
  j["totalHPInLevel"] = meta.totalHPInLevel;
  j["totalLayersInLevel"] = meta.totalLayersInLevel;
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelMetaData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  LevelMetaData meta;
  ReadJsonMember(object, path, "phaseName", meta.phaseName);
  ReadJsonMember(object, path, "difficulty", meta.difficulty);
  ReadJsonMember(object, path, "templatesUsed", meta.templatesUsed);
  ReadJsonMember(object, path, "seedUsed", meta.seedUsed);
  ReadJsonMember(object, path, "totalRedererInLevel", meta.totalRedererInLevel);
  ReadJsonMember(object, path, "totalHPInLevel", meta.totalHPInLevel);
  ReadJsonMember(object, path, "totalLayersInLevel", meta.totalLayersInLevel);
  // Filled as a local first, so a read that throws midway leaves out unchanged.
  out = std::move(meta);
}

}  // namespace Quorbit
