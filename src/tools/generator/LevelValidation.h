/*
 * Groups static functions around a ValidationResult, with no instance state of their own.
 * ValidateLevel and AnalyseLevel return a fresh result by value, while the threshold checks and
 * the per-condition validators take one by non-const reference, so verdicts and log lines can
 * gather in a single object. The level itself is read through a const Document.
 */
#pragma once
// Measures a generated level and judges it against its phase's options: pomble type shares,
// the basic shot need and whether each victory condition can be met (turning percentages into
// the counts the level file stores).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/model/PombleType.h"
#include "src/tools/authoring/LevelGenOptions.h"

namespace Quorbit {

class Document;

class LevelValidation {
 public:
  struct Tolerance {
    float lower = 0.0f;
    float upper = 0.0f;
  };

  struct PombleFrequencyData {
    PombleType type = PombleType::None;
    std::string pombleTypeName;
    std::int32_t instanceCount = 0;
    float instanceProportion = 0.0f;
    float expectedWeight = 0.0f;
    float expectedInstanceProportion = 0.0f;
    std::int32_t totalLayersInLevel = 0;
    bool passed = false;
  };

  struct ValidationResult {
    // The three verdicts start false, so a result counts as failed until each one has been set.
    bool passedVictoryConditions = false;
    bool passedFrequencyThresholds = false;
    bool passedShotThresholds = false;
    VictoryConditionsDefinition victoryConditions;
    std::vector<std::string> logs;
    // A std::map keeps its entries in place when others are inserted, so a pointer to one entry
    // survives later additions but not the destruction of the result.
    std::map<PombleType, PombleFrequencyData> pombleFrequencies;
    std::int32_t totalRedererInLevel = 0;
    std::int32_t totalHPInLevel = 0;
    std::int32_t totalLayersInLevel = 0;

    bool Passed() const { return passedVictoryConditions && passedFrequencyThresholds && passedShotThresholds; }
    PombleFrequencyData* GetFrequencyData(PombleType type, bool createOnDemand);
    void Log(const std::string& text) { logs.push_back(text); }
  };

  static const std::map<PombleType, Tolerance>& tolerances();

  // The options are non-const here and in CheckPassedVictoryConditions, so a caller must expect
  // its object to be changed; AnalyseLevel only reads them.
  static ValidationResult ValidateLevel(const Document& document, LevelGenOptions& options);
  static ValidationResult AnalyseLevel(const Document& document, const LevelGenOptions& options);
  static void CheckPassedFrequencyThresholds(ValidationResult& result);
  static void CheckPassedVictoryConditions(ValidationResult& result, LevelGenOptions& options);
  // A type without a tolerance entry passes after a warning.
  static bool IsWithinTolerance(PombleType type, float expectedFrequency, float instanceFrequency);

  static void ValidatePopAllRedererVictoryCondition(ValidationResult& result, std::size_t index);
  static void ValidatePopXRedererVictoryCondition(ValidationResult& result, std::size_t index);
  static void ValidateDegradeXLayersVictoryCondition(ValidationResult& result, std::size_t index);
  static void ValidateDegradeXSpecificLayersVictoryCondition(ValidationResult& result, std::size_t index);
  static void ValidateBeatXScoreVictoryCondition(ValidationResult& result, std::size_t index);
};

}  // namespace Quorbit
