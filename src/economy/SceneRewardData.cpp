/*
 * Looks a scene's chest up in the current settings and falls back to built-in values when the
 * settings or the scene's entry are absent.
 */
#include "src/economy/SceneRewardData.h"

#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TimeUtil.h"

namespace Quorbit {

namespace {

// The result points into the Sku's own map, so a caller must hold the Sku's shared pointer while
// using it.
const SceneDailyReward* FindChest(const Sku* sku, const std::string& sceneId) {
  if (!sku) return nullptr;
  const auto it = sku->rewards.sceneDailyRewards.find(sceneId);
  return it == sku->rewards.sceneDailyRewards.end() ? nullptr : &it->second;
}

}  // namespace

DateTime SceneRewardData::GetNextRewardTime(const std::string& themeId) {
  const auto sku = SkuSettings::Instance();
  const SceneDailyReward* chest = FindChest(sku.get(), themeId);
  const std::int64_t hours = chest ? chest->rewardTime : kDefaultChestHours;
  // One hour is 36,000,000,000 ticks of 100 ns, so the default 12 hours add 432,000,000,000.
  return TimeUtil::OnlineTime().AddTicks(hours * 36'000'000'000LL);
}

RewardPackage SceneRewardData::GetNextReward(const std::string& themeId) {
  const auto sku = SkuSettings::Instance();
  if (const SceneDailyReward* chest = FindChest(sku.get(), themeId)) return RewardPackage(chest->rewards, -1);
  RewardPackage fallback;
  fallback.powerups[PowerUpType::SpikeBallStorm] = 1;
  return fallback;
}

}  // namespace Quorbit
