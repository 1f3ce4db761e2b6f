#pragma once
// The timed chest of a completed scene: what it holds and when it is ready again, from the remote
// settings' `sceneDailyRewards` (by scene id).
#include <cstdint>
#include <string>

#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/DateTime.h"

namespace Quorbit {

class SceneRewardData {
 public:
  static constexpr std::int32_t kDefaultChestHours = 12;

  // Now (server-corrected) plus the scene's hours, kDefaultChestHours without an entry.
  static DateTime GetNextRewardTime(const std::string& themeId);
  // The scene's chest; without an entry one SpikeBallStorm. Throws the package's
  // ArgumentException for a listed reward it cannot build.
  static RewardPackage GetNextReward(const std::string& themeId);
};

}  // namespace Quorbit
