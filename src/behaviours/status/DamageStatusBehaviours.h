#pragma once
// The status behaviours that make targets take damage later or take more: damage over time (the
// target hurts itself at each round end), repeated damage (every tickDuration seconds,
// tickAmount times) and a damage buff (extra damage on every hit taken). Damage over time and
// repeated damage reach any board entity, obstacles included; the buff only pombles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/behaviours/status/StatusBehaviour.h"
#include "src/level/Debuff.h"
#include "src/model/DamageType.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class DotPombleOnHitModel;
class DotPombleOnHit : public StatusBehaviour<DotPombleOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class DotPombleOnHitModel : public BehaviourModel<DotPombleOnHit> {
 public:
  std::int32_t dotDuration = 0;
  std::string dotFrom;
  std::int32_t dotDamage = 0;
  std::int32_t dotExtraCeramicDamage = 0;
  DamageType dotDamageType = DamageType::NORMAL;
  ObjectTemplate dotPopEffectPrefab;
  bool dotStopRegrow = false;
  std::string dotPopEffectPrefabAddress;  // the asset form of dotPopEffectPrefab
};

class DotAoeOnHitModel;
class DotAoeOnHit : public StatusBehaviour<DotAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class DotAoeOnHitModel : public BehaviourModel<DotAoeOnHit> {
 public:
  std::int32_t dotDuration = 0;
  std::string dotFrom;
  std::int32_t dotDamage = 0;
  std::int32_t dotExtraCeramicDamage = 0;
  DamageType dotDamageType = DamageType::NORMAL;
  ObjectTemplate dotPopEffectPrefab;
  bool dotStopRegrow = false;
  DotInfo info;  // not read
  float radius = 0.0f;
  std::string dotPopEffectPrefabAddress;
  std::string infoPopEffectPrefabAddress;  // the asset form of info.popEffectPrefab
};

// Tests immunity with damageType; the record it hands over carries dotDamageType.
class DotAoeOnSpawnModel;
class DotAoeOnSpawn : public StatusBehaviour<DotAoeOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class DotAoeOnSpawnModel : public BehaviourModel<DotAoeOnSpawn> {
 public:
  DamageType damageType = DamageType::NORMAL;
  std::int32_t dotDuration = 0;
  std::string dotFrom;
  std::int32_t dotDamage = 0;
  std::int32_t dotExtraCeramicDamage = 0;
  DamageType dotDamageType = DamageType::NORMAL;
  ObjectTemplate dotPopEffectPrefab;
  bool dotStopRegrow = false;
  DotInfo info;  // not read
  float radius = 0.0f;
  std::string dotPopEffectPrefabAddress;
  std::string infoPopEffectPrefabAddress;
};

// The only status member that plays the immune sound.
class RTDOnHitModel;
class RTDOnHit : public StatusBehaviour<RTDOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class RTDOnHitModel : public BehaviourModel<RTDOnHit> {
 public:
  std::string from;
  std::int32_t damage = 0;
  bool stopRegrow = false;
  std::int32_t extraCeramicDamage = 0;
  DamageType damageType = DamageType::NORMAL;
  ObjectTemplate popEffectPrefab;
  float tickDuration = 0.0f;
  std::int32_t tickAmount = 0;
  std::string popEffectPrefabAddress;
};

// The two area members share one model shape.
struct RTDAreaFields {
  std::string from;
  std::int32_t damage = 0;
  float radius = 0.0f;
  bool stopRegrow = false;
  std::int32_t extraCeramicDamage = 0;
  DamageType damageType = DamageType::NORMAL;
  ObjectTemplate popEffectPrefab;
  float tickDuration = 0.0f;
  std::int32_t tickAmount = 0;
  std::string popEffectPrefabAddress;
};

class RTDAoeOnHitModel;
class RTDAoeOnHit : public StatusBehaviour<RTDAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class RTDAoeOnHitModel : public BehaviourModel<RTDAoeOnHit>, public RTDAreaFields {};

class RTDAoeOnSpawnModel;
class RTDAoeOnSpawn : public StatusBehaviour<RTDAoeOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class RTDAoeOnSpawnModel : public BehaviourModel<RTDAoeOnSpawn>, public RTDAreaFields {};

// The buff goes on whatever the pomble is immune to; info is the template of the record.
class DamageBuffOnHitModel;
class DamageBuffOnHit : public StatusBehaviour<DamageBuffOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class DamageBuffOnHitModel : public BehaviourModel<DamageBuffOnHit> {
 public:
  DamageType damageType = DamageType::NORMAL;  // not read
  DamageBuffInfo info;
};

class DamageBuffAoeOnHitModel;
class DamageBuffAoeOnHit : public StatusBehaviour<DamageBuffAoeOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;

 private:
  std::vector<LevelEntity*> targets_;
};
class DamageBuffAoeOnHitModel : public BehaviourModel<DamageBuffAoeOnHit> {
 public:
  float radius = 0.0f;
  DamageType damageType = DamageType::NORMAL;  // not read
  DamageBuffInfo info;
};

}  // namespace Quorbit
