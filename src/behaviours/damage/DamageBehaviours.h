#pragma once
// The ways a projectile hurts what it meets: the struck target, a circle when fired, hit or
// expired, one random target at intervals, chains of lightning leaping from the struck target,
// and a shockwave ring that hits each target as it reaches it. All damage goes through the
// target's Damage and is reported to the projectile (TargetRules::DealDamage), so behaviours that
// react to damage or pops hear of it. A model record of another class leaves a behaviour inert.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"
#include "src/model/DamageType.h"

namespace Quorbit {

// Holds what every damage behaviour keeps: its projectile, its level and its own model.
template <class M>
class DamageBehaviour : public MBBehaviour {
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

class DamagePombleOnHitModel;
class DamagePombleOnHit : public DamageBehaviour<DamagePombleOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  void ShowImmunity(LevelEntity& target);
};
class DamagePombleOnHitModel : public BehaviourModel<DamagePombleOnHit> {
 public:
  std::int32_t damage = 0;
  std::int32_t extraCeramicDamage = 0;
  bool stopRegrow = false;
  std::string from;
  DamageType damageType = DamageType::NORMAL;
  bool instaKill = false;
};

class DamageAoeOnHitModel;
class DamageAoeOnHit : public DamageBehaviour<DamageAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class DamageAoeOnHitModel : public BehaviourModel<DamageAoeOnHit> {
 public:
  float radius = 0.0f;
  std::int32_t damage = 0;
  bool stopRegrow = false;
  std::string from;
  DamageType damageType = DamageType::NORMAL;
};

class DamageAoeOnSpawnModel;
class DamageAoeOnSpawn : public DamageBehaviour<DamageAoeOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
};
class DamageAoeOnSpawnModel : public BehaviourModel<DamageAoeOnSpawn> {
 public:
  float radius = 0.0f;
  std::int32_t damage = 0;
  bool stopRegrow = false;
  std::string from;
  std::int32_t extraCeramicDamage = 0;
  DamageType damageType = DamageType::NORMAL;
};

class DamageAoeOnExpireModel;
class DamageAoeOnExpire : public DamageBehaviour<DamageAoeOnExpireModel> {
 public:
  void Expire() override;
};
class DamageAoeOnExpireModel : public BehaviourModel<DamageAoeOnExpire> {
 public:
  float radius = 0.0f;
  std::int32_t damage = 0;
  bool stopRegrow = false;
  std::int32_t extraCeramicDamage = 0;
  std::string from;
  DamageType damageType = DamageType::NORMAL;
};

class VineAttackOverTimeModel;
class VineAttackOverTime : public DamageBehaviour<VineAttackOverTimeModel> {
 public:
  static constexpr std::int32_t VINE_DAMAGE = 999;
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  float vineTimer = 0.0f;

 private:
  std::vector<LevelEntity*> candidates_;
};
class VineAttackOverTimeModel : public BehaviourModel<VineAttackOverTime> {
 public:
  float vineTimer = 0.0f;
  std::string from;
};

class LightningOnHitModel;
class LightningOnHit : public DamageBehaviour<LightningOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  // A random targetable, visible entity within reach of the point that is not in the chain yet.
  LevelEntity* GetNextTarget(engine::Vector2 point, const std::vector<LevelEntity*>& ignoreList);
  // Draws one leap; started and not awaited. A failure ends only the drawing.
  void DrawLine(engine::Vector2 targetPosition, engine::Vector2 prevPosition);
  std::int32_t currentHitCount = 0;

 private:
  std::vector<LevelEntity*> chain_;
  std::vector<LevelEntity*> candidates_;
};
class LightningOnHitModel : public BehaviourModel<LightningOnHit> {
 public:
  std::int32_t lightningCount = 0;
  float maxRadius = 0.0f;
  std::int32_t damage = 0;
  std::string from;
  DamageType damageType = DamageType::NORMAL;
};

class ShockwaveModel;
// Hits whatever a growing ring around the projectile reaches, nearest first, as full projectile
// hits; expires when everything in reach has been hit or its time is over.
class Shockwave : public DamageBehaviour<ShockwaveModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  float currentDuration = 0.0f;
  std::vector<LevelEntity*> affectedEntities;
  std::int32_t searchIndex = 0;
};
class ShockwaveModel : public BehaviourModel<Shockwave> {
 public:
  float startingRadius = 0.0f;
  float endingRadius = 0.0f;
  float startingDelay = 0.0f;
  float duration = 0.0f;
};

class ShockwaveDamageModel;
// The damage of a shockwave's hits, ramping with its own clock.
class ShockwaveDamage : public DamageBehaviour<ShockwaveDamageModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  float currentDuration = 0.0f;
  std::int32_t currentDamage = 0;
};
class ShockwaveDamageModel : public BehaviourModel<ShockwaveDamage> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t startingDamage = 0;
  std::int32_t endingDamage = 0;
  bool stopRegrow = false;
  float startingDelay = 0.0f;
  float duration = 0.0f;
  std::string from;
};

// Adds every damage model to the closed model registry.
void RegisterDamageModels();

}  // namespace Quorbit
