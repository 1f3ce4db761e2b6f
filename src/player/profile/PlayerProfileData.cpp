#include "src/player/profile/PlayerProfileData.h"

#include <algorithm>
#include <cmath>

#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TimeUtil.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/model/VirezeTypeEnumUtil.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {
std::int64_t NowTicks() { return TimeUtil::OnlineTime().Ticks(); }
}  // namespace

PlayerProfileData::PlayerProfileData() {
  unlockedTowers.insert(VirezeType::DartVireze);
  unlockedTowers.insert(VirezeType::BombShooter);
  unlockedTowers.insert(VirezeType::Arbelo);
  seenDedorezizizaEntries.insert("Layers");
}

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
  if (!(minutes > 60.0f)) return;
  // Clamped before the conversion: a clock years off must not overflow the count.
  const float hours = std::min(std::floor(minutes / 60.0f), static_cast<float>(MAX_LIVES + 1));
  auto gained = static_cast<std::int32_t>(hours);
  if (lives + gained >= MAX_LIVES + 1) gained = MAX_LIVES - lives;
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

void PlayerProfileData::RemoveLife(std::int32_t count, std::int64_t currentTicks) {
  CheckAndUpdateLives(currentTicks);
  if (!IsInfiniteLivesActive(currentTicks)) lives -= count;
}

void PlayerProfileData::AddLives(std::int32_t count) { lives = std::min(lives + count, MAX_LIVES); }

std::int32_t PlayerProfileData::CanisterCount() const {
  return 1 + (purchasedFirstExtraCanister ? 1 : 0) + (purchasedSecondExtraCanister ? 1 : 0);
}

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

void PlayerProfileData::AddPombletoniumToCanister(std::int32_t amount) {
  // A non-positive amount pours nothing (and must not drain a canister).
  while (amount > 0) {
    const std::int32_t index = GetNextCanisterToFill();
    if (index < 0) return;
    auto& canister = pombletoniumCanisters[static_cast<std::size_t>(index)];
    const std::int32_t poured = std::min(CANISTER_CAPACITY - canister, amount);
    canister += poured;
    ObtainedPombletonium(poured);
    if (canister < CANISTER_CAPACITY) return;
    canister = CANISTER_CAPACITY;
    const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
    const std::int32_t minutes =
        sku && sku->settings.pombletoniumCanisterData ? sku->settings.pombletoniumCanisterData->canisterMinutes : 0;
    canisterStartTime[static_cast<std::size_t>(index)] = NowTicks() + minutes * TICKS_PER_MINUTE;
    amount -= poured;
  }
}

void PlayerProfileData::BrokeShield() { seenDedorezizizaEntries.insert("Shielded"); }

void PlayerProfileData::BrokeFortify() { seenDedorezizizaEntries.insert("Fortified"); }

void PlayerProfileData::DestroyedPomble(PombleType type, bool camo, bool regrow, const std::string&) {
  seenDedorezizizaEntries.insert(PombleTypeEnumUtil::AsString(type));
  if (camo) seenDedorezizizaEntries.insert("Camo");
  if (regrow) seenDedorezizizaEntries.insert("Regrow");
}

void PlayerProfileData::IncreasePopCount(PombleType type, const std::string& from) {
  IncreasePopCount(from.substr(0, from.find('_')));
  IncreasePopCount(PombleTypeEnumUtil::AsString(type));
}

void PlayerProfileData::IncreasePopCount(const std::string& key) { ++totalPops[key]; }

void PlayerProfileData::FireVireze(VirezeType type) {
  seenDedorezizizaEntries.insert(VirezeTypeEnumUtil::AsString(type));
}

void PlayerProfileData::FirePowerup(PowerUpType type, bool miniPowerup) {
  if (!miniPowerup) seenDedorezizizaEntries.insert(PowerupsEnumUtil::AsString(type));
  UsedPowerup(type);
}

void PlayerProfileData::DegradedPomble(PombleType, bool, bool) {}
void PlayerProfileData::DestroyedPomble(bool, bool) {}
void PlayerProfileData::UsedPowerup(PowerUpType) {}
void PlayerProfileData::StripCamo() {}
void PlayerProfileData::WinLevel() {}
void PlayerProfileData::MergedVireze() {}
void PlayerProfileData::Got100PointShot() {}
void PlayerProfileData::ObtainedPombletonium(std::int32_t) {}

}  // namespace Quorbit
