// Freeze, glue, stun and knockdown: which targets each member picks and the record it hands over.
#include "src/behaviours/status/HoldBehaviours.h"

#include <cmath>
#include <utility>

#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"

namespace Quorbit {

namespace {
using namespace StatusTests;

FreezeInfo NewFreeze(std::int32_t duration, bool isV2) {
  FreezeInfo info;
  info.duration = duration;
  info.isV2 = isV2;
  return info;
}
GlueInfo NewGlue(std::int32_t duration, bool isV2) {
  GlueInfo info;
  info.duration = duration;
  info.isV2 = isV2;
  return info;
}
StunInfo NewStun(std::int32_t duration) {
  StunInfo info;
  info.duration = duration;
  return info;
}

// The area tests and the records only reach pombles; the POMBLE flag guarantees the cast.
Pomble& AsPomble(LevelEntity& target) { return static_cast<Pomble&>(target); }

// A template because the two freeze area models declare their fields separately, with no common
// base as the stuns have. The caller must put POMBLE in tests, since the lambda casts without
// checking.
template <class M>
void FreezeArea(Level& level, const Entity& projectile, const M& model, std::vector<LevelEntity*>& buffer,
                engine::Vector2 centre, std::uint32_t tests, const LevelEntity* struck) {
  ForEachInArea(level, projectile, buffer, centre, model.radius, tests, model.damageType, struck,
                [&model](LevelEntity& t) { AsPomble(t).ApplyFreeze(NewFreeze(model.freezeDuration, model.isV2)); });
}

// Takes the shared base, so the hit, fire and expire models convert to it without a template. As
// in FreezeArea, tests must contain POMBLE.
void StunArea(Level& level, const Entity& projectile, const StunAreaFields& model, std::vector<LevelEntity*>& buffer,
              engine::Vector2 centre, std::uint32_t tests, const LevelEntity* struck) {
  ForEachInArea(level, projectile, buffer, centre, model.radius, tests, model.damageType, struck,
                [&model](LevelEntity& t) { AsPomble(t).ApplyStun(NewStun(model.stunDuration)); });
}
}  // namespace

// Without a model the behaviour has no objection, so it never blocks a hit.
bool FreezePombleOnHit::CanHitEntity(LevelEntity* target) {
  if (model == nullptr || !model->ignoreFrozenRederer) return true;
  // The cast is checked here because no POMBLE test has run yet. An obstacle or a null target
  // gives null and is let through.
  const auto* pomble = dynamic_cast<const Pomble*>(target);
  return pomble == nullptr || !pomble->IsFrozen();
}

void FreezePombleOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | ACTIVE | TARGETABLE | VISIBLE | NOT_IMMUNE,
                         model->damageType, nullptr)) {
    return;
  }
  AsPomble(*target).ApplyFreeze(NewFreeze(model->freezeDuration, model->isV2));
}

void FreezeAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // The centre is the projectile's own position even when a pomble was struck, whereas
  // GlueAoeOnHit centres on the struck entity. A null target simply leaves nobody out.
  FreezeArea(*level, *entity, *model, targets_, entity->Position(),
             POMBLE | NOT_STRUCK | TARGETABLE | VISIBLE | NOT_IMMUNE, target);
}

void FreezeAoeOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  FreezeArea(*level, *entity, *model, targets_, targetPos, POMBLE | TARGETABLE | VISIBLE | NOT_IMMUNE, nullptr);
}

void FreezeSpreadOnHit::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  // Sets the start of the chain and makes the first hop wait a full delay. If Process ran without
  // this, currentDelay would still be 0 and it would search at once around a position that was
  // never set.
  currentPosition = entity->Position();
  currentDelay = model->spreadDelay;
}

void FreezeSpreadOnHit::Process(float deltaTime) {
  if (model == nullptr) return;
  // With spreadDelay 0.5 and steps of 0.2 the delay goes 0.3, 0.1, -0.1, so the third call hops.
  // The delay is then set back to 0.5, not 0.4: the overshoot is dropped, and one call makes at
  // most one hop.
  currentDelay -= deltaTime;
  if (currentDelay > 0.0f) return;
  TargetRules::QueryArea(*level, currentPosition, static_cast<float>(model->spreadDistance), area_);
  // One key per entity of the answer, in query order and before any test, so the draws do not
  // depend on which entities qualify.
  shuffled_.clear();
  // Sorting by random keys puts the area in random order. The keys come from the level's
  // generator, so the number of draws per search equals the number of entities found, and changing
  // it shifts whatever the level draws next.
  for (LevelEntity* e : area_) shuffled_.emplace_back(level->RNG().NextDouble(), e);
  // Insertion sort: stable (equal keys keep query order) and, unlike std::stable_sort, free of
  // a temporary buffer; the answers are a handful of entities.
  for (std::size_t i = 1; i < shuffled_.size(); ++i) {
    // Keys 0.7, 0.2, 0.5 become 0.2, 0.7, 0.5 and then 0.2, 0.5, 0.7. The strict comparison is
    // what keeps equal keys in order. With no or one entity the outer loop does not run.
    for (std::size_t j = i; j > 0 && shuffled_[j].first < shuffled_[j - 1].first; --j) {
      std::swap(shuffled_[j], shuffled_[j - 1]);
    }
  }
  // The first candidate that qualifies is the next hop. The cast for IsFrozen is reached only
  // after the POMBLE test has passed, so the two conditions must keep this order.
  for (const auto& [key, candidate] : shuffled_) {
    if (!PassesStatusTests(*level, *entity, *candidate, POMBLE | TARGETABLE | VISIBLE | NOT_IMMUNE, model->damageType,
                           nullptr) ||
        AsPomble(*candidate).IsFrozen()) {
      continue;
    }
    // Read before the hit: what the hit sets off may query the grid and refill these buffers.
    const engine::Vector2 next = candidate->Position();
    const float delay = model->spreadDelay;
    // No freeze record is built here; the effect comes from what the projectile's hit sets off.
    // The loop has to end after this call, because refilled buffers would invalidate its iterators
    // and the candidate reference.
    entity->HitEntity(candidate);
    currentDelay = delay;
    currentPosition = next;
    return;
  }
  // Reached when the area is empty or holds no qualifying unfrozen pomble, which ends the chain.
  entity->Expire();
}

bool GluePombleOnHit::CanHitEntity(LevelEntity* target) {
  if (model == nullptr || !model->ignoreGluedRederer) return true;
  const auto* pomble = dynamic_cast<const Pomble*>(target);
  // The pomble decides, given the duration and version of the glue this hit would bring. Anything
  // that is not a pomble is let through, null included.
  return pomble == nullptr || pomble->ShouldOverwriteGlue(model->glueDuration, model->isV2);
}

void GluePombleOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | TARGETABLE | ACTIVE | VISIBLE, model->damageType,
                         nullptr)) {
    return;
  }
  AsPomble(*target).ApplyGlue(NewGlue(model->glueDuration, model->isV2));
}

void GlueAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // Immunity does count here, although GluePombleOnHit leaves it out for a direct hit.
  ForEachInArea(*level, *entity, targets_, StruckOrProjectilePosition(*entity, target), model->radius,
                POMBLE | NOT_STRUCK | TARGETABLE | VISIBLE | NOT_IMMUNE, model->damageType, target,
                [this](LevelEntity& t) { AsPomble(t).ApplyGlue(NewGlue(model->glueDuration, model->isV2)); });
}

void StunOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!PassesStatusTests(*level, *entity, *target, POMBLE | TARGETABLE | ACTIVE | VISIBLE | NOT_IMMUNE,
                         model->damageType, nullptr)) {
    return;
  }
  AsPomble(*target).ApplyStun(NewStun(model->stunDuration));
}

void StunAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  StunArea(*level, *entity, *model, targets_, entity->Position(),
           POMBLE | NOT_STRUCK | TARGETABLE | VISIBLE | NOT_IMMUNE, target);
}

void StunAoeOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  // The centre is the aimed-at point, so pombles near the projectile itself are reached only if
  // that point is close.
  StunArea(*level, *entity, *model, targets_, targetPos, POMBLE | VISIBLE | NOT_IMMUNE, nullptr);
}

void StunAoeOnExpire::Expire() {
  if (model == nullptr) return;
  // An expiry has no struck entity, so a pomble the projectile hit just before can be stunned as
  // well.
  StunArea(*level, *entity, *model, targets_, entity->Position(), POMBLE | TARGETABLE | VISIBLE | NOT_IMMUNE, nullptr);
}

void KnockdownRedererOnSpawn::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  const float height = entity->Position().y;
  auto& rederer = level->Rederer();
  // By index: nothing here adds pombles (new ones wait in the level's join list), but the walk
  // must not rely on an iterator into a list the level owns.
  for (std::size_t i = 0; i < rederer.size(); ++i) {
    Pomble& pomble = *rederer[i];
    // The tests are called directly because there is no area to query. Immunity and targetability
    // are not asked about.
    if (!TargetRules::Active(pomble) || !TargetRules::Visible(*entity, pomble, *level)) continue;
    // The distance is vertical only and its limit is inclusive: at height 100 with triggerDistance
    // 20, a pomble at 120 or 80 is knocked back and one at 121 is not.
    if (std::fabs(pomble.Position().y - height) > model->triggerDistance) continue;
    pomble.KnockBack(model->knockbackDistance);
    pomble.ApplyStun(NewStun(model->stunDuration));
  }
}

}  // namespace Quorbit
