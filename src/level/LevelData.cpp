/*
 * Builds the names under which level files are found and converts a LevelData record to and from
 * JSON. The three name functions build on GetLevelName, so the number format is decided in one
 * place. Writer and reader share their key strings, which must change together.
 */
#include "src/level/LevelData.h"

#include <cstdio>

#include "src/level/DataEncoderJson.h"

namespace Quorbit {

// Index 42 gives "progression_level_00000042". Eight is a minimum width, so longer numbers are not
// cut; the longest, "-2147483648", still fits the buffer with its terminator.
std::string LevelData::GetLevelName(std::int32_t levelIndex) {
  char digits[16];
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  const long long value = levelIndex;
  if (value < 0)
    std::snprintf(digits, sizeof digits, "-%08lld", -value);
  else
    std::snprintf(digits, sizeof digits, "%08lld", value);
  return std::string(LEVEL_NAME_PREFIX) + digits;
}

std::string LevelData::GetLevelAddress(std::int32_t levelIndex) {
  return std::string(LEVELS_FOLDER) + GetLevelName(levelIndex);
}

std::string LevelData::GetLevelFileName(std::int32_t levelIndex) {
  return GetLevelName(levelIndex) + ".json";
}

// The ordered object keeps keys in insertion order, so the order of these assignments is the order
// in the file.
void to_json(nlohmann::ordered_json& j, const LevelData& level) {
  j = nlohmann::ordered_json::object();
  j["timedLevel"] = level.timedLevel;
  j["victoryConditions"] = level.victoryConditions;
  j["victoryPombleTypes"] = level.victoryPombleTypes;
  j["victoryCounts"] = level.victoryCounts;
  j["numberOfAttempts"] = level.numberOfAttempts;
  j["redereRcale"] = JsonFloat(level.redereRcale);
  j["allowedVirezes"] = level.allowedVirezes;
  j["rederer"] = level.rederer;
  j["obstacles"] = level.obstacles;
  j["metaData"] = JsonOptional(level.metaData);
  // Written only when set, so the levels without it keep their files as they are.
  if (level.firstHeroRequirement) j["firstHeroRequirement"] = JsonFloat(*level.firstHeroRequirement);
}

// Fills a local record and assigns it to out only at the end, so an exception thrown midway leaves
// the caller's record unchanged.
void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  LevelData level;
  ReadJsonMember(object, path, "timedLevel", level.timedLevel);
  ReadJsonMember(object, path, "victoryConditions", level.victoryConditions);
  ReadJsonMember(object, path, "victoryPombleTypes", level.victoryPombleTypes);
  ReadJsonMember(object, path, "victoryCounts", level.victoryCounts);
  ReadJsonMember(object, path, "numberOfAttempts", level.numberOfAttempts);
  ReadJsonMember(object, path, "redereRcale", level.redereRcale);
  ReadJsonMember(object, path, "allowedVirezes", level.allowedVirezes);
  ReadJsonMember(object, path, "rederer", level.rederer);
  ReadJsonMember(object, path, "obstacles", level.obstacles);
  ReadJsonMember(object, path, "metaData", level.metaData);
  ReadJsonMember(object, path, "firstHeroRequirement", level.firstHeroRequirement);
  out = std::move(level);
}

}  // namespace Quorbit
