/*
 * Builds a new profile and runs its rules for tutorials, level looping, lives and canisters. Lives
 * regenerate lazily: no timer runs, and the calls that count or spend them first settle the hours
 * owed up to the ticks they are given. Pouring repeats one step, choosing a canister, topping it
 * up and starting its timer, until the amount or the room runs out. The life rules take the time
 * as an argument, while the canister timers read the corrected clock themselves.
 */
#include "src/player/profile/PlayerProfileData.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TimeUtil.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/model/VirezeTypeEnumUtil.h"
#include "src/player/profile/RandomNameGenerator.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {
std::int64_t NowTicks() { return TimeUtil::OnlineTime().Ticks(); }
}  // namespace

PlayerProfileData::PlayerProfileData() : displayName(RandomNameGenerator::Create()) {
  unlockedTowers.insert(VirezeType::DartVireze);
  unlockedTowers.insert(VirezeType::BombShooter);
  unlockedTowers.insert(VirezeType::Arbelo);
  unlockedScenes.insert("VirezeTownHall");
  for (const auto& [theme, scenes] : ThemeList::completeList())
    for (const std::string& scene : scenes) CheckSceneData(theme, scene);
  // The device clock, not the server's: day 0 of the advertisement prize is the device's day.
  startDate = DateTime::UtcNow().Ticks();
  seenDedorezizizaEntries.insert("Layers");
}

// Adds only what is missing, so a scene that already has saved props or a tier keeps them. A new
// scene gets its starting object in both the main props and the purchased ones.
void PlayerProfileData::CheckSceneData(const std::string&, const std::string& scene) {
  if (!savedLargeProps.contains(scene)) savedLargeProps.emplace(scene, std::vector<ThemeScenePropSaveData>{});
  if (!savedSmallProps.contains(scene)) savedSmallProps.emplace(scene, std::vector<ThemeScenePropSaveData>{});
  if (!savedMainProps.contains(scene))
    savedMainProps.emplace(scene, std::vector<ThemeScenePropSaveData>{{"StartingObject", 0}});
  if (!purchasedProps.contains(scene)) purchasedProps.emplace(scene, std::vector<std::string>{"StartingObject"});
  if (!collectedTiers.contains(scene)) collectedTiers.emplace(scene, 0);
}

// Flags can be combined: with one of two requested flags seen, the masked value still differs from
// the request and the answer is true.
bool PlayerProfileData::ShouldRunTutorial(TutorialType tutorial) const {
  return (seenTutorials_ & tutorial) != tutorial;
}

void PlayerProfileData::SetTutorialAsSeen(TutorialType tutorial) { seenTutorials_ = seenTutorials_ | tutorial; }

std::int32_t PlayerProfileData::LoopedLevelIndex() const {
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  const LevelLoopData loop = sku ? sku->settings.LevelLoopOrDefault() : LevelLoopData{};
  return loop.LoopedLevelIndex(levelIndex);
}

void PlayerProfileData::CheckAndUpdateLives(std::int64_t currentTicks) {
  // Single precision, as the regeneration timer has always measured it.
  const float minutes = static_cast<float>(currentTicks - lastLifeRegen) * 1.6666667e-9f;
  // Up to and including 60 minutes lastLifeRegen stays put, so a part hour keeps growing from call
  // to call.
  if (!(minutes > 60.0f)) return;
  // Clamped before the conversion: a clock years off must not overflow the count.
  const float hours = std::min(std::floor(minutes / 60.0f), static_cast<float>(MAX_LIVES + 1));
  // With 2 lives and 10 hours passed, hours is clamped to 6; 2 + 6 reaches the limit of 6, so
  // gained becomes 5 - 2 = 3.
  auto gained = static_cast<std::int32_t>(hours);
  if (lives + gained >= MAX_LIVES + 1) gained = MAX_LIVES - lives;
  // Lives at or above 5 leave gained at 0 or below, so a surplus from a reward is not cut here.
  if (gained < 1) return;
  lives += gained;
  lastLifeRegen = currentTicks;
  AnalyticsManager::GainedLife(gained, "life regen timer");
}

std::int32_t PlayerProfileData::GetCurrentLivesCount(std::int64_t currentTicks) {
  CheckAndUpdateLives(currentTicks);
  return lives;
}

bool PlayerProfileData::LifeRemaining(std::int32_t count, std::int64_t currentTicks) {
  CheckAndUpdateLives(currentTicks);
  return lives >= count || IsInfiniteLivesActive(currentTicks);
}

// Hours already earned are settled, and capped, against the balance before the loss.
void PlayerProfileData::RemoveLife(std::int32_t count, std::int64_t currentTicks) {
  CheckAndUpdateLives(currentTicks);
  if (!IsInfiniteLivesActive(currentTicks)) lives -= count;
}

void PlayerProfileData::AddLives(std::int32_t count) { lives = std::min(lives + count, MAX_LIVES); }

// Only reads: the result is 0 or negative once the hour has passed and no call has settled it.
std::int64_t PlayerProfileData::GetTicksTillNextLifeRegen(std::int64_t currentTicks) const {
  return lastLifeRegen + TICKS_PER_HOUR - currentTicks;
}

std::int64_t PlayerProfileData::GetInfiniteLivesTimeRemaining(std::int64_t currentTicks) const {
  return infiniteLivesTicks - currentTicks;
}

// Time stacks on a running period: with 10 minutes left, adding 30 ends it 40 minutes from now. An
// end already past counts from now instead.
void PlayerProfileData::AddInifiniteLifeTime(std::int64_t currentTicks, std::int64_t ticksToAdd) {
  CheckAndUpdateLives(currentTicks);
  infiniteLivesTicks = std::max(infiniteLivesTicks, currentTicks) + ticksToAdd;
}

std::int32_t PlayerProfileData::CanisterCount() const {
  return 1 + (purchasedFirstExtraCanister ? 1 : 0) + (purchasedSecondExtraCanister ? 1 : 0);
}

// With levels 200, 350 and 500 and both extras purchased, index 1 is chosen: it beats 200, and the
// third is full.
std::int32_t PlayerProfileData::GetNextCanisterToFill() const {
  std::int32_t best = -1;
  std::int32_t chosen = -1;
  if (pombletoniumCanisters[0] >= 0 && pombletoniumCanisters[0] < CANISTER_CAPACITY) {
    best = pombletoniumCanisters[0];
    chosen = 0;
  }
  if (purchasedFirstExtraCanister && pombletoniumCanisters[1] < CANISTER_CAPACITY && pombletoniumCanisters[1] > best) {
    best = pombletoniumCanisters[1];
    chosen = 1;
  }
  if (purchasedSecondExtraCanister && pombletoniumCanisters[2] < CANISTER_CAPACITY &&
      pombletoniumCanisters[2] > best)
    chosen = 2;
  return chosen;
}

// Pouring 700 into levels 300 and 100, with only the first extra purchased, puts 200 in the first
// and 400 in the second; both timers start and the last 100 is lost.
void PlayerProfileData::AddPombletoniumToCanister(std::int32_t amount) {
  // A non-positive amount pours nothing (and must not drain a canister).
  while (amount > 0) {
    const std::int32_t index = GetNextCanisterToFill();
    if (index < 0) return;
    auto& canister = pombletoniumCanisters[static_cast<std::size_t>(index)];
    const std::int32_t poured = std::min(CANISTER_CAPACITY - canister, amount);
    canister += poured;
    ObtainedPombletonium(poured);
    // Room left over means the whole amount went in, so no other canister is needed.
    if (canister < CANISTER_CAPACITY) return;
    canister = CANISTER_CAPACITY;
    const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
    const std::int32_t minutes =
        sku && sku->settings.pombletoniumCanisterData ? sku->settings.pombletoniumCanisterData->canisterMinutes : 0;
    // Despite the name, this holds the moment the timer ends. Without canister settings the wait
    // is 0 minutes.
    canisterStartTime[static_cast<std::size_t>(index)] = NowTicks() + minutes * TICKS_PER_MINUTE;
    amount -= poured;
  }
}

void PlayerProfileData::FillCanister(std::int32_t canisterIndex) {
  if (canisterIndex < 0 || canisterIndex >= static_cast<std::int32_t>(pombletoniumCanisters.size())) {
    engine::Debug::LogError("PlayerProfileData:: no canister " + std::to_string(canisterIndex) + " to fill");
    return;
  }
  pombletoniumCanisters[static_cast<std::size_t>(canisterIndex)] = CANISTER_CAPACITY;
  // One tick in the past, so the timer has already run out.
  canisterStartTime[static_cast<std::size_t>(canisterIndex)] = NowTicks() - 1;
}

}  // namespace Quorbit
