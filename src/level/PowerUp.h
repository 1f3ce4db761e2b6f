#pragma once
// The data asset of one powerup type (at "Data/PowerUps/<Type>.asset"): its effect templates, the
// projectile it fires and its delays. Loaded once per run and shared by every activation of the
// type; nothing changes it after loading. The asset format is in docs/data-assets.md.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/async/Task.h"
#include "src/level/ProjectileLoadout.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class LoadoutAssetLoader;

class PowerUp {
 public:
  static constexpr const char* TYPE_NAME = "PowerUp";

  std::string locsName;
  ObjectTemplate introEffect;
  ObjectTemplate effect;
  ObjectTemplate outroEffect;
  std::shared_ptr<const ProjectileLoadout> projectile;
  float delay = 0.0f;
  float outroDelay = 0.0f;

  // The addresses the asset names. Templates stay none until object templates can be loaded by
  // address; the headless factory ignores them.
  struct References {
    std::string introEffect;
    std::string effect;
    std::string outroEffect;
    std::string projectile;
  };
  References references;

  // Reads the asset and loads the projectile loadout it names through the loader. Errors name
  // the address ("\"<address>\": ..."), as every data-asset load does.
  static engine::Task<std::shared_ptr<const PowerUp>> Read(nlohmann::json asset, std::string address,
                                                           LoadoutAssetLoader& loader);
};

}  // namespace Quorbit
