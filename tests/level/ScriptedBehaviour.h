/*
 * A test fills in the fields of a model, puts that model in a projectile's loadout, and each hook
 * of the behaviour reads the model for its answer or side effect. Init has to run first, because
 * every other hook reaches the model through the pointer it stores. Hooks log themselves before
 * they act, so whatever an action triggers appears after its cause. The log is one list for the
 * whole process and outlives a test, so tests clear it before the part they check.
 */
#pragma once
// A behaviour whose answers come from its model and which writes every hook it receives to a
// shared log as "<tag>:<hook>", so tests can see order, combination and re-entry.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/level/BehaviourModel.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/MBBehaviour.h"

namespace Quorbit::leveltest {

// Being inline, the function shares one static list among all the test sources that include it.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

class ScriptedBehaviour;

class ScriptedModel : public BehaviourModel<ScriptedBehaviour> {
 public:
  std::string tag = "A";
  bool refuseEntities = false;      // CanHitEntity
  bool refuseWalls = false;         // CanHitWall
  bool movementOnly = false;        // CheckHitType
  bool expireInProcess = false;
  bool expireOnHit = false;
  bool clearShotsInProcess = false;  // the level expires every live projectile, this one included
  bool expireAgainInExpire = false;
  std::optional<engine::Vector2> targetPos;  // GetNewTargetPos
  // Not owned: the entity must stay alive until the projectile has been fired.
  LevelEntity* target = nullptr;             // GetNewTarget
  // A zero vector means no change, so this field cannot be used to stop a projectile.
  engine::Vector2 setVelocityOnFire;         // non-zero: Fire replaces the velocity
  std::shared_ptr<const ProjectileLoadout> spawn;  // fired from every hit
};

class ScriptedBehaviour : public MBBehaviour {
 public:
  // The model is kept as a plain pointer and must outlive the behaviour. It is set before the
  // first Note, which reads the tag from it.
  void Init(Level* level_, Entity* entity_, const IBehaviourModel* model_) override {
    level = level_;
    entity = entity_;
    model = ModelAs<ScriptedModel>(model_);
    // The projectile copies its loadout only after this: the radius is still the default here.
    Note("Init r=" + std::to_string(static_cast<int>(entity->Radius())));
  }
  std::optional<engine::Vector2> GetNewTargetPos() override {
    Note("GetNewTargetPos");
    return model->targetPos;
  }
  LevelEntity* GetNewTarget() override {
    Note("GetNewTarget");
    return model->target;
  }
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override {
    Note("Fire " + Text(direction) + " " + Text(targetPos) + (targetPomble ? " target" : " none"));
    if (model->setVelocityOnFire.x != 0.0f || model->setVelocityOnFire.y != 0.0f) {
      entity->SetVelocity(model->setVelocityOnFire);
    }
  }
  void Process(float) override {
    Note("Process");
    if (model->expireInProcess) entity->Expire();
    if (model->clearShotsInProcess) level->ClearShots();
  }
  bool CheckHitType(LevelEntity*) override {
    Note("CheckHitType");
    return !model->movementOnly;
  }
  bool CanHitEntity(LevelEntity*) override {
    Note("CanHitEntity");
    return !model->refuseEntities;
  }
  // Movement-only hits spawn too. With expireOnHit also set, the expiry runs first and the child
  // is still created, with the expired projectile passed as its parent.
  void OnHitEntity(LevelEntity* e, bool movementOnly) override {
    Note(std::string("OnHitEntity ") + (e ? std::to_string(e->ID()) : "none") + (movementOnly ? " move" : " hit"));
    if (model->expireOnHit) entity->Expire();
    if (model->spawn) {
      const engine::Vector2 at = entity->Position();
      Projectile* child = level->CreateProjectile(model->spawn, engine::Vector3(at.x, at.y, 0.0f), entity, 1);
      if (child != nullptr) child->Fire(engine::Vector2(0.0f, -10.0f), at, nullptr);
    }
  }
  bool CanHitWall(engine::Vector2) override {
    Note("CanHitWall");
    return !model->refuseWalls;
  }
  void OnHitWall(engine::Vector2 normal) override { Note("OnHitWall " + Text(normal)); }
  void OnDamagedEntity(LevelEntity*) override { Note("OnDamagedEntity"); }
  void OnDestroyedEntity(LevelEntity*) override { Note("OnDestroyedEntity"); }
  void Expire() override {
    Note("Expire");
    // This re-enters the projectile's own expiry, and ends only because a second Expire there
    // calls no hooks.
    if (model->expireAgainInExpire) entity->Expire();
  }
  void Deleted() override { Note("Deleted"); }

  // The casts drop the fraction, so (0.9,-1.7) reads as (0,-1); expected texts need whole-number
  // vectors.
  static std::string Text(engine::Vector2 v) {
    return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ")";
  }

  Level* level = nullptr;
  Entity* entity = nullptr;
  const ScriptedModel* model = nullptr;

 private:
  void Note(const std::string& hook) { HookLog().push_back(model->tag + ":" + hook); }
};

}  // namespace Quorbit::leveltest
