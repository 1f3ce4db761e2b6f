#pragma once
// The status behaviours that hold a pomble still: freeze, glue and stun, on the struck pomble, on
// an area when hit, fired or expired, a freeze that hops from pomble to pomble, and a knockdown
// that pushes back and stuns every pomble level with the projectile.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/behaviours/status/StatusBehaviour.h"
#include "src/level/Debuff.h"
#include "src/model/DamageType.h"

namespace Quorbit {

class FreezePombleOnHitModel;
class FreezePombleOnHit : public StatusBehaviour<FreezePombleOnHitModel> {
 public:
  // Refuses an already frozen pomble when the model says so: the projectile flies through it.
  bool CanHitEntity(LevelEntity* target) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class FreezePombleOnHitModel : public BehaviourModel<FreezePombleOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t freezeDuration = 0;
  bool isV2 = false;
  FreezeInfo info;  // not read
  bool ignoreFrozenRederer = false;
};

// Freezes the pombles around the projectile, not the struck one.
class FreezeAoeOnHitModel;
class FreezeAoeOnHit : public StatusBehaviour<FreezeAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class FreezeAoeOnHitModel : public BehaviourModel<FreezeAoeOnHit> {
 public:
  float radius = 0.0f;
  DamageType damageType = DamageType::NORMAL;
  std::int32_t freezeDuration = 0;
  bool isV2 = false;
  FreezeInfo info;  // not read
};

class FreezeAoeOnSpawnModel;
class FreezeAoeOnSpawn : public StatusBehaviour<FreezeAoeOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class FreezeAoeOnSpawnModel : public BehaviourModel<FreezeAoeOnSpawn> {
 public:
  float radius = 0.0f;
  DamageType damageType = DamageType::NORMAL;
  std::int32_t freezeDuration = 0;
  bool isV2 = false;
  FreezeInfo info;  // not read
};

// Hops from pomble to pomble every spreadDelay seconds, hitting each through the projectile's own
// hit (so its other behaviours act on it), and expires the projectile when no unfrozen pomble is
// within reach of the last point. The projectile itself stays where it is.
class FreezeSpreadOnHitModel;
class FreezeSpreadOnHit : public StatusBehaviour<FreezeSpreadOnHitModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  engine::Vector2 currentPosition;
  float currentDelay = 0.0f;

 private:
  std::vector<LevelEntity*> area_;
  std::vector<std::pair<double, LevelEntity*>> shuffled_;
};
class FreezeSpreadOnHitModel : public BehaviourModel<FreezeSpreadOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t spreadDistance = 0;
  float spreadDelay = 0.0f;
};

// Glues the struck pomble whatever it is immune to.
class GluePombleOnHitModel;
class GluePombleOnHit : public StatusBehaviour<GluePombleOnHitModel> {
 public:
  // Refuses a pomble whose glue this one would not replace, when the model says so.
  bool CanHitEntity(LevelEntity* target) override;
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class GluePombleOnHitModel : public BehaviourModel<GluePombleOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;  // not read
  std::int32_t glueDuration = 0;
  bool isV2 = false;
  bool ignoreGluedRederer = false;
  GlueInfo info;  // not read
};

class GlueAoeOnHitModel;
class GlueAoeOnHit : public StatusBehaviour<GlueAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class GlueAoeOnHitModel : public BehaviourModel<GlueAoeOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t glueDuration = 0;
  bool isV2 = false;
  GlueInfo info;  // not read
  float radius = 0.0f;
};

class StunOnHitModel;
class StunOnHit : public StatusBehaviour<StunOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class StunOnHitModel : public BehaviourModel<StunOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t stunDuration = 0;
  StunInfo info;  // not read
};

// The three area stuns share one model shape.
struct StunAreaFields {
  float radius = 0.0f;
  DamageType damageType = DamageType::NORMAL;
  std::int32_t stunDuration = 0;
  StunInfo info;  // not read
};

class StunAoeOnHitModel;
class StunAoeOnHit : public StatusBehaviour<StunAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class StunAoeOnHitModel : public BehaviourModel<StunAoeOnHit>, public StunAreaFields {};

// Stuns pombles that are not targetable too.
class StunAoeOnSpawnModel;
class StunAoeOnSpawn : public StatusBehaviour<StunAoeOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class StunAoeOnSpawnModel : public BehaviourModel<StunAoeOnSpawn>, public StunAreaFields {};

class StunAoeOnExpireModel;
class StunAoeOnExpire : public StatusBehaviour<StunAoeOnExpireModel> {
 public:
  void Expire() override;

 private:
  std::vector<LevelEntity*> targets_;
};
class StunAoeOnExpireModel : public BehaviourModel<StunAoeOnExpire>, public StunAreaFields {};

// Pushes back and stuns every active, visible pomble whose height is within triggerDistance of the
// projectile's, wherever it is across.
class KnockdownRedererOnSpawnModel;
class KnockdownRedererOnSpawn : public StatusBehaviour<KnockdownRedererOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
};
class KnockdownRedererOnSpawnModel : public BehaviourModel<KnockdownRedererOnSpawn> {
 public:
  float triggerDistance = 0.0f;
  float knockbackDistance = 0.0f;
  std::int32_t stunDuration = 0;
  StunInfo info;  // not read
};

}  // namespace Quorbit
