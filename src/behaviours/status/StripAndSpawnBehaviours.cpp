// Camouflage and shield removal, and the projectile emitters: which pombles each member picks.
#include "src/behaviours/status/StripAndSpawnBehaviours.h"

#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"

namespace Quorbit {

namespace {
using namespace StatusTests;

// Every test set here includes POMBLE, which guarantees the cast.
Pomble& AsPomble(LevelEntity& target) { return static_cast<Pomble&>(target); }

// The record's own roundDuration stays 0: the model's roundDuration is the record's duration.
SpawnProjectileInfo NewSpawnProjectile(const ProjectileSpawnFields& m) {
  SpawnProjectileInfo info;
  info.duration = m.roundDuration;
  info.numberOfProjectiles = m.numberOfProjectiles;
  info.angle = m.angle;
  info.angleOffset = m.angleOffset;
  // The from field keeps its default, and the model's damageType is not copied: it only helps to
  // choose targets.
  info.projectileLoadout = m.projectileLoadout;
  return info;
}
}  // namespace

void StripCamoOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  // The null test has to come before the target is dereferenced for the status tests.
  if (model == nullptr || movementOnly || target == nullptr) return;
  // The struck entity is itself the one to change, so NOT_STRUCK is left out and no struck entity
  // is passed.
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | ACTIVE | TARGETABLE | VISIBLE | NOT_IMMUNE,
                         model->damageType, nullptr)) {
    return;
  }
  AsPomble(*target).StripCamo();
}

void StripCamoAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  // A null target is let through, unlike in StripCamoOnHit: the search centres on the projectile,
  // and target only names the pomble to leave out.
  if (model == nullptr || movementOnly) return;
  // This model carries no damage type, and the set has no NOT_IMMUNE, so NORMAL merely fills the
  // parameter.
  ForEachInArea(*level, *entity, targets_, entity->Position(), model->radius, POMBLE | NOT_STRUCK | VISIBLE,
                DamageType::NORMAL, target, [](LevelEntity& t) { AsPomble(t).StripCamo(); });
}

void StripCamoAoeOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  // The area lies around the aimed position, not the projectile, and nothing has been struck yet
  // that could be left out.
  ForEachInArea(*level, *entity, targets_, targetPos, model->radius, POMBLE | TARGETABLE | VISIBLE, DamageType::NORMAL,
                nullptr, [](LevelEntity& t) { AsPomble(t).StripCamo(); });
}

void StripShieldOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  // TARGETABLE is absent here, unlike in StripCamoOnHit, so a pomble that fails only that test
  // still loses its shield.
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | ACTIVE | VISIBLE | NOT_IMMUNE, model->damageType,
                         nullptr)) {
    return;
  }
  AsPomble(*target).StripShield();
}

void StripShieldAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // The set does not ask for ACTIVE, TARGETABLE or NOT_IMMUNE.
  ForEachInArea(*level, *entity, targets_, entity->Position(), model->radius, POMBLE | NOT_STRUCK | VISIBLE,
                model->damageType, target, [](LevelEntity& t) { AsPomble(t).StripShield(); });
}

void AddProjectileSpawnToPomble::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | ACTIVE | TARGETABLE | NOT_IMMUNE | VISIBLE,
                         model->damageType, nullptr)) {
    return;
  }
  AsPomble(*target).ApplySpawnProjectile(NewSpawnProjectile(*model));
}

void AddProjectileSpawnToPombleAoe::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  // NOT_IMMUNE is in this set, so the model's damage type takes part in the choice. The callback
  // builds a new record for each pomble it is given.
  ForEachInArea(*level, *entity, targets_, targetPos, model->radius, POMBLE | TARGETABLE | VISIBLE | NOT_IMMUNE,
                model->damageType, nullptr,
                [this](LevelEntity& t) { AsPomble(t).ApplySpawnProjectile(NewSpawnProjectile(*model)); });
}

}  // namespace Quorbit
