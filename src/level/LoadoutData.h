#pragma once
// Where each shooter kind's loadout asset lives, the loaded loadouts, and the player levels at
// which kinds unlock. The start-up sequence (and the automated level runner) awaits Init before
// any level is built; the tables are static, main thread only, and ResetForTests empties them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ordered.h"
#include "src/level/VirezeLoadout.h"
#include "src/model/VirezeType.h"

namespace Quorbit {

class LoadoutAssetLoader;

class LoadoutData {
 public:
  // Kind to asset address, 26 entries ("Data/Virezes/DartVireze.asset", ...).
  static const engine::OrderedMap<VirezeType, std::string>& Loadouts();
  // Player level to the kind that unlocks there, in insertion order.
  static const std::vector<std::pair<std::int32_t, VirezeType>>& LevelUnlockIndex();

  // Loads every loadout at once and waits for all; a failed load fails the task after all have
  // finished, and the loadouts that did load stay.
  static engine::Task<> Init();
  // Loads one loadout into the table, replacing an earlier entry.
  static engine::Task<> LoadLoadout(VirezeType type);
  // The loaded loadout; throws std::logic_error naming the kind when it has not been loaded.
  static const VirezeLoadout& GetLoadout(VirezeType type);
  static std::shared_ptr<const VirezeLoadout> GetLoadoutShared(VirezeType type);
  static bool IsLoaded(VirezeType type);
  // Puts a loadout in the table directly (tests and tools that build loadouts in memory).
  static void SetLoadout(VirezeType type, std::shared_ptr<const VirezeLoadout> loadout);

  static VirezeType GetUnlockAtLevel(std::int32_t level);
  // The kind unlocked at level - 1, for levels above 1; NONE otherwise.
  static VirezeType GetNewestUnlockAtLevel(std::int32_t level);
  // The first level (insertion order) that unlocks the kind; 0 when none does.
  static std::int32_t GetLevelUnlockForVireze(VirezeType type);

  // The loader Init and LoadLoadout use (one shared cache of loaded assets); replaceable for tests.
  static LoadoutAssetLoader& Loader();
  static void SetLoader(std::shared_ptr<LoadoutAssetLoader> loader);
  // Forgets every loaded loadout and goes back to the default loader.
  static void ResetForTests();
};

}  // namespace Quorbit
