#pragma once
// Generation options of a progression phase and the records inside them: threats, spawn
// weights, modifier weights, victory conditions and tag replacements. The weighted groups are
// not in the file; Init builds them after reading.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/SeededRandom.h"
#include "src/foundation/WeightedGroupFloat.h"
#include "src/level/VictoryCondition.h"
#include "src/model/ObstacleType.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/tools/authoring/LevelScripts.h"

namespace Quorbit {

struct PowerupSpawnWeight {
  float weight = 1.0f;
  PowerUpType type = PowerUpType::None;
};

struct ObstacleSpawnWeight {
  ObstacleSpawnWeight() = default;
  ObstacleSpawnWeight(ObstacleType type_, float weight_) : type(type_), weight(weight_) {}
  ObstacleType type = ObstacleType::Default;
  float weight = 0.0f;
};

struct RedereRpawnRateDef {
  PombleType pombleType = PombleType::None;
  float weight = 1.0f;
};

struct VictoryConditionsDefinition {
  std::vector<VictoryCondition> conditions;
  std::vector<PombleType> victoryPombleTypes;
  std::vector<std::int32_t> victoryCounts;
  std::vector<std::int32_t> victoryCountPercentages;

  void Add(VictoryCondition condition, PombleType pombleType, std::int32_t count, std::int32_t countsPercentage);
  VictoryConditionsDefinition Clone() const { return *this; }
  bool HasEntries() const { return !conditions.empty(); }
  bool ListsAgree() const;
};

struct ThreatLevel {
  std::vector<RedereRpawnRateDef> rederer;
  std::optional<WeightedGroupFloat<PombleType>> weightedRederer;
  void Init();
};

struct Threat {
  Threat() = default;
  Threat(float weight_, ThreatLevel threatLevel_) : threatLevel(std::move(threatLevel_)), weight(weight_) {}
  ThreatLevel threatLevel;
  float weight = 0.0f;
  void Init() { threatLevel.Init(); }
};

enum class PombleModifier : std::int32_t { Camo = 0, Regrow = 1, Fortified = 2, Shielded = 3 };

struct ModifierConfig {
  ModifierConfig() = default;
  ModifierConfig(bool camo_, bool regrow_, bool fortified_, bool shielded_)
      : camo(camo_), regrow(regrow_), fortified(fortified_), shielded(shielded_) {}
  bool camo = false;
  bool regrow = false;
  bool fortified = false;
  bool shielded = false;
  friend bool operator==(const ModifierConfig&, const ModifierConfig&) = default;
};

struct ModifierWeights {
  // Weights at or below this are left out of the groups.
  static constexpr float MinimumWeight = 0.00001f;

  ModifierWeights() = default;
  ModifierWeights(float camo, float regrow, float fortified, float shielded, float probabilityOfZero,
                  float probabilityOfOne, float probabilityOfTwo, float probabilityOfThree, float probabilityOfFour);

  float camo = 0.0f;
  float regrow = 0.0f;
  float fortified = 0.0f;
  float shielded = 0.0f;
  float probabilityOfZero = 1.0f;
  float probabilityOfOne = 0.0f;
  float probabilityOfTwo = 0.0f;
  float probabilityOfThree = 0.0f;
  float probabilityOfFour = 0.0f;
  std::optional<WeightedGroupFloat<PombleModifier>> modifierGroup;
  std::optional<WeightedGroupFloat<std::int32_t>> numberOfModifiersGroup;

  void Init();
  ModifierConfig GetRandomModifierConfig(SeededRandom& rnd, const std::vector<std::string>& tags);
  static bool TagsContainsLowercase(const std::vector<std::string>& tags, const std::string& s);
};

struct TagAlt {
  TagAlt() = default;
  TagAlt(std::string disable, std::string replaceWith)
      : disableTag(std::move(disable)), replaceWithTag(std::move(replaceWith)) {}
  std::string disableTag;
  std::string replaceWithTag;
};

struct LevelGenOptions {
  std::string phaseName;
  bool isFullCustom = false;
  std::vector<Threat> threats;
  std::vector<PowerupSpawnWeight> powerups;
  std::vector<ObstacleSpawnWeight> obstacles;
  // An absent entry reads as the defaults (no modifier drawn).
  ModifierWeights modifierWeights;
  VictoryConditionsDefinition victoryConditions;
  std::int32_t minimumShotsPerGame = -1;
  std::int32_t maximumShotsPerGame = -1;
  float shotsMod = 1.0f;
  std::optional<LevelScripts::LevelScript> customLevelScript;
  std::vector<TagAlt> altTags;
  std::optional<LevelScripts::LevelSize> sizeOverride;
  std::string difficultyOverride;
  std::string forceLevelScript;
  std::string difficulty;
  PombleType maxRegrowStrength = PombleType::None;
  // Not in the file.
  std::optional<WeightedGroupFloat<ThreatLevel>> weightedThreats;
  std::optional<WeightedGroupFloat<PowerUpType>> weightedPowerups;
  std::optional<WeightedGroupFloat<ObstacleType>> weightedObstacles;

  void Init();
  void CreateEmptyContainers();
  std::string GetAltTag(const std::string& tag) const;
  // Through the file's JSON form: every field the file carries, no weighted group (run Init).
  LevelGenOptions CloneSlow() const;
};

struct ProgressionPhase {
  std::string name = "Unnamed Phase";
  LevelGenOptions options;
  std::int32_t numberOfLevels = 5;
  std::optional<std::vector<std::string>> levelscriptTags;
  void Init() { options.Init(); }
};

struct ProcGenProgressionData {
  static constexpr const char* ProgressionPath = "Assets/DarivirOviza/Assets/Procgen/Data/progression_data.json";
  static constexpr const char* TestLevelsPath = "Assets/DarivirOviza/Assets/Procgen/Data/test_levels.json";
  static constexpr const char* LockedLevelsPath = "Assets/DarivirOviza/Assets/Procgen/Data/locked_levels.json";

  std::vector<ProgressionPhase> phases;
  ImporterMetaData metaData;

  // Nothing (logged) for a missing file; the JSON reader's error, naming the file and where in
  // it, for one that does not read. A padding phase goes before the first phase.
  static std::optional<ProcGenProgressionData> Load(const std::string& path, const ProgressionPhase* pad);
  void Init();
  // The locked level list: nothing (logged) when missing; throws naming the file when malformed.
  static std::optional<std::vector<std::int32_t>> LoadLockedLevels();
};

}  // namespace Quorbit
