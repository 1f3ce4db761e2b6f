#pragma once
// The remote settings document, in the smallest form the game reads so far: the tunable
// settings the profile and the level read, and the per-level shot counts. Later readers add their
// records here in the document's order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ordered.h"
#include "src/backend/settings/GameEvents.h"
#include "src/model/LevelLoopData.h"
#include "src/model/LevelShotData.h"
#include "src/model/RewardData.h"

namespace Quorbit {

struct PombletoniumCanisterData {
  std::int32_t canisterMinutes = 0;          // from a canister filling up until it can be collected
  std::int32_t canisterCostTotal = 0;        // vireze-money price of skipping a whole wait
  std::int32_t canisterCostPerHalfHour = 0;  // price drop per whole half hour already waited
};

// Caps of the bonus-reward and canister advertisements per window; windows are whole hours.
struct AdLimiters {
  std::int32_t bonusRewardsAdCap = 0;
  std::int32_t bonusRewardsAdRefreshHours = 0;
  std::int32_t pombletoniumAdCap = 0;
  std::int32_t pombletoniumAdRefreshHours = 0;
};

// A named weight set for random powerup rewards: powerup name to weight, in document order.
struct PowerupWeightings {
  engine::OrderedMap<std::string, std::int32_t> weightings;
};

// One weighted prize of the daily advertisement prize.
struct RewardWeightings {
  RewardData reward;
  std::int32_t weight = 0;
};

struct Rewards {
  engine::OrderedMap<std::string, PowerupWeightings> randomPowerupWeightingSets;
  std::vector<RewardWeightings> randomAdWatchPrizes;
};

struct Settings {
  // None when the document does not hold it; readers fall back to LevelLoopData's defaults.
  std::optional<LevelLoopData> levelLoop;
  std::optional<PombletoniumCanisterData> pombletoniumCanisterData;
  // None when the document does not hold it; readers use a default record (all 0).
  std::optional<AdLimiters> adLimiters;
  // The version of the account web pages the account web view opens.
  std::int32_t webviewVersion = 0;

  // The loop to apply: the document's, or the defaults.
  LevelLoopData LevelLoopOrDefault() const { return levelLoop.value_or(LevelLoopData{}); }
};

struct Sku {
  // The scheduled live events, each of its own class.
  std::vector<std::shared_ptr<const BaseGameEvent>> events;
  Settings settings;
  Rewards rewards;
  LevelShotData levelShotData;
};

}  // namespace Quorbit
