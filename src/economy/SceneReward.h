#pragma once
// A scene's progress tiers: the prop counts that reach them and what each tier pays, from the
// remote settings' `sceneRewards`.
#include <array>
#include <cstdint>
#include <string>

#include "src/backend/settings/RewardPackage.h"
#include "src/shell/hub/IHubRewards.h"

namespace Quorbit {

class SceneReward {
 public:
  // The progress counts at which tiers 1 to 5 are reached (the pips count against the same list).
  static constexpr const std::array<std::int32_t, 5>& sceneTiersRequirements = kSceneTiersRequirements;
  // What a scene pays for a tier that the settings do not list.
  static constexpr std::int32_t kMissingTierVirezeMoney = 100;

  // The package of tier `index` (1 to 5) of the scene `themeId` (a scene id); a tier or scene the
  // settings lack pays kMissingTierVirezeMoney. Throws the package's ArgumentException for a
  // listed reward it cannot build.
  static RewardPackage GetRewardForTier(const std::string& themeId, std::int32_t index);
  // Whether the settings list that tier of that scene.
  static bool HasRemoteTier(const std::string& themeId, std::int32_t index);

  // The props bought besides the starting object (never below 0).
  static std::int32_t ProgressCount(std::int32_t boughtProps);
  // How many requirements, from the first, the count reaches.
  static std::int32_t TiersReached(std::int32_t progressCount);
  // The last requirement the count reaches (0 when none) and the first it does not (1 when all
  // are reached).
  static std::int32_t PreviousRequirement(std::int32_t progressCount);
  static std::int32_t NextRequirement(std::int32_t progressCount);
};

}  // namespace Quorbit
