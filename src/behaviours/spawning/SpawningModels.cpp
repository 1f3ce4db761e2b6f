// The asset form of the spawning models: one field table each. Spawned projectiles are
// projectile loadout addresses; damage types are stored as their numbers (NORMAL 0 to COLD 4).
#include "src/behaviours/ModelFields.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"

namespace Quorbit {

namespace {
// Has to match the number of damage types, 0 to 4 here, and needs raising when a type is added.
constexpr std::int32_t DAMAGE_TYPES = 5;
}

// Each chain ties a field name used in the assets to a member and takes effect through its closing
// Register call. The names are plain strings, so renaming a member does not rename its asset
// field, and a member without an entry here keeps its default from the class.
void RegisterSpawningModels() {
  using M1 = SpawnProjectileOnHitModel;
  ModelFields<M1>("SpawnProjectileOnHitModel")
      .Projectile("projectileLoadout", &M1::projectileLoadout)
      .Int("numberOfProjectiles", &M1::numberOfProjectiles)
      .Float("angle", &M1::angle)
      .Float("angleOffset", &M1::angleOffset)
      .Bool("ignoreVirezeDirection", &M1::ignoreVirezeDirection)
      .Bool("oneShot", &M1::oneShot)
      .Bool("usePomblePosition", &M1::usePomblePosition)
      .Bool("useRandomOffset", &M1::useRandomOffset)
      .Register();
  using M2 = SpawnProjectileOnDestroyedTargetModel;
  // Has no useRandomOffset, since the fan for a destroyed target is fired with a turn of 0.
  ModelFields<M2>("SpawnProjectileOnDestroyedTargetModel")
      .Projectile("projectileLoadout", &M2::projectileLoadout)
      .Int("numberOfProjectiles", &M2::numberOfProjectiles)
      .Float("angle", &M2::angle)
      .Float("angleOffset", &M2::angleOffset)
      .Bool("ignoreVirezeDirection", &M2::ignoreVirezeDirection)
      .Bool("oneShot", &M2::oneShot)
      .Bool("usePomblePosition", &M2::usePomblePosition)
      .Register();
  using M3 = SpawnProjectileOnExpireModel;
  // Here useEjectPoint is a switch for one fixed marker, while the models with an ejectPoint
  // string name the marker themselves.
  ModelFields<M3>("SpawnProjectileOnExpireModel")
      .Projectile("projectileLoadout", &M3::projectileLoadout)
      .Int("numberOfProjectiles", &M3::numberOfProjectiles)
      .Float("angle", &M3::angle)
      .Float("angleOffset", &M3::angleOffset)
      .Bool("ignoreVirezeDirection", &M3::ignoreVirezeDirection)
      .Float("spawnSpeed", &M3::spawnSpeed)
      .Bool("randomDirectionOffset", &M3::randomDirectionOffset)
      .Bool("useEjectPoint", &M3::useEjectPoint)
      .Register();
  using M4 = SpawnProjectileOnSpawnModel;
  ModelFields<M4>("SpawnProjectileOnSpawnModel")
      .Projectile("projectileLoadout", &M4::projectileLoadout)
      .Int("spawnCount", &M4::spawnCount)
      .String("ejectPoint", &M4::ejectPoint)
      .Register();
  using M5 = SpawnProjectileAfterDelayModel;
  // Needs no eject point, because the batch starts at the point the projectile was fired at.
  ModelFields<M5>("SpawnProjectileAfterDelayModel")
      .Projectile("projectileLoadout", &M5::projectileLoadout)
      .Int("spawnCount", &M5::spawnCount)
      .Float("delay", &M5::delay)
      .Register();
  using M6 = SpawnProjectileAfterSecondsModel;
  // With useEntityDirection false the salvo fans around straight up, whereas ignoreVirezeDirection
  // false in the fan models means following the velocity. Copying one flag into the other without
  // inverting it would turn the fan.
  ModelFields<M6>("SpawnProjectileAfterSecondsModel")
      .Projectile("projectileLoadout", &M6::projectileLoadout)
      .Float("spawnInterval", &M6::spawnInterval)
      .Bool("pseudoRandomInterval", &M6::pseudoRandomInterval)
      .Bool("repeat", &M6::repeat)
      .Int("spawnCount", &M6::spawnCount)
      .Float("spawnAngle", &M6::spawnAngle)
      .Float("startingAngle", &M6::startingAngle)
      .Bool("useEntityDirection", &M6::useEntityDirection)
      .String("ejectPoint", &M6::ejectPoint)
      .Bool("randomDirectionOffset", &M6::randomDirectionOffset)
      .Float("delay", &M6::delay)
      .Float("spawnSpeed", &M6::spawnSpeed)
      .Register();
  using M7 = SpawnProjectilesAtTargetsModel;
  // HighestTargetsSpawner::Spawn is a template that reads projectileLoadout and spawnCount by
  // name, so this model and the leave model below must both keep these two members.
  ModelFields<M7>("SpawnProjectilesAtTargetsModel")
      .Projectile("projectileLoadout", &M7::projectileLoadout)
      .Int("spawnCount", &M7::spawnCount)
      .Register();
  using M8 = SpawnProjectileOnLeaveModel;
  ModelFields<M8>("SpawnProjectileOnLeaveModel")
      .Projectile("projectileLoadout", &M8::projectileLoadout)
      .Int("spawnCount", &M8::spawnCount)
      .Register();
  using M9 = HexPombleOnHitModel;
  // The damageType decides only whether the struck entity is immune; the amount dealt is the
  // constant HEX_DAMAGE. The string from goes into the damage source, and the two radii bound the
  // ring in which the shots look for targets.
  ModelFields<M9>("HexPombleOnHitModel")
      .Enum("damageType", &M9::damageType, DAMAGE_TYPES)
      .Int("numberOfProjectiles", &M9::numberOfProjectiles)
      .Float("angle", &M9::angle)
      .Float("angleOffset", &M9::angleOffset)
      .Float("minSeekRadius", &M9::minSeekRadius)
      .Float("maxSeekRadius", &M9::maxSeekRadius)
      .String("from", &M9::from)
      .Projectile("projectileLoadout", &M9::projectileLoadout)
      .Register();
}

}  // namespace Quorbit
