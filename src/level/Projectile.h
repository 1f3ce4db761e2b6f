#pragma once
// Every moving shot object of a level: fired shots, spawned sub-projectiles, the objects that
// powerups and pomble effects fire. The projectile itself only moves in a straight line, meets
// the four walls, finds what it touches in the level's collision grid, counts pierce and runs its
// expiry and outro; everything particular to a kind of shot is done by the behaviours its loadout
// lists, which it calls at fixed points in loadout order.
//
// Safety expiry: a projectile that has been active for 30 s, or is more than 400 units outside
// the board and still moving away from it, expires, so a round always ends even when no behaviour
// ever stops a shot.
//
// Made only by Level::CreateProjectile, which takes it from the level's ProjectilePool; processed
// three times per simulation step. The common path allocates nothing: the hit loop walks a copy
// of the grid's result kept in a reused buffer, and a pooled projectile reuses the behaviours its
// last use of the same loadout made.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/level/Entity.h"
#include "src/level/MBBehaviour.h"
#include "src/level/ProjectileLoadout.h"
#include "src/presentation/IProjectileDisplay.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class IBehaviourModel;
class Level;
class LevelEntity;

class Projectile : public Entity {
 public:
  static constexpr float SPEED_FACTOR = 1.3f;
  static constexpr float SAFETY_LIFETIME = 30.0f;
  static constexpr float SAFETY_MARGIN = 400.0f;

  Level* level = nullptr;
  std::shared_ptr<const ProjectileLoadout> currentLoadout;
  std::vector<std::unique_ptr<MBBehaviour>> behaviours;
  std::int32_t currentPierce = 0;
  float outroDelay = 0.0f;
  float expireTimer = 0.0f;
  ObjectTemplate expireAsset;
  std::shared_ptr<IProjectileDisplay> display;

  void Init(Level* owner, Entity* parentEntity, std::shared_ptr<const ProjectileLoadout> loadout,
            engine::Vector3 position, std::int32_t index);
  void Fire(engine::Vector2 direction, engine::Vector2 targetPosition, LevelEntity* target);
  void Process(float dt);
  void UpdateDisplay();
  void DecreasePierce();
  // Seconds of active flight so far (the safety expiry's clock).
  float TimeAlive() const { return timeAlive_; }

  IDisplay* Display() const override { return display.get(); }
  void Expire() override;
  void HitEntity(LevelEntity* hitEntity) override;
  bool CanHitWall(engine::Vector2 wallNormal) override;
  void HitWall(engine::Vector2 wallNormal) override;
  void DamagedEntity(LevelEntity* hitEntity) override;
  void DestroyedEntity(LevelEntity* hitEntity) override;
  void Attacked() override;
  engine::Vector2 GetEjectPoint(const std::string& key) override;
  std::optional<engine::Vector2> GetTargetPos() override;
  LevelEntity* GetTarget() override;

 private:
  void ProcessActive(float dt);
  void ProcessOutro(float dt);
  bool PastSafetyLimits() const;
  bool Visible(LevelEntity* entity, bool ignoreCamo) const;
  bool MovingAway(LevelEntity* entity) const;
  bool BehavioursAllowHit(LevelEntity* entity);
  void Move(float dt);

  float timeAlive_ = 0.0f;
  std::vector<LevelEntity*> hitBuffer_;
  std::vector<LevelEntity*> preHitBuffer_;
  // The model that made each of `behaviours`.
  std::vector<const IBehaviourModel*> behaviourModels_;
  // Only inside Init: the behaviours (and their models) a pooled projectile brought back.
  std::vector<std::unique_ptr<MBBehaviour>> spare_;
  std::vector<const IBehaviourModel*> spareModels_;

  friend class ProjectilePool;
};

}  // namespace Quorbit
