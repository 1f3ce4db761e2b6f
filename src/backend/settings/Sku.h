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

// Interstitial advertisement cadence, in levels.
struct InterstitialSettings {
  std::int32_t startAt = 0;
  std::int32_t reevaluateAt = 0;
  std::int32_t cadence = 0;
};

struct Settings {
  // Seconds a fetched settings document is reused before it is revalidated.
  std::int32_t cacheLifeInSec = 5;
  std::string imageUrlPrefix;
  bool conflictScreen = true;
  std::optional<InterstitialSettings> interstitialSettings;
  std::int32_t pombletoniumAdWatchReductionAmount = 30;
  std::int32_t loginPromptInterval = -1;
  std::int32_t ratingPromptInterval = -1;
  std::int32_t teamEventDelay = 24;
  std::int32_t onFireInGameCost = 0;
  std::int32_t onFireMainMenuCost = 0;
  std::int32_t canisterReminderDelay = 0;
  bool forceQuitOnException = false;
  // None when the document does not hold it; readers fall back to LevelLoopData's defaults.
  std::optional<LevelLoopData> levelLoop;
  std::optional<PombletoniumCanisterData> pombletoniumCanisterData;
  // None when the document does not hold it; readers use a default record (all 0).
  std::optional<AdLimiters> adLimiters;
  // The version of the account web pages the account web view opens.
  std::int32_t webviewVersion = 1;

  // The loop to apply: the document's, or the defaults.
  LevelLoopData LevelLoopOrDefault() const { return levelLoop.value_or(LevelLoopData{}); }
  AdLimiters AdLimitersOrDefault() const { return adLimiters.value_or(AdLimiters{}); }
  InterstitialSettings InterstitialOrDefault() const { return interstitialSettings.value_or(InterstitialSettings{}); }
  PombletoniumCanisterData CanisterDataOrDefault() const { return pombletoniumCanisterData.value_or(PombletoniumCanisterData{}); }
};

// The published application versions (dot-separated whole numbers) and the store page to update.
struct Versions {
  std::string minimum;
  std::string current;
  std::string updateURL;
};

struct Sku {
  // None when the document does not hold it: no update prompt.
  std::optional<Versions> versions;
  // The scheduled live events, each of its own class.
  std::vector<std::shared_ptr<const BaseGameEvent>> events;
  Settings settings;
  Rewards rewards;
  LevelShotData levelShotData;
};

}  // namespace Quorbit
