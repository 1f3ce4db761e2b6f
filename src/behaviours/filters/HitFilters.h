#pragma once
// Hit filters decide which contacts count. Through CanHitEntity one refusal means the contact is
// no hit at all (no hit, no pierce spent, no near-hit announcement, and the behaviours after the
// refusing one are not asked); through CheckHitType one false answer makes the hit movement only
// (bounces and steering still react, damage and status ignore it, no pierce is spent). Despite
// the names they apply to every entity a projectile meets, obstacles included.
//
// CanHitEntity is also asked of the near-hit candidates, which the projectile takes from the same
// walk of the grid as its hit candidates, before it asks of those: so no filter moves an entity,
// changes its size or whether it collides. State is per flight: Fire resets it.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"
#include "src/model/DamageType.h"

namespace Quorbit {

// Holds what every filter keeps: its projectile and its own model.
template <class M>
class HitFilter : public MBBehaviour {
 public:
  void Init(Level*, Entity* projectile, const IBehaviourModel* record) override {
    entity = projectile;
    model = ModelAs<M>(record);
  }

 protected:
  Entity* entity = nullptr;
  const M* model = nullptr;
};

// Whether the direction of the projectile's velocity lies within half of `angle` degrees of the
// reference direction (the edge counts; directions either side of 0/360 are near). A zero vector
// has no direction and never passes.
bool WithinCone(engine::Vector2 reference, engine::Vector2 velocity, float angle);

class DelayBetweenHitsModel;
// After a damaging hit, no further hit until the delay has run out; optionally every entity
// reached in the same sub-step as the first still counts.
class DelayBetweenHits : public HitFilter<DelayBetweenHitsModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool CanHitEntity(LevelEntity* target) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  float currentDelay = 0.0f;
  bool hitPombleThisFrame = false;
};
class DelayBetweenHitsModel : public BehaviourModel<DelayBetweenHits> {
 public:
  float delay = 0.0f;
  bool hitMultipleAtOnce = false;
};

class IgnoreHitBeforeSecondsModel;
// Every hit within the delay of the previous hit (of any kind) is movement only.
class IgnoreHitBeforeSeconds : public HitFilter<IgnoreHitBeforeSecondsModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool CheckHitType(LevelEntity* target) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  float currentDelay = 0.0f;
};
class IgnoreHitBeforeSecondsModel : public BehaviourModel<IgnoreHitBeforeSeconds> {
 public:
  float delay = 0.0f;
};

class IgnoreHitRedererModel;
// Each entity is let through once, then refused until it has gone unasked for longer than the
// delay: a projectile resting on a pomble hits it once.
class IgnoreHitRederer : public HitFilter<IgnoreHitRedererModel> {
 public:
  struct HitPomble {
    std::int32_t id = 0;
    float delay = 0.0f;  // seconds left
  };

  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool CanHitEntity(LevelEntity* target) override;
  std::vector<HitPomble> hitRederer;
};
class IgnoreHitRedererModel : public BehaviourModel<IgnoreHitRederer> {
 public:
  float delay = 0.0f;
};

class IgnorePombleByDamageTypeModel;
// Refuses the kinds immune to the damage type, so they are neither hit nor announced.
class IgnorePombleByDamageType : public HitFilter<IgnorePombleByDamageTypeModel> {
 public:
  bool CanHitEntity(LevelEntity* target) override;
};
class IgnorePombleByDamageTypeModel : public BehaviourModel<IgnorePombleByDamageType> {
 public:
  DamageType damageType = DamageType::NORMAL;
};

class FilterRedererWithinAngleModel;
// Only entities inside the cone ahead of the flight direction can be hit.
class FilterRedererWithinAngle : public HitFilter<FilterRedererWithinAngleModel> {
 public:
  bool CanHitEntity(LevelEntity* target) override;
};
class FilterRedererWithinAngleModel : public BehaviourModel<FilterRedererWithinAngle> {
 public:
  float angle = 0.0f;  // degrees, the full width of the cone
};

class FilterRedererWithinFacingAngleModel;
// Hits damage only while the projectile flies within half the angle of straight down.
class FilterRedererWithinFacingAngle : public HitFilter<FilterRedererWithinFacingAngleModel> {
 public:
  bool CheckHitType(LevelEntity* target) override;
};
class FilterRedererWithinFacingAngleModel : public BehaviourModel<FilterRedererWithinFacingAngle> {
 public:
  float angle = 0.0f;  // degrees, the full width of the cone
};

// Adds every hit filter model to the closed model registry.
void RegisterFilterModels();

}  // namespace Quorbit
