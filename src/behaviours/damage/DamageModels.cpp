// The asset form of the damage models: one field table each. Damage types are stored as their
// numbers (NORMAL 0 to COLD 4).
#include "src/behaviours/ModelFields.h"
#include "src/behaviours/damage/DamageBehaviours.h"

namespace Quorbit {

namespace {
// One more than the highest damage type number, 4, and passed with every damageType field below.
// FilterModels.cpp keeps its own constant of the same value, so a new damage type means raising
// both.
constexpr std::int32_t DAMAGE_TYPES = 5;
}

void RegisterDamageModels() {
  using M1 = DamagePombleOnHitModel;
  ModelFields<M1>("DamagePombleOnHitModel")
      .Int("damage", &M1::damage)
      .Int("extraCeramicDamage", &M1::extraCeramicDamage)
      .Bool("stopRegrow", &M1::stopRegrow)
      .String("from", &M1::from)
      .Enum("damageType", &M1::damageType, DAMAGE_TYPES)
      .Bool("instaKill", &M1::instaKill)
      .Register();
  using M2 = DamageAoeOnHitModel;
  ModelFields<M2>("DamageAoeOnHitModel")
      .Float("radius", &M2::radius)
      .Int("damage", &M2::damage)
      .Bool("stopRegrow", &M2::stopRegrow)
      .String("from", &M2::from)
      .Enum("damageType", &M2::damageType, DAMAGE_TYPES)
      .Register();
  using M3 = DamageAoeOnSpawnModel;
  ModelFields<M3>("DamageAoeOnSpawnModel")
      .Float("radius", &M3::radius)
      .Int("damage", &M3::damage)
      .Bool("stopRegrow", &M3::stopRegrow)
      .String("from", &M3::from)
      .Int("extraCeramicDamage", &M3::extraCeramicDamage)
      .Enum("damageType", &M3::damageType, DAMAGE_TYPES)
      .Register();
  using M4 = DamageAoeOnExpireModel;
  ModelFields<M4>("DamageAoeOnExpireModel")
      .Float("radius", &M4::radius)
      .Int("damage", &M4::damage)
      .Bool("stopRegrow", &M4::stopRegrow)
      .Int("extraCeramicDamage", &M4::extraCeramicDamage)
      .String("from", &M4::from)
      .Enum("damageType", &M4::damageType, DAMAGE_TYPES)
      .Register();
  ModelFields<VineAttackOverTimeModel>("VineAttackOverTimeModel")
      .Float("vineTimer", &VineAttackOverTimeModel::vineTimer)
      .String("from", &VineAttackOverTimeModel::from)
      .Register();
  using M5 = LightningOnHitModel;
  // lightningCount is the number of chains, not their length: a chain may leap once per hit the
  // projectile has made so far, so with a count of 2 the third hit makes up to 6 leaps. maxRadius
  // is measured from the last link, not from the struck entity.
  ModelFields<M5>("LightningOnHitModel")
      .Int("lightningCount", &M5::lightningCount)
      .Float("maxRadius", &M5::maxRadius)
      .Int("damage", &M5::damage)
      .String("from", &M5::from)
      .Enum("damageType", &M5::damageType, DAMAGE_TYPES)
      .Register();
  // The radius stays at startingRadius through the delay, then grows linearly: from 10 to 50 with
  // a delay of 0.5 and a duration of 2, it is 30 at 1.5 seconds. endingRadius also sizes the
  // single target search made on firing.
  ModelFields<ShockwaveModel>("ShockwaveModel")
      .Float("startingRadius", &ShockwaveModel::startingRadius)
      .Float("endingRadius", &ShockwaveModel::endingRadius)
      .Float("startingDelay", &ShockwaveModel::startingDelay)
      .Float("duration", &ShockwaveModel::duration)
      .Register();
  using M6 = ShockwaveDamageModel;
  // The damage ramp runs on its own startingDelay and duration, not on those of ShockwaveModel, so
  // an asset must give both records the same times if the damage is to follow the ring.
  ModelFields<M6>("ShockwaveDamageModel")
      .Enum("damageType", &M6::damageType, DAMAGE_TYPES)
      .Int("startingDamage", &M6::startingDamage)
      .Int("endingDamage", &M6::endingDamage)
      .Bool("stopRegrow", &M6::stopRegrow)
      .Float("startingDelay", &M6::startingDelay)
      .Float("duration", &M6::duration)
      .String("from", &M6::from)
      .Register();
}

}  // namespace Quorbit
