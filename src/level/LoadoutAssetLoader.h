#pragma once
// Reads shooter and projectile loadouts, with the behaviour models inside them, from their data
// assets (format in docs/data-assets.md). A reference is an address: one address loads once and
// every referrer shares the result, also while the load is still running. A reference cycle is a
// load error naming the chain, found before anything waits on it, so it never recurses or hangs.
// Errors name the asset ("\"<address>\": ..."), outermost first.
//
// Object templates (views, effects, trails) are read as addresses and stay none until a scene
// level has its display factory load them (LoadTemplates); a headless level never asks, so there
// nothing is loaded.
//
// Loaded assets stay cached in the loader until Clear; the level keeps what it uses by shared
// pointer. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/async/Task.h"
#include "src/level/ProjectileLoadout.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/level/VirezeLoadout.h"

namespace Quorbit {

class LoadoutAssetLoader {
 public:
  // Where asset JSON comes from; by default the engine's assets by address.
  using JsonSource = std::function<engine::Task<nlohmann::json>(const std::string& address)>;

  LoadoutAssetLoader();
  explicit LoadoutAssetLoader(JsonSource source);
  ~LoadoutAssetLoader();
  LoadoutAssetLoader(const LoadoutAssetLoader&) = delete;
  LoadoutAssetLoader& operator=(const LoadoutAssetLoader&) = delete;

  engine::Task<std::shared_ptr<const VirezeLoadout>> LoadVirezeLoadout(const std::string& address);
  // An empty address gives none.
  engine::Task<std::shared_ptr<const ProjectileLoadout>> LoadProjectileLoadout(const std::string& address);
  // Drops the cache; loads still running finish into the old cache and are not kept.
  void Clear();

  // Has the factory load every object template that the assets loaded so far name (their own and
  // their models') and puts each into its slot; one load per address. A template the factory
  // cannot give stays none (reported once per address) and fails nothing. A later call, for the
  // next level's factory, wins over one still running: the earlier one then writes nothing.
  engine::Task<> LoadTemplates(std::shared_ptr<IDisplayFactory> factory);

  // The asset JSON of a loadout (references written as addresses). Reading it back gives an
  // equal loadout.
  static nlohmann::json ToJson(const VirezeLoadout& loadout);
  static nlohmann::json ToJson(const ProjectileLoadout& loadout);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Quorbit
