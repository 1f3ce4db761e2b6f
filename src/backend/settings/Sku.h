#pragma once
// The remote settings document, in the smallest form the game reads so far: the tunable
// settings the profile and the level read, and the per-level shot counts. Later readers add their
// records here in the document's order.
#include <cstdint>
#include <optional>

#include "src/model/LevelLoopData.h"
#include "src/model/LevelShotData.h"

namespace Quorbit {

struct PombletoniumCanisterData {
  std::int32_t canisterMinutes = 0;          // from a canister filling up until it can be collected
  std::int32_t canisterCostTotal = 0;        // vireze-money price of skipping a whole wait
  std::int32_t canisterCostPerHalfHour = 0;  // price drop per whole half hour already waited
};

struct Settings {
  // None when the document does not hold it; readers fall back to LevelLoopData's defaults.
  std::optional<LevelLoopData> levelLoop;
  std::optional<PombletoniumCanisterData> pombletoniumCanisterData;

  // The loop to apply: the document's, or the defaults.
  LevelLoopData LevelLoopOrDefault() const { return levelLoop.value_or(LevelLoopData{}); }
};

struct Sku {
  Settings settings;
  LevelShotData levelShotData;
};

}  // namespace Quorbit
