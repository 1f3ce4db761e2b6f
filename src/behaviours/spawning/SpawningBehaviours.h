#pragma once
// Projectiles that fire further projectiles: a fan when they hit, destroy a target or expire, a
// batch when fired or a moment later, salvos at intervals, one shot at each of the highest
// targets, and a fan of seeking shots from a struck pomble. Every spawned projectile comes from
// Level::CreateProjectile with the spawning projectile as its parent and the batch index, and is
// fired at once, so it carries its own behaviours and may spawn in turn. Fans follow the shared
// fan rule (src/level/FanRule.h). A model record of another class leaves a behaviour inert.
//
// Firing a spawned projectile can pop pombles and query the collision grid again, so the members
// that pick targets walk target lists of their own, kept in buffers reused from hit to hit.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"
#include "src/level/ProjectileLoadout.h"
#include "src/model/DamageType.h"

namespace Quorbit {

// Holds what every spawning behaviour keeps: its projectile, its level and its own model.
template <class M>
class SpawnBehaviour : public MBBehaviour {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override {
    level = owner;
    entity = projectile;
    model = ModelAs<M>(record);
  }

 protected:
  Level* level = nullptr;
  Entity* entity = nullptr;
  const M* model = nullptr;
};

class SpawnProjectileOnHitModel;
class SpawnProjectileOnHit : public SpawnBehaviour<SpawnProjectileOnHitModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  bool hitOnce = false;  // a batch has been fired since the projectile was fired
};
class SpawnProjectileOnHitModel : public BehaviourModel<SpawnProjectileOnHit> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t numberOfProjectiles = 0;
  float angle = 0.0f;
  float angleOffset = 0.0f;
  bool ignoreVirezeDirection = false;
  bool oneShot = false;
  bool usePomblePosition = false;
  bool useRandomOffset = false;
};

class SpawnProjectileOnDestroyedTargetModel;
class SpawnProjectileOnDestroyedTarget : public SpawnBehaviour<SpawnProjectileOnDestroyedTargetModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void OnDestroyedEntity(LevelEntity* target) override;
  bool hitOnce = false;
};
class SpawnProjectileOnDestroyedTargetModel : public BehaviourModel<SpawnProjectileOnDestroyedTarget> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t numberOfProjectiles = 0;
  float angle = 0.0f;
  float angleOffset = 0.0f;
  bool ignoreVirezeDirection = false;
  bool oneShot = false;
  bool usePomblePosition = false;
};

class SpawnProjectileOnExpireModel;
class SpawnProjectileOnExpire : public SpawnBehaviour<SpawnProjectileOnExpireModel> {
 public:
  void Expire() override;
};
class SpawnProjectileOnExpireModel : public BehaviourModel<SpawnProjectileOnExpire> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t numberOfProjectiles = 0;
  float angle = 0.0f;
  float angleOffset = 0.0f;
  bool ignoreVirezeDirection = false;
  float spawnSpeed = 0.0f;
  bool randomDirectionOffset = false;
  bool useEjectPoint = false;
};

class SpawnProjectileOnSpawnModel;
class SpawnProjectileOnSpawn : public SpawnBehaviour<SpawnProjectileOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
};
class SpawnProjectileOnSpawnModel : public BehaviourModel<SpawnProjectileOnSpawn> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t spawnCount = 0;
  std::string ejectPoint;
};

class SpawnProjectileAfterDelayModel;
// Waits from firing, then fires its batch at the point it was fired at and expires.
class SpawnProjectileAfterDelay : public SpawnBehaviour<SpawnProjectileAfterDelayModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void SpawnProjectile(engine::Vector2 targetPos, LevelEntity* targetEntity);
  float currentDelay = 0.0f;
  engine::Vector2 targetPosition;
  LevelEntity* target = nullptr;
};
class SpawnProjectileAfterDelayModel : public BehaviourModel<SpawnProjectileAfterDelay> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t spawnCount = 0;
  float delay = 0.0f;
};

class SpawnProjectileAfterSecondsModel;
// Winds up every interval (the projectile's attack trigger) and fires a salvo `delay` later;
// without `repeat` only once. Its clocks stand still while the board holds nothing collidable.
class SpawnProjectileAfterSeconds : public SpawnBehaviour<SpawnProjectileAfterSecondsModel> {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Process(float deltaTime) override;
  float interval = 0.0f;
  float currentDuration = 0.0f;
  bool attacking = false;
  float currentDelay = 0.0f;

 private:
  void Salvo();
};
class SpawnProjectileAfterSecondsModel : public BehaviourModel<SpawnProjectileAfterSeconds> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  float spawnInterval = 0.0f;
  bool pseudoRandomInterval = false;
  bool repeat = false;
  std::int32_t spawnCount = 0;
  float spawnAngle = 0.0f;
  float startingAngle = 0.0f;
  bool useEntityDirection = false;
  std::string ejectPoint;
  bool randomDirectionOffset = false;
  float delay = 0.0f;
  float spawnSpeed = 0.0f;
};

// One projectile at each of spawnCount distinct targets drawn among the 2 * spawnCount highest
// targetable entities of the board.
class HighestTargetsSpawner {
 public:
  template <class M>
  void Spawn(Level& level, Entity& projectile, const M& model) {
    Spawn(level, projectile, model.projectileLoadout, model.spawnCount);
  }

 private:
  void Spawn(Level& level, Entity& projectile, const std::shared_ptr<const ProjectileLoadout>& loadout,
             std::int32_t spawnCount);
  std::vector<LevelEntity*> candidates_;
  std::vector<std::pair<std::int32_t, LevelEntity*>> keyed_;
};

class SpawnProjectilesAtTargetsModel;
class SpawnProjectilesAtTargets : public SpawnBehaviour<SpawnProjectilesAtTargetsModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  HighestTargetsSpawner spawner_;
};
class SpawnProjectilesAtTargetsModel : public BehaviourModel<SpawnProjectilesAtTargets> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t spawnCount = 0;
};

class SpawnProjectileOnLeaveModel;
// As SpawnProjectilesAtTargets, when the projectile's leave hook runs (nothing in the projectile
// raises it yet).
class SpawnProjectileOnLeave : public SpawnBehaviour<SpawnProjectileOnLeaveModel> {
 public:
  void OnLeave() override;

 private:
  HighestTargetsSpawner spawner_;
};
class SpawnProjectileOnLeaveModel : public BehaviourModel<SpawnProjectileOnLeave> {
 public:
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
  std::int32_t spawnCount = 0;
};

class HexPombleOnHitModel;
// Deals 999 to the struck entity, then fires a fan from it at random targets in a ring around
// the projectile.
class HexPombleOnHit : public SpawnBehaviour<HexPombleOnHitModel> {
 public:
  static constexpr std::int32_t HEX_DAMAGE = 999;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> candidates_;
};
class HexPombleOnHitModel : public BehaviourModel<HexPombleOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t numberOfProjectiles = 0;
  float angle = 0.0f;
  float angleOffset = 0.0f;
  float minSeekRadius = 0.0f;
  float maxSeekRadius = 0.0f;
  std::string from;
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
};

// Adds every spawning model to the closed model registry.
void RegisterSpawningModels();

}  // namespace Quorbit
