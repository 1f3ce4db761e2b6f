// Damage over time, repeated damage and damage buffs: which targets each member picks and the
// record it builds for each of them.
#include "src/behaviours/status/DamageStatusBehaviours.h"

#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/Pomble.h"
#include "src/level/RTDInfo.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {
using namespace StatusTests;

// The three damage-over-time models name their fields alike.
template <class M>
DotInfo NewDot(const M& m) {
  DotInfo info;
  info.damage = m.dotDamage;
  info.damageType = m.dotDamageType;
  info.duration = m.dotDuration;
  info.popEffectPrefab = m.dotPopEffectPrefab;
  info.from = m.dotFrom;
  info.stopRegrow = m.dotStopRegrow;
  info.extraCeramicDamage = m.dotExtraCeramicDamage;
  return info;
}

// currentDuration stays 0: the target starts its tick timer when it takes the record.
template <class M>
RTDInfo NewRTD(const M& m) {
  RTDInfo info;
  info.from = m.from;
  info.damage = m.damage;
  info.stopRegrow = m.stopRegrow;
  info.extraCeramicDamage = m.extraCeramicDamage;
  info.damageType = m.damageType;
  info.popEffectPrefab = m.popEffectPrefab;
  info.tickAmount = m.tickAmount;
  info.tickDuration = m.tickDuration;
  return info;
}

// Only the amount and the length come from the template; the source name stays empty.
DamageBuffInfo NewDamageBuff(const DamageBuffInfo& templateInfo) {
  // Building the record field by field means that a field added to DamageBuffInfo does not reach
  // the target until it is copied here too.
  DamageBuffInfo info;
  info.extraDamage = templateInfo.extraDamage;
  info.duration = templateInfo.duration;
  return info;
}
}  // namespace

void DotPombleOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  // A movement-only hit hands nothing over, and a hit without an entity leaves nothing to
  // dereference in the test below.
  if (model == nullptr || movementOnly || target == nullptr) return;
  // The last argument is null because the target is itself the struck entity and must not be left
  // out as such. POMBLE is not among the flags, so an obstacle can take the record; ApplyDot
  // belongs to LevelEntity and needs no cast.
  if (!PassesStatusTests(*level, *entity, *target, ACTIVE | TARGETABLE | VISIBLE | NOT_IMMUNE, model->dotDamageType,
                         nullptr)) {
    return;
  }
  target->ApplyDot(NewDot(*model));
}

void DotAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  // A null target is allowed here: the area then centres on the projectile and nothing is left out
  // as struck.
  if (model == nullptr || movementOnly) return;
  // The area is centred on the struck entity, yet NOT_STRUCK keeps that entity from getting a
  // record. NewDot runs inside the lambda, so a separate record is built per target.
  ForEachInArea(*level, *entity, targets_, StruckOrProjectilePosition(*entity, target), model->radius,
                NOT_STRUCK | TARGETABLE | VISIBLE | NOT_IMMUNE, model->dotDamageType, target,
                [this](LevelEntity& t) { t.ApplyDot(NewDot(*model)); });
}

void DotAoeOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  // The centre is the aimed-at point passed to Fire, not the projectile's own position. Nothing
  // has been struck yet, hence the null and no NOT_STRUCK flag.
  ForEachInArea(*level, *entity, targets_, targetPos, model->radius, TARGETABLE | VISIBLE | NOT_IMMUNE,
                model->damageType, nullptr, [this](LevelEntity& t) { t.ApplyDot(NewDot(*model)); });
}

void RTDOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  // Immunity is left out of these flags and tested on its own below. Put in with them, an immune
  // target could not be told from an inactive or invisible one, and the sound would have no
  // condition of its own.
  if (!PassesStatusTests(*level, *entity, *target, ACTIVE | TARGETABLE | VISIBLE, model->damageType, nullptr)) return;
  if (!TargetRules::NotImmune(*target, model->damageType)) {
    Sound::PlayImmuneSound(model->damageType);
    return;
  }
  target->ApplyRTD(NewRTD(*model));
}

void RTDAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // Immunity fails silently here, unlike in RTDOnHit, because it is one of the flags.
  ForEachInArea(*level, *entity, targets_, StruckOrProjectilePosition(*entity, target), model->radius,
                NOT_STRUCK | ACTIVE | TARGETABLE | VISIBLE | NOT_IMMUNE, model->damageType, target,
                [this](LevelEntity& t) { t.ApplyRTD(NewRTD(*model)); });
}

void RTDAoeOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  ForEachInArea(*level, *entity, targets_, targetPos, model->radius, ACTIVE | TARGETABLE | VISIBLE | NOT_IMMUNE,
                model->damageType, nullptr, [this](LevelEntity& t) { t.ApplyRTD(NewRTD(*model)); });
}

void DamageBuffOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  // The POMBLE flag must stay: the static_cast below is unchecked and relies on it. TARGETABLE is
  // not asked for, so a pomble that cannot be targeted still takes the buff.
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | ACTIVE | VISIBLE, model->damageType, nullptr)) return;
  static_cast<Pomble&>(*target).ApplyDamageBuff(NewDamageBuff(model->info));
}

void DamageBuffAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // The struck pomble gets no buff from this member, only its neighbours do. The cast in the
  // lambda again depends on POMBLE.
  ForEachInArea(*level, *entity, targets_, StruckOrProjectilePosition(*entity, target), model->radius,
                POMBLE | NOT_STRUCK | VISIBLE, model->damageType, target,
                [this](LevelEntity& t) { static_cast<Pomble&>(t).ApplyDamageBuff(NewDamageBuff(model->info)); });
}

}  // namespace Quorbit
