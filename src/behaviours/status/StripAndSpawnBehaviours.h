#pragma once
// The status behaviours that take protections off pombles (camouflage, shields) and the one that
// makes a pomble fire projectiles of a given loadout when it is destroyed in a later round.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/behaviours/status/StatusBehaviour.h"
#include "src/level/Debuff.h"
#include "src/level/ProjectileLoadout.h"
#include "src/model/DamageType.h"

namespace Quorbit {

class StripCamoOnHitModel;
class StripCamoOnHit : public StatusBehaviour<StripCamoOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class StripCamoOnHitModel : public BehaviourModel<StripCamoOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
};

// Around the projectile, the struck pomble left out.
class StripCamoAoeOnHitModel;
class StripCamoAoeOnHit : public StatusBehaviour<StripCamoAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class StripCamoAoeOnHitModel : public BehaviourModel<StripCamoAoeOnHit> {
 public:
  float radius = 0.0f;
};

class StripCamoAoeOnSpawnModel;
class StripCamoAoeOnSpawn : public StatusBehaviour<StripCamoAoeOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class StripCamoAoeOnSpawnModel : public BehaviourModel<StripCamoAoeOnSpawn> {
 public:
  float radius = 0.0f;
};

class StripShieldOnHitModel;
class StripShieldOnHit : public StatusBehaviour<StripShieldOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class StripShieldOnHitModel : public BehaviourModel<StripShieldOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
};

// Around the projectile, the struck pomble left out.
class StripShieldAoeOnHitModel;
class StripShieldAoeOnHit : public StatusBehaviour<StripShieldAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class StripShieldAoeOnHitModel : public BehaviourModel<StripShieldAoeOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;  // not read
  float radius = 0.0f;
};

// The two emitter models share one shape; the area one adds its radius.
struct ProjectileSpawnFields {
  std::int32_t numberOfProjectiles = 0;
  std::int32_t roundDuration = 0;
  float angle = 0.0f;        // degrees: the fan's width
  float angleOffset = 0.0f;  // degrees: the fan's centre, from straight up
  DamageType damageType = DamageType::NORMAL;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  SpawnProjectileInfo info;  // not read
};

class AddProjectileSpawnToPombleModel;
class AddProjectileSpawnToPomble : public StatusBehaviour<AddProjectileSpawnToPombleModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class AddProjectileSpawnToPombleModel : public BehaviourModel<AddProjectileSpawnToPomble>,
                                        public ProjectileSpawnFields {};

class AddProjectileSpawnToPombleAoeModel;
class AddProjectileSpawnToPombleAoe : public StatusBehaviour<AddProjectileSpawnToPombleAoeModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class AddProjectileSpawnToPombleAoeModel : public BehaviourModel<AddProjectileSpawnToPombleAoe>,
                                           public ProjectileSpawnFields {
 public:
  float radius = 0.0f;
};

}  // namespace Quorbit
