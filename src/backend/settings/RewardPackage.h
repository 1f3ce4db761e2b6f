#pragma once
// One reward bundle, summed from reward atoms by kind ("Lives", "InfiniteLifeTime",
// "VirezeMoney", "Rederertones", "Pombletonium", "RemoveAds", "PowerUp:<name>",
// "PowerUp:Random:<weighting set>"; any other kind counts one generic item). Random powerups are
// drawn from the current settings' weighting sets, reproducibly for a seed of 0 or more.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ordered.h"
#include "src/model/PowerUpType.h"
#include "src/model/RewardData.h"

namespace Quorbit {

class RewardPackage {
 public:
  // Empty: every counter 0, no canister, no powerups.
  RewardPackage() = default;
  RewardPackage(const RewardPackage&) = default;
  RewardPackage& operator=(const RewardPackage&) = default;
  RewardPackage(RewardPackage&&) = default;
  RewardPackage& operator=(RewardPackage&&) = default;
  // The atoms applied in list order. seed -1 leaves random picks random. ArgumentException, and
  // no package, for a "PowerUp" atom without a powerup name, with a name that is no powerup, or
  // with a random weighting set the current settings do not hold.
  RewardPackage(const std::vector<RewardData>& rewardList, std::int32_t seed);

  std::int32_t virezeMoney = 0;
  std::int32_t pomblestones = 0;
  std::int32_t lives = 0;
  std::int32_t infiniteLifeTime = 0;  // minutes of unlimited lives
  std::int32_t pombletonium = 0;
  std::int32_t removeAds = 0;  // 1 grants, -1 takes back, 0 leaves the flag
  std::int32_t genericItem = 0;
  bool canister = false;
  std::int32_t seed = -1;
  // In the order each type was first added.
  engine::OrderedMap<PowerUpType, std::int32_t> powerups;

  // Adds the other package's counters and powerups; `canister` takes the other's value.
  void Add(const RewardPackage& other);

  // The first of vireze money, rederertones, lives, infinite-life minutes above 0; else the sum
  // of the powerup counts when there are any; else pombletonium, never below 0.
  std::int32_t GetRewardCount() const;
  // The last powerup type added; SpikeBallStorm when there is none.
  PowerUpType GetPowerUpType() const;
  // The kind names of the non-empty parts.
  std::vector<std::string> GetRewardString() const;
  // "VirezeMoney:50|Radar:2"; empty for an empty package.
  std::string GetCombinedRewardString() const;
  // The small icon key of a whole reward type text.
  static std::string GetRewardSpriteKey(std::string_view type);

 private:
  void Apply(const RewardData& atom);
};

}  // namespace Quorbit
