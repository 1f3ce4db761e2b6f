#pragma once
// The record of one level file: targets, obstacles, victory conditions, attempts and metadata.
// Level files live at "Data/LevelData/Levels/progression_level_NNNNNNNN.json" (eight-digit index).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/level/LevelMetaData.h"
#include "src/level/PombleData.h"
#include "src/model/PombleType.h"
#include "src/level/PositionableObstacleData.h"
#include "src/level/VictoryCondition.h"
#include "src/model/VirezeType.h"

namespace Quorbit {

struct LevelData {
  static constexpr const char* LEVELS_FOLDER = "Data/LevelData/Levels/";
  static constexpr const char* LEVEL_NAME_PREFIX = "progression_level_";

  bool timedLevel = false;  // pombles that reach the top leak
  std::vector<VictoryCondition> victoryConditions;
  std::vector<PombleType> victoryPombleTypes;  // parallel to victoryConditions
  std::vector<std::int32_t> victoryCounts;     // parallel to victoryConditions
  std::int32_t numberOfAttempts = 0;           // the level reads 0 as 1
  float redereRcale = 0.0f;                    // scale of every pomble and obstacle
  std::vector<VirezeType> allowedVirezes;      // empty: the kinds the player has unlocked
  std::vector<PombleData> rederer;
  std::vector<PositionableObstacleData> obstacles;
  std::optional<LevelMetaData> metaData;
  // Hero points the level's first hero shot needs; absent (or not above 0), the usual
  // requirement. A teaching level whose few pops could never fill the usual meter sets it.
  std::optional<float> firstHeroRequirement;

  // "progression_level_" and the index in decimal, zero-padded to eight digits (a negative index
  // keeps its sign in front: "-00000001").
  static std::string GetLevelName(std::int32_t levelIndex);
  // The asset address of the level: LEVELS_FOLDER followed by the level name.
  static std::string GetLevelAddress(std::int32_t levelIndex);
  // The file name of the level: the level name followed by ".json".
  static std::string GetLevelFileName(std::int32_t levelIndex);
};

void to_json(nlohmann::ordered_json& j, const LevelData& level);

}  // namespace Quorbit
