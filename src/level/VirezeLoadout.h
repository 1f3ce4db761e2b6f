#pragma once
// The data asset of one shooter kind ("Data/Virezes/{name}.asset"): the shooter's presentation,
// its volley (shots, delays, projectiles per shot and their arc) and the projectile it throws.
// Loaded once at start-up by LoadoutData and shared; the asset format is in docs/data-assets.md.
#include <cstdint>
#include <memory>
#include <string>

#include "src/level/ProjectileLoadout.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class VirezeLoadout {
 public:
  static constexpr const char* TYPE_NAME = "VirezeLoadout";

  std::string locsName;
  ObjectTemplate virezeAsset;
  ObjectTemplate weaponAsset;
  std::string weaponParentName;
  bool hideSelectionOnFire = false;
  ObjectTemplate vineAsset;
  ObjectTemplate fireEffectAsset;
  std::string fireEffectEject;
  // Sprites are kept as their addresses; the screens load them.
  std::string portraitAsset;
  std::string portraitBackgroundAsset;
  bool seeCamo = false;
  bool lobAtPoint = false;
  std::int32_t numberOfShots = 1;
  std::int32_t arcCount = 1;
  float arcAngle = 0.0f;
  float shotDelay = 0.0f;
  float shotRepeatTime = 0.0f;
  float shotSpeed = 0.0f;
  std::shared_ptr<const ProjectileLoadout> projectile;

  // True when one of the projectile's models is exactly an AffectedByGravityModel.
  bool IsAffectedByGravity() const;
  // The first model that is exactly a BounceOffEntityModel decides: true when it does not ignore
  // pombles; false without one.
  bool CanBounceOffEntities() const;

  std::string address;
  struct References {
    std::string virezeAsset;
    std::string weaponAsset;
    std::string vineAsset;
    std::string fireEffectAsset;
  };
  References references;
};

}  // namespace Quorbit
