#pragma once
// The remote settings document: the tunable settings, the reward tables, the store catalogues,
// the daily-goal templates, the shot counts per level, the app version gate and the live events.
// Field names are the document's keys; a missing key keeps the default given here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuRewards.h"
#include "src/backend/settings/SkuStore.h"
#include "src/model/AdLimiters.h"
#include "src/model/InterstitialSettings.h"
#include "src/model/LevelLoopData.h"
#include "src/model/LevelShotData.h"
#include "src/model/PowerupWeightings.h"
#include "src/model/RewardData.h"

namespace Quorbit {

struct PombletoniumCanisterData {
  std::int32_t canisterMinutes = 0;          // from a canister filling up until it can be collected
  std::int32_t canisterCostTotal = 0;        // vireze-money price of skipping a whole wait
  std::int32_t canisterCostPerHalfHour = 0;  // price drop per whole half hour already waited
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
  StoreData store;
  PowerupStoreData powerupStore;
  GoalData goalData;
  LevelShotData levelShotData;
  GameEventSettings gameEvents;
};

}  // namespace Quorbit
