#pragma once
// Base of every projectile behaviour: sixteen hooks the projectile calls at fixed points of its
// life, in the order of its loadout's models. Every hook but Init has a neutral answer, so a
// behaviour overrides only what it reacts to. A behaviour keeps whatever it needs (its level,
// entity, model, timers) in fields of its own; the base has none.
//
// Hooks may be re-entered through the projectile: a behaviour that reports a hit from its
// Process runs every behaviour's CheckHitType and OnHitEntity, its own included.
#include <optional>

#include "engine/math/Vector2.h"

namespace Quorbit {

class Entity;
class IBehaviourModel;
class Level;
class LevelEntity;

class MBBehaviour {
 public:
  virtual ~MBBehaviour() = default;

  // Called once, right after creation and before the projectile copies its loadout's values.
  // The model is the record that created the behaviour; it outlives the behaviour.
  virtual void Init(Level* level, Entity* entity, const IBehaviourModel* model) = 0;
  virtual std::optional<engine::Vector2> GetNewTargetPos() { return std::nullopt; }
  virtual LevelEntity* GetNewTarget() { return nullptr; }
  virtual void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) {
    (void)direction;
    (void)targetPos;
    (void)targetPomble;
  }
  virtual void Process(float deltaTime) { (void)deltaTime; }
  // False makes the hit movement only, for every behaviour.
  virtual bool CheckHitType(LevelEntity* entity) {
    (void)entity;
    return true;
  }
  // False refuses the entity; the behaviours after this one are not asked.
  virtual bool CanHitEntity(LevelEntity* entity) {
    (void)entity;
    return true;
  }
  // The entity may be none when a behaviour reports a hit on an empty target point.
  virtual void OnHitEntity(LevelEntity* entity, bool movementOnly) {
    (void)entity;
    (void)movementOnly;
  }
  virtual bool CanHitWall(engine::Vector2 wallNormal) {
    (void)wallNormal;
    return true;
  }
  virtual void OnHitWall(engine::Vector2 wallNormal) { (void)wallNormal; }
  virtual void OnDamagedEntity(LevelEntity* entity) { (void)entity; }
  virtual void OnDestroyedEntity(LevelEntity* entity) { (void)entity; }
  virtual bool OverridePopEffect() { return false; }
  virtual void OnLeave() {}
  // Once, when the projectile stops being active, before its "Leave" trigger.
  virtual void Expire() {}
  // Once, when the projectile's outro has run out, before its view is destroyed.
  virtual void Deleted() {}
};

}  // namespace Quorbit
