/*
 * Measures a generated level and decides whether it meets its phase's goals. ValidateLevel runs
 * the steps in a fixed order: AnalyseLevel gathers counts, HP and layers, and then the frequency
 * and victory checks read those totals. All of them share one ValidationResult, which collects
 * verdicts, log lines and a copy of the victory conditions. Each victory check turns a percentage
 * or total into a concrete count in that copy, so the result also carries the goals to be saved
 * with the level.
 */
#include "src/tools/generator/LevelValidation.h"

#include <algorithm>
#include <cmath>

#include "src/foundation/DebugLog.h"
#include "src/level/Pomble.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {
namespace {

// Rounds up, so a positive share of a non-empty total is at least 1: 33 percent of 10 is 3.3 and
// becomes 4. A total of 0 gives 0.
std::int32_t CeilShare(float percentage, std::int32_t total) {
  return static_cast<std::int32_t>(std::ceil(percentage / 100.0f * static_cast<float>(total)));
}

// The percentage, clamped into 1..100 with the given warning when outside.
float ClampedPercentage(LevelValidation::ValidationResult& result, std::size_t index, const std::string& invalidText) {
  float p = static_cast<float>(result.victoryConditions.victoryCountPercentages[index]);
  // An out-of-range percentage is logged and corrected for the calculation only. It does not fail
  // the condition, and the stored percentage stays as it was.
  if (p < 1.0f || p > 100.0f) {
    result.Log(invalidText);
    p = std::clamp(p, 1.0f, 100.0f);
  }
  return p;
}

// A definition whose lists are shorter than its conditions cannot be judged at that index.
bool HasEntries(LevelValidation::ValidationResult& result, std::size_t index) {
  const auto& v = result.victoryConditions;
  if (index < v.victoryCounts.size() && index < v.victoryCountPercentages.size() &&
      index < v.victoryPombleTypes.size()) {
    return true;
  }
  result.passedVictoryConditions = false;
  result.Log("Failed victory condition " + std::to_string(index) +
             " - the victory condition lists are shorter than the list of conditions");
  return false;
}

// The verdict is set to true once, before the conditions are checked, and nothing sets it back
// afterwards, so one failed condition fails the whole level.
void Fail(LevelValidation::ValidationResult& result, const std::string& text) {
  result.passedVictoryConditions = false;
  result.Log(text);
}

}  // namespace

// Returns null for an unknown type unless asked to create it. The pointer stays valid when more
// types are added, because std::map does not move its entries on insertion.
LevelValidation::PombleFrequencyData* LevelValidation::ValidationResult::GetFrequencyData(PombleType type,
                                                                                          bool createOnDemand) {
  auto it = pombleFrequencies.find(type);
  if (it != pombleFrequencies.end()) return &it->second;
  if (!createOnDemand) return nullptr;
  PombleFrequencyData data;
  data.type = type;
  return &pombleFrequencies.emplace(type, data).first->second;
}

// Bounds for the actual share divided by the expected one. A lower bound of 0 lets a type be
// missing altogether, while Doze must reach a tenth of its expected share. The table is built on
// the first call and shared from then on.
const std::map<PombleType, LevelValidation::Tolerance>& LevelValidation::tolerances() {
  static const std::map<PombleType, Tolerance> table = [] {
    std::map<PombleType, Tolerance> t;
    for (PombleType type : {PombleType::Vuvi, PombleType::Vez, PombleType::Ceramic, PombleType::Rainbow,
                            PombleType::Zebra, PombleType::Lead, PombleType::Purple, PombleType::Black,
                            PombleType::White, PombleType::Pink, PombleType::Yellow, PombleType::Green,
                            PombleType::Blue, PombleType::Red, PombleType::Powerup}) {
      t[type] = {0.0f, 2.0f};
    }
    t[PombleType::Doze] = {0.1f, 2.0f};
    return t;
  }();
  return table;
}

// options is not const because an empty set of victory conditions is replaced in it by a default.
LevelValidation::ValidationResult LevelValidation::ValidateLevel(const Document& document, LevelGenOptions& options) {
  ValidationResult result = AnalyseLevel(document, options);
  CheckPassedFrequencyThresholds(result);
  CheckPassedVictoryConditions(result, options);
  return result;
}

LevelValidation::ValidationResult LevelValidation::AnalyseLevel(const Document& document,
                                                                const LevelGenOptions& options) {
  ValidationResult result;
  result.totalRedererInLevel = static_cast<std::int32_t>(document.pombleLookup.size());
  std::int32_t counted = 0;
  for (const auto& [id, pomble] : document.pombleLookup) {
    const PombleType type = pomble->data.type;
    // Elements of type None add nothing to the totals, which is why the count can fall short of
    // the lookup's size and is corrected below.
    if (type == PombleType::None) continue;
    result.totalHPInLevel += Pomble::GetPombleHealthWithModifiers(pomble->data);
    result.totalLayersInLevel += Pomble::GetPombleLayers(type);
    result.GetFrequencyData(type, true)->instanceCount += 1;
    // Walks from the outer type down through its children and adds one layer to each type on the
    // way. A type can therefore have layers in the level without any instance of its own. The walk
    // ends only because the chain of children reaches None.
    for (PombleType layer = type; layer != PombleType::None; layer = Pomble::GetPombleChild(layer)) {
      result.GetFrequencyData(layer, true)->totalLayersInLevel += 1;
    }
    ++counted;
  }
  // Passes up to 5280 HP: 5280 / 120 + 5 is exactly 49, while 5281 gives slightly more, rounds up
  // to 50 and fails.
  result.passedShotThresholds = std::ceil(static_cast<float>(result.totalHPInLevel) / 120.0f + 5.0f) < 50.0f;
  if (counted != result.totalRedererInLevel) {
    DebugLog::Log("Mismatch between counted pombles and actual number of pombles...");
    result.totalRedererInLevel = counted;
  }
  // Must follow the correction above, since the shares are taken from the corrected total. An
  // empty level gets 0 instead of a division by zero.
  for (auto& [type, entry] : result.pombleFrequencies) {
    entry.instanceProportion = result.totalRedererInLevel > 0 ? static_cast<float>(entry.instanceCount) /
                                                                    static_cast<float>(result.totalRedererInLevel)
                                                              : 0.0f;
  }
  // A type listed in several threat levels keeps the product of its last listing while the sum
  // counts every listing, so the shares need not add to 1. The frequency verdict only feeds the
  // fail analysis; no level is regenerated for it.
  float sum = 0.0f;
  for (const auto& threat : options.threats) {
    for (const auto& def : threat.threatLevel.rederer) {
      const float product = def.weight * threat.weight;
      // Creates entries for expected types that the level lacks, so they are judged too, with an
      // actual share of 0.
      result.GetFrequencyData(def.pombleType, true)->expectedWeight = product;
      sum += product;
    }
  }
  // Needs a second pass because the sum is complete only after all threats are read. A weight of 1
  // in a sum of 4 gives an expected share of 0.25.
  for (auto& [type, entry] : result.pombleFrequencies) {
    entry.expectedInstanceProportion = sum > 0.0f ? entry.expectedWeight / sum : 0.0f;
  }
  return result;
}

void LevelValidation::CheckPassedFrequencyThresholds(ValidationResult& result) {
  result.passedFrequencyThresholds = true;
  for (auto& [type, entry] : result.pombleFrequencies) {
    entry.passed = IsWithinTolerance(type, entry.expectedInstanceProportion, entry.instanceProportion);
    if (!entry.passed) result.passedFrequencyThresholds = false;
  }
}

// A type that is present but not expected fails, and the same test keeps the division below from
// dividing by zero. With an expected share of 0.2 and an actual one of 0.5, the ratio is 2.5,
// above the upper bound of 2. A type without a tolerance passes with a warning.
bool LevelValidation::IsWithinTolerance(PombleType type, float expectedFrequency, float instanceFrequency) {
  if (expectedFrequency <= 0.0f) return false;
  auto it = tolerances().find(type);
  if (it == tolerances().end()) {
    DebugLog::LogWarning("No tolerance data for pomble type " + PombleTypeEnumUtil::AsString(type));
    return true;
  }
  const float ratio = instanceFrequency / expectedFrequency;
  return ratio >= it->second.lower && ratio <= it->second.upper;
}

void LevelValidation::CheckPassedVictoryConditions(ValidationResult& result, LevelGenOptions& options) {
  result.passedVictoryConditions = true;
  // A level without conditions gets the goal of popping everything. It is written into the
  // caller's options, so later validations of the same phase find it there.
  if (!options.victoryConditions.HasEntries()) {
    options.victoryConditions = VictoryConditionsDefinition();
    options.victoryConditions.Add(VictoryCondition::PopAllRederer, PombleType::None, -1, -1);
  }
  // The checks below write counts into this copy, so the options keep their conditions unchanged
  // and a retry starts from the same goals.
  result.victoryConditions = options.victoryConditions.Clone();
  for (std::size_t i = 0; i < result.victoryConditions.conditions.size(); ++i) {
    switch (result.victoryConditions.conditions[i]) {
      case VictoryCondition::PopAllRederer: ValidatePopAllRedererVictoryCondition(result, i); break;
      case VictoryCondition::PopXRederer: ValidatePopXRedererVictoryCondition(result, i); break;
      case VictoryCondition::DegradeXLayers: ValidateDegradeXLayersVictoryCondition(result, i); break;
      case VictoryCondition::DegradeXSpecificLayers: ValidateDegradeXSpecificLayersVictoryCondition(result, i); break;
      case VictoryCondition::BeatXScore: ValidateBeatXScoreVictoryCondition(result, i); break;
      // A condition without a case here has no check and does not affect the verdict.
      default: break;
    }
  }
}

// The goal is simply the number of elements counted, so the percentage is not used.
void LevelValidation::ValidatePopAllRedererVictoryCondition(ValidationResult& result, std::size_t index) {
  if (!HasEntries(result, index)) return;
  result.victoryConditions.victoryCounts[index] = result.totalRedererInLevel;
}

void LevelValidation::ValidatePopXRedererVictoryCondition(ValidationResult& result, std::size_t index) {
  if (!HasEntries(result, index)) return;
  const auto raw = result.victoryConditions.victoryCountPercentages[index];
  const float p = ClampedPercentage(
      result, index, "Invalid percentage required value in PopXRederer victory condition " + std::to_string(raw));
  // 25 percent of 90 is 22.5, so the goal becomes 23.
  const auto count = CeilShare(p, result.totalRedererInLevel);
  result.victoryConditions.victoryCounts[index] = count;
  if (result.totalRedererInLevel < count) Fail(result, "Failed victory condition PopXRederer - not enough pombles in level.");
}

void LevelValidation::ValidateDegradeXLayersVictoryCondition(ValidationResult& result, std::size_t index) {
  if (!HasEntries(result, index)) return;
  const auto raw = result.victoryConditions.victoryCountPercentages[index];
  const float p = ClampedPercentage(
      result, index, "Invalid percentage required value in DegradeXLayers victory condition " + std::to_string(raw));
  const auto count = CeilShare(p, result.totalLayersInLevel);
  result.victoryConditions.victoryCounts[index] = count;
  if (result.totalLayersInLevel < count) {
    Fail(result, "Failed DegradeXLayers validation - not enough total layers in this level to fulfill goal");
  }
}

void LevelValidation::ValidateDegradeXSpecificLayersVictoryCondition(ValidationResult& result, std::size_t index) {
  if (!HasEntries(result, index)) return;
  const PombleType type = result.victoryConditions.victoryPombleTypes[index];
  const std::string name = PombleTypeEnumUtil::AsString(type);
  const auto raw = result.victoryConditions.victoryCountPercentages[index];
  const float p = ClampedPercentage(result, index,
                                    "Invalid percentage required value in DegradeXSpecificLayers victory condition " +
                                        name + " / " + std::to_string(raw));
  // Counts every layer of this type, including those inside elements of another outer type. Asking
  // for creation means the pointer is never null, even for a type the level lacks.
  const auto n = result.GetFrequencyData(type, true)->totalLayersInLevel;
  // Reported separately so that the log says the type is missing. The stored count is left as it
  // was.
  if (n == 0) {
    Fail(result, "Failed DegradeXSpecificLayers validation - no layer of type " + name + " in this level");
    return;
  }
  const auto count = CeilShare(p, n);
  result.victoryConditions.victoryCounts[index] = count;
  // A goal under 20 layers also fails: with 60 layers of the type, 25 percent gives 15 and fails,
  // while 50 percent gives 30 and passes.
  if (count < 20 || count > n) {
    Fail(result, "Failed DegradeXSpecificLayers validation - not enough total layers of type " + name +
                     " in this level to fulfill goal");
  }
}

void LevelValidation::ValidateBeatXScoreVictoryCondition(ValidationResult& result, std::size_t index) {
  if (!HasEntries(result, index)) return;
  float p = static_cast<float>(result.victoryConditions.victoryCountPercentages[index]);
  // Clamps without logging, unlike the other percentage conditions, so a value out of range leaves
  // no trace in the result.
  p = std::clamp(p, 1.0f, 100.0f);
  const auto count = CeilShare(p, result.totalLayersInLevel);
  result.victoryConditions.victoryCounts[index] = count;
  if (result.totalHPInLevel < count) Fail(result, "Failed victory condition BeatXScore - not enough pombles in level.");
}

}  // namespace Quorbit
