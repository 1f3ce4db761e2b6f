/*
 * Looks up what a scene's tier pays, reading the current settings on each call, and works out
 * where a progress count stands among the tier requirements. TiersReached, PreviousRequirement and
 * NextRequirement stop at the first requirement above the count, so they need the list in
 * ascending order.
 */
#include "src/economy/SceneReward.h"

#include <algorithm>

#include "src/backend/settings/SkuSettings.h"

namespace Quorbit {

namespace {

// The result points into the settings object, which this function stops holding on return; whoever
// reads through it must hold the instance too.
const TieredSceneRewards* FindTier(const std::string& sceneId, std::int32_t index) {
  const auto sku = SkuSettings::Instance();
  if (!sku) return nullptr;
  for (const SceneRewardSkuData& scene : sku->rewards.sceneRewards) {
    if (scene.sceneId != sceneId) continue;
    // The first entry of the scene decides, as the settings list them.
    for (const TieredSceneRewards& tier : scene.tieredSceneRewards)
      if (tier.sceneTier == index) return &tier;
    return nullptr;
  }
  return nullptr;
}

}  // namespace

RewardPackage SceneReward::GetRewardForTier(const std::string& themeId, std::int32_t index) {
  // The settings object stays alive for the build below: the instance is held while reading.
  const auto sku = SkuSettings::Instance();
  if (const TieredSceneRewards* tier = FindTier(themeId, index)) return RewardPackage(tier->rewards, -1);
  RewardPackage fallback;
  fallback.virezeMoney = kMissingTierVirezeMoney;
  return fallback;
}

bool SceneReward::HasRemoteTier(const std::string& themeId, std::int32_t index) {
  return FindTier(themeId, index) != nullptr;
}

std::int32_t SceneReward::ProgressCount(std::int32_t boughtProps) { return std::max(boughtProps - 1, 0); }

std::int32_t SceneReward::TiersReached(std::int32_t progressCount) {
  std::int32_t reached = 0;
  for (std::int32_t requirement : sceneTiersRequirements) {
    // An equal count reaches the tier: were the list 2, 5, 9, a count of 5 would give 2 here, 5
    // from PreviousRequirement and 9 from NextRequirement.
    if (requirement > progressCount) break;
    ++reached;
  }
  return reached;
}

std::int32_t SceneReward::PreviousRequirement(std::int32_t progressCount) {
  std::int32_t previous = 0;
  for (std::int32_t requirement : sceneTiersRequirements) {
    if (requirement > progressCount) break;
    previous = requirement;
  }
  return previous;
}

std::int32_t SceneReward::NextRequirement(std::int32_t progressCount) {
  for (std::int32_t requirement : sceneTiersRequirements)
    if (requirement > progressCount) return requirement;
  // With every tier reached, this can be lower than PreviousRequirement for the same count.
  return 1;
}

}  // namespace Quorbit
