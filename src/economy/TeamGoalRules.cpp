/*
 * Turns a goal type string of the form word:argument:event into a title and an icon, and a team's
 * summed score into milestone progress. SplitGoalType feeds Title, IconAddress and SetIcon, while
 * DrawBar takes the index from ProgressIndex and has BarPart size each part against it. The
 * functions keep no state, and the progress ones expect milestone counts in ascending order.
 */
#include "src/economy/TeamGoalRules.h"

#include <exception>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuRewards.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/AchievableEvent.h"
#include "src/player/goals/GoalFactory.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/shell/views/BasicPopup.h"

namespace Quorbit::TeamGoalRules {

namespace {

// These words carry an argument that names a thing; Title looks that argument up as a text key of
// its own.
bool IsSpecific(std::string_view word) {
  return word == "PopSpecificRederer" || word == "UseSpecificVireze" || word == "ActivateSpecificPowerup";
}

// The goal the string names, for its parsed argument; null for an unknown word or argument.
std::unique_ptr<AchievableEvent> Parsed(std::string_view goalType) {
  // Callers read just a type field from the goal. Turning the exception into null lets an
  // unreadable goal string end as a missing icon instead of breaking off the drawing.
  try {
    return GetGoal(goalType, 0, std::nullopt, 0);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

// PopSpecificRederer:Red:42 gives PopSpecificRederer and Red; with no second colon, find returns
// npos and substr keeps the whole argument.
std::pair<std::string, std::string> SplitGoalType(std::string_view goalType) {
  const std::size_t colon = goalType.find(':');
  if (colon == std::string_view::npos) return {std::string(goalType), std::string()};
  std::string_view argument = goalType.substr(colon + 1);
  // Team goal strings carry the event id after the argument; only the argument names a thing.
  argument = argument.substr(0, argument.find(':'));
  return {std::string(goalType.substr(0, colon)), std::string(argument)};
}

std::string Title(std::string_view goalType) {
  const auto [word, argument] = SplitGoalType(goalType);
  const std::string key = "Team" + word;
  const LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) return key;
  if (IsSpecific(word)) return manager->FormatWith(key, manager->GetText(argument));
  return manager->GetText(key);
}

std::string IconAddress(std::string_view goalType) {
  const auto [word, argument] = SplitGoalType(goalType);
  if (word == "ActivateSpecificPowerup") {
    const auto goal = Parsed(goalType);
    if (!goal) return {};
    return PowerupSpriteLoader::GetPowerupSpriteKey(goal->powerupType, false).value_or(std::string());
  }
  if (word == "UseSpecificVireze") {
    const auto goal = Parsed(goalType);
    return goal ? VirezeSpriteLoader::GetSpritePath(goal->virezeType) : std::string();
  }
  static constexpr std::pair<const char*, const char*> kIcons[] = {
      {"PopRegenRederer", "RegrowRiot"},          {"MergeVirezes", "MergeVirezes"},
      {"ActivatePowerup", "PowerupMania"},        {"BeatLevels", "LevelSmasher"},
      {"PopCamoRederer", "CamoChaos"},            {"PopRedererGeneral", "PomblePopper"},
      {"CollectPombletonium", "PombletoniumBonanza"}, {"HighPointShot", "HighScoreShots"},
  };
  for (const auto& [name, file] : kIcons)
    if (word == name) return std::string("Sprites/UI/TeamGoalIcons/") + file + ".png";
  return {};
}

void SetIcon(std::string_view goalType, engine::Image* image) {
  if (!image) return;
  // Handled before the address route because IconAddress has no entry for this word, and loading
  // its empty result would clear the image.
  if (SplitGoalType(goalType).first == "PopSpecificRederer") {
    const auto goal = Parsed(goalType);
    image->SetSprite({});
    image->SetSpriteObject(goal ? RedereRpriteLoader::GetSprite(goal->pombleType, 0, false, false, false) : nullptr);
    return;
  }
  ResourceLoader::LoadSpriteAsync(IconAddress(goalType), image, false);
}

std::int64_t TeamTotal(const PlayerProfileData& data) {
  std::int64_t total = 0;
  if (data.currentTeamEvent && data.currentTeamEvent->teamScores)
    for (std::int32_t score : *data.currentTeamEvent->teamScores) total += score;
  return total;
}

// Finds the first count above the total and steps back one, so a total equal to a count has
// reached it. For counts 100, 300, 600, a total of 99 gives -1, 300 gives 1 and 600 gives 2; an
// empty list gives -1.
std::int32_t ProgressIndex(const std::vector<std::int32_t>& counts, std::int64_t total) {
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (total < counts[i]) return static_cast<std::int32_t>(i) - 1;
  return static_cast<std::int32_t>(counts.size()) - 1;
}

// For counts 100, 300, 600 and total 200, m is 0: part 0 is full, part 1 is (200 - 100) / 200 =
// 0.5 and part 2 is empty.
float BarPart(const std::vector<std::int32_t>& counts, std::int32_t m, std::int64_t total, std::size_t i) {
  const auto index = static_cast<std::int32_t>(i);
  if (i >= counts.size()) return 0.0f;
  if (m >= index) return 1.0f;
  if (m == -1 && i == 0)
    return counts[0] > 0 ? static_cast<float>(static_cast<double>(total) / counts[0]) : 1.0f;
  if (index == m + 1) {
    // A span of zero or less, from counts that do not rise, gives a full part instead of a
    // division by zero.
    const double span = static_cast<double>(counts[i]) - counts[static_cast<std::size_t>(m)];
    return span > 0 ? static_cast<float>((static_cast<double>(total) - counts[static_cast<std::size_t>(m)]) / span)
                    : 1.0f;
  }
  return 0.0f;
}

void DrawBar(const std::array<engine::Image*, kBarParts>& parts, const std::vector<std::int32_t>& counts,
             std::int64_t total) {
  const std::int32_t m = ProgressIndex(counts, total);
  for (std::size_t i = 0; i < kBarParts; ++i)
    if (parts[i]) parts[i]->SetFillAmount(BarPart(counts, m, total, i));
}

std::string GroupedNumber(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  // The sign comes off first so that it is not counted as a digit; -123 would otherwise become
  // -,123. For 1234567, commas go in before indices 1 and 4, giving 1,234,567.
  if (negative) digits.erase(0, 1);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

std::int32_t LastCount(const TeamGoalFlavour& flavour) {
  return flavour.milestoneCounts.empty() ? 0 : flavour.milestoneCounts.back();
}

}  // namespace Quorbit::TeamGoalRules
