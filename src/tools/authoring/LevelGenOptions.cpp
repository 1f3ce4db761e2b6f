/*
 * Turns authored generation settings into weighted groups for random draws. LevelGenOptions::Init
 * rebuilds the groups for threats, powerups, obstacles and modifiers from the plain lists and
 * weights, so it has to run again after those change. GetRandomModifierConfig then draws how many
 * modifiers to apply, draws that many, and lets tags veto the result. The victory conditions stand
 * apart as four parallel lists.
 */
#include "src/tools/authoring/LevelGenOptions.h"

#include <algorithm>
#include <cctype>

#include "src/foundation/DebugLog.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {

// Entry i of the four lists describes one condition, so they have to grow together.
void VictoryConditionsDefinition::Add(VictoryCondition condition, PombleType pombleType, std::int32_t count,
                                      std::int32_t countsPercentage) {
  conditions.push_back(condition);
  victoryPombleTypes.push_back(pombleType);
  victoryCounts.push_back(count);
  victoryCountPercentages.push_back(countsPercentage);
}

// Guards readers that index all four lists by one position, for records whose lists were not
// filled through Add.
bool VictoryConditionsDefinition::ListsAgree() const {
  const std::size_t n = conditions.size();
  return victoryPombleTypes.size() == n && victoryCounts.size() == n && victoryCountPercentages.size() == n;
}

void ThreatLevel::Init() {
  // Replaces any earlier group, so calling Init twice does not enter the same types twice.
  weightedRederer.emplace();
  for (const auto& entry : rederer)
    if (entry.weight != 0.0f) weightedRederer->Add(entry.pombleType, entry.weight);
}

ModifierWeights::ModifierWeights(float camo_, float regrow_, float fortified_, float shielded_, float zero, float one,
                                 float two, float three, float four)
    : camo(camo_),
      regrow(regrow_),
      fortified(fortified_),
      shielded(shielded_),
      probabilityOfZero(zero),
      probabilityOfOne(one),
      probabilityOfTwo(two),
      probabilityOfThree(three),
      probabilityOfFour(four) {
  // Weights passed here are usable at once; changing a field later has no effect on draws until
  // Init runs again.
  Init();
}

void ModifierWeights::Init() {
  modifierGroup.emplace();
  const std::pair<PombleModifier, float> modifiers[] = {{PombleModifier::Camo, camo},
                                                        {PombleModifier::Regrow, regrow},
                                                        {PombleModifier::Fortified, fortified},
                                                        {PombleModifier::Shielded, shielded}};
  for (const auto& [modifier, weight] : modifiers)
    if (weight > MinimumWeight) modifierGroup->Add(modifier, weight);
  numberOfModifiersGroup.emplace();
  const float counts[] = {probabilityOfZero, probabilityOfOne, probabilityOfTwo, probabilityOfThree, probabilityOfFour};
  // The position is the value drawn: probabilityOfTwo is the weight for drawing 2 modifiers.
  for (std::int32_t n = 0; n < 5; ++n)
    if (counts[n] > MinimumWeight) numberOfModifiersGroup->Add(n, counts[n]);
}

// Compares whole tags, ignoring case: "NoCamo" matches "nocamo", but "nocamo2" does not. The cast
// to unsigned char is needed because std::tolower is undefined for negative values other than EOF.
bool ModifierWeights::TagsContainsLowercase(const std::vector<std::string>& tags, const std::string& s) {
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string wanted = lower(s);
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return lower(t) == wanted; });
}

ModifierConfig ModifierWeights::GetRandomModifierConfig(SeededRandom& rnd, const std::vector<std::string>& tags) {
  // A record that was never initialised draws nothing rather than failing.
  if (!modifierGroup || !numberOfModifiersGroup || modifierGroup->Count() == 0) return {};
  std::int32_t n = numberOfModifiersGroup->GetRandom(&rnd, false);
  if (n == 0) return {};
  const std::int32_t available = modifierGroup->Count();
  // A count of 3 with only two modifiers weighted in is logged and lowered to 2, so the loop never
  // asks for more modifiers than the group holds.
  if (n > available) {
    DebugLog::LogErrorFormat(
        "Modifier Config appears to be set up with invalid data: selected number of mods ({0}) exceeds total available "
        "modifiers ({1})",
        n, available);
    n = available;
  }
  ModifierConfig config;
  for (std::int32_t i = 0; i < n; ++i) {
    switch (modifierGroup->GetRandom(true)) {
      case PombleModifier::Camo: config.camo = true; break;
      case PombleModifier::Regrow: config.regrow = true; break;
      case PombleModifier::Fortified: config.fortified = true; break;
      case PombleModifier::Shielded: config.shielded = true; break;
    }
  }
  // Vetoes apply after the draw and nothing is drawn in exchange, so the result can hold fewer
  // than n modifiers: Camo and Shielded with the tag "nocamo" leave only Shielded.
  if (TagsContainsLowercase(tags, "nocamo")) config.camo = false;
  if (TagsContainsLowercase(tags, "nofortified")) config.fortified = false;
  if (TagsContainsLowercase(tags, "noregrow")) config.regrow = false;
  if (TagsContainsLowercase(tags, "noshielded")) config.shielded = false;
  // The group outlives this call, so it is reset for the next one. The early returns above come
  // before any modifier is drawn and need no reset.
  modifierGroup->ResetConsumed();
  return config;
}

void LevelGenOptions::Init() {
  weightedThreats.emplace();
  for (Threat& threat : threats) {
    threat.Init();
    if (threat.weight == 0.0f) DebugLog::LogError("There was a weight with zero weight (probably a mistake?)");
    // A zero weight is reported above and left out here; a negative one is left out without a
    // message.
    if (threat.weight > 0.0f) weightedThreats->Add(threat.threatLevel, threat.weight);
  }
  // Fully custom options may have no threats at all, so the error is kept for the rest.
  if (threats.empty() && !isFullCustom) DebugLog::LogError("There were no threats defined!");
  weightedPowerups.emplace();
  // The fallback depends on the list being empty, not on its weights: a list with only zero
  // weights gives an empty group. Fallback types all weigh 1, so they are equally likely.
  // Obstacles below follow the same rule.
  if (!powerups.empty()) {
    for (const auto& p : powerups)
      if (p.weight > 0.0f) weightedPowerups->Add(p.type, p.weight);
  } else {
    for (PowerUpType type : PowerupsEnumUtil::FallbackPowerupWhitelist) weightedPowerups->Add(type, 1.0f);
  }
  weightedObstacles.emplace();
  if (!obstacles.empty()) {
    for (const auto& o : obstacles)
      if (o.weight > 0.0f) weightedObstacles->Add(o.type, o.weight);
  } else {
    for (ObstacleType type : ObstacleTypes::AllObstacleTypes) weightedObstacles->Add(type, 1.0f);
  }
  modifierWeights.Init();
}

// Empties the authored lists only; the weighted groups for threats, powerups and obstacles keep
// their contents until the next Init.
void LevelGenOptions::CreateEmptyContainers() {
  threats.clear();
  powerups.clear();
  obstacles.clear();
  altTags.clear();
  modifierWeights = ModifierWeights();
}

// The first matching entry wins and its replacement is not looked up again: with a to b and b to
// c, asking for a gives b. A tag with no entry comes back unchanged. Case matters here, unlike in
// the modifier vetoes.
std::string LevelGenOptions::GetAltTag(const std::string& tag) const {
  for (const TagAlt& alt : altTags)
    if (alt.disableTag == tag) return alt.replaceWithTag;
  return tag;
}

}  // namespace Quorbit
