// The random strongest target, and the flights that head for a pomble or a point once fired:
// towards a chosen pomble, steered towards the projectile's target, straight past the aim point,
// and along a curve.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/ScratchList.h"
#include "engine/math/Mathf.h"
#include "src/behaviours/TargetRules.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/foundation/VectorExtensions.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"

namespace Quorbit {

namespace {
constexpr float STRONGEST_SEARCH_RADIUS = 100.0f;
constexpr float LERP_NEAR = 200.0f;
constexpr float LERP_MIDDLE = 500.0f;
constexpr float TURN_NEAR = 31.415928f;    // 10 pi radians per second
constexpr float TURN_MIDDLE = 9.424778f;   // 3 pi
constexpr float TURN_FAR = 3.1415927f;     // pi
constexpr float DIRECTION_JITTER = 0.001f;

float SqrDistance(engine::Vector2 a, engine::Vector2 b) { return (a - b).sqrMagnitude(); }

// c turned towards the unit vector t by at most maxRadians, keeping the length of c.
engine::Vector2 TurnTowards(engine::Vector2 c, engine::Vector2 t, float maxRadians) {
  const float length = c.magnitude();
  const engine::Vector2 cn = c.normalized();
  const float cross = cn.x * t.y - cn.y * t.x;
  const float angle = std::atan2(cross, engine::Vector2::Dot(cn, t));
  if (std::fabs(angle) <= maxRadians) return t * length;
  return VectorExtensions::Rotate(c, angle < 0.0f ? -maxRadians : maxRadians);
}
}  // namespace

// ---- GetRandomStrongestTarget ----

std::int32_t GetRandomStrongestTarget::StrengthComparer::StrengthValue(PombleType type, bool targetedBefore) {
  std::int32_t value = 100;
  switch (type) {
    case PombleType::Vuvi:
    case PombleType::Vez:
    case PombleType::Doze:
    case PombleType::Ceramic: value = 0; break;
    case PombleType::Rainbow:
    case PombleType::Zebra:
    case PombleType::Lead:
    case PombleType::Purple:
    case PombleType::Black:
    case PombleType::White: value = 1; break;
    case PombleType::Pink:
    case PombleType::Yellow:
    case PombleType::Green:
    case PombleType::Blue:
    case PombleType::Red: value = 2; break;
    case PombleType::Golden:
    case PombleType::Powerup:
    case PombleType::Pombletonium: value = 3; break;
    default: return 100;
  }
  return targetedBefore ? value + 4 : value;
}

std::int32_t GetRandomStrongestTarget::StrengthComparer::ValueOf(const LevelEntity& e) const {
  const bool before = std::find(prevTargets->begin(), prevTargets->end(), e.ID()) != prevTargets->end();
  return StrengthValue(e.GetPombleType(), before);
}

LevelEntity* GetRandomStrongestTarget::GetNewTarget() {
  // Lent for this call and kept by the thread: a pooled projectile's rebuilt behaviour starts
  // with no buffers of its own, so a selection allocates nothing once the thread is warm.
  engine::ScratchList<LevelEntity*> candidates;
  engine::ScratchList<OrderEntry> order;
  if (model == nullptr) return nullptr;
  for (LevelEntity* e : level->CollisionGrid().All()) {
    if (e->GetPombleType() == PombleType::None || !TargetRules::Active(*e)) continue;
    if (!TargetRules::NotImmune(*e, model->damageType)) continue;
    candidates->push_back(e);
  }
  if (candidates->empty()) return nullptr;
  const StrengthComparer comparer(prevTargets);
  StableOrderBy(*candidates, *order, [&](const LevelEntity& e) { return static_cast<float>(comparer.ValueOf(e)); });
  // The run ends at the first entity of another type, even when the same type comes again later.
  const PombleType first = candidates->front()->GetPombleType();
  std::int32_t run = 0;
  while (run < static_cast<std::int32_t>(candidates->size()) &&
         (*candidates)[static_cast<std::size_t>(run)]->GetPombleType() == first) {
    ++run;
  }
  LevelEntity* picked = (*candidates)[static_cast<std::size_t>(engine::Random::Range(0, run))];
  prevTargets.push_back(picked->ID());
  return picked;
}

// ---- TravelTowardsPombleOnSpawn ----

LevelEntity* TravelTowardsPombleOnSpawn::SelectClosest() {
  engine::ScratchList<LevelEntity*> candidates;
  engine::ScratchList<OrderEntry> order;
  for (LevelEntity* e : level->CollisionGrid().All()) {
    if (TargetRules::Active(*e) && TargetRules::Targetable(*e) && TargetRules::Visible(*entity, *e, *level)) {
      candidates->push_back(e);
    }
  }
  const engine::Vector2 from = entity->Position();
  StableOrderFirst(*candidates, *order, [from](const LevelEntity& e) { return SqrDistance(e.Position(), from); }, 2);
  // The nearest is passed over on purpose: the shot usually starts inside or next to it.
  if (candidates->size() >= 2) return (*candidates)[1];
  return candidates->empty() ? nullptr : (*candidates)[0];
}

LevelEntity* TravelTowardsPombleOnSpawn::SelectStrongest(engine::Vector2 aimPoint) {
  engine::ScratchList<LevelEntity*> candidates;
  engine::ScratchList<OrderEntry> order;
  TargetRules::QueryArea(*level, aimPoint, STRONGEST_SEARCH_RADIUS, *candidates);
  std::erase_if(*candidates, [&](const LevelEntity* e) {
    if (!TargetRules::Active(*e) || !TargetRules::Targetable(*e)) return true;
    const PombleType type = e->GetPombleType();
    if (std::find(model->ignoreTypes.begin(), model->ignoreTypes.end(), type) != model->ignoreTypes.end()) return true;
    return (e->Position() - aimPoint).magnitude() > e->Size() + STRONGEST_SEARCH_RADIUS;
  });
  if (candidates->empty()) return nullptr;
  StableOrderBy(*candidates, *order,
                [](const LevelEntity& e) { return static_cast<float>(static_cast<std::int32_t>(e.GetPombleType())); });
  const PombleType first = candidates->front()->GetPombleType();
  LevelEntity* best = nullptr;
  float bestDistance = 0.0f;
  for (LevelEntity* e : *candidates) {
    if (e->GetPombleType() != first) break;
    const float d = SqrDistance(e->Position(), aimPoint);
    if (best == nullptr || d < bestDistance) {
      best = e;
      bestDistance = d;
    }
  }
  return best;
}

void TravelTowardsPombleOnSpawn::Fire(engine::Vector2 fireDirection, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  targetPomble = model->homingType == HomingType::CLOSEST ? SelectClosest() : SelectStrongest(targetPos);
  if (targetPomble != nullptr) {
    const bool steer = model->homing && targetPomble->active;
    direction = steer ? (targetPomble->Position() - entity->Position()).normalized() : fireDirection;
    targetPosition = targetPomble->Position();
  } else {
    targetPosition = targetPos;
    direction = (targetPosition - entity->Position()).normalized();
  }
  entity->SetVelocity(direction * model->speed);
  currentLifespan = 0.0f;
}

void TravelTowardsPombleOnSpawn::Process(float deltaTime) {
  if (model == nullptr) return;
  if (targetPomble != nullptr) {
    // Without homing, or once the target is gone, the shot counts as arrived.
    float distance = 0.0f;
    if (model->homing && targetPomble->active) {
      const engine::Vector2 d = targetPomble->Position() - entity->Position();
      distance = d.magnitude();
      direction = d.normalized();
      targetPosition = targetPomble->Position();
    }
    if (distance < entity->Radius() + targetPomble->Size()) {
      entity->HitEntity(targetPomble);
      if (entity->Active()) entity->Expire();
      return;
    }
  } else {
    const engine::Vector2 d = targetPosition - entity->Position();
    direction = d.normalized();
    if (d.magnitude() < entity->Radius()) {
      entity->HitEntity(nullptr);
      if (entity->Active()) entity->Expire();
      return;
    }
  }
  entity->SetVelocity(direction * model->speed);
  currentLifespan += deltaTime;
  if (currentLifespan >= model->duration) entity->Expire();
}

// ---- TravelTowardsTargetOnSpawn ----

void TravelTowardsTargetOnSpawn::Fire(engine::Vector2, engine::Vector2 aimPoint, LevelEntity* target) {
  targetPomble = target;
  targetPos = aimPoint;
}

void TravelTowardsTargetOnSpawn::Process(float deltaTime) {
  if (model == nullptr) return;
  if (targetPomble != nullptr && !targetPomble->active) targetPomble = nullptr;
  const engine::Vector2 aim = targetPomble != nullptr ? targetPomble->Position() : targetPos;
  const engine::Vector2 d = aim - entity->Position();
  const float distance = d.magnitude();
  engine::Vector2 heading = d;
  if (model->trackingType == TrackingType::LERP) {
    const float rate = distance < LERP_NEAR ? TURN_NEAR : (distance < LERP_MIDDLE ? TURN_MIDDLE : TURN_FAR);
    // Two draws, x first: a resting shot still gets a direction to turn from.
    const float u1 = static_cast<float>(level->RNG().NextDouble());
    const float u2 = static_cast<float>(level->RNG().NextDouble());
    const engine::Vector2 current = entity->Velocity().normalized() +
                                    engine::Vector2(u1 * DIRECTION_JITTER, u2 * DIRECTION_JITTER);
    heading = TurnTowards(current, d.normalized(), rate * deltaTime);
  }
  entity->SetVelocity(heading.normalized() * model->speed);
  const float reach = entity->Radius() + (targetPomble != nullptr ? targetPomble->Size() : 0.0f);
  if (distance < reach) entity->HitEntity(targetPomble);
}

// ---- TravelStraightTowardsTarget ----

void TravelStraightTowardsTarget::Fire(engine::Vector2 fireDirection, engine::Vector2 aimPoint, LevelEntity*) {
  targetPos = aimPoint;
  const engine::Vector2 n = fireDirection.normalized();
  direction = engine::Vector3(n.x, n.y, 0.0f);
}

void TravelStraightTowardsTarget::Process(float) {
  if (model == nullptr) return;
  entity->SetVelocity(engine::Vector2(direction.x, direction.y) * model->speed);
  const engine::Vector2 p = entity->Position();
  const engine::Vector2 v = entity->Velocity();
  // Past the aim point along either axis, in this order.
  if ((targetPos.x < p.x && v.x > 0.0f) || (targetPos.x > p.x && v.x < 0.0f) || (targetPos.y < p.y && v.y > 0.0f) ||
      (targetPos.y > p.y && v.y < 0.0f)) {
    entity->Expire();
  }
}

void TravelStraightTowardsTarget::OnHitWall(engine::Vector2) {
  if (model != nullptr) entity->Expire();
}

// ---- TravelAlongPathToTarget ----

void TravelAlongPathToTarget::Fire(engine::Vector2, engine::Vector2 aimPoint, LevelEntity* target) {
  if (model == nullptr) return;
  targetPosition = target != nullptr ? target->Position() : aimPoint;
  startingPosition = entity->Position();
  // The whole way as a velocity: it turns the view towards the target.
  entity->SetVelocity(targetPosition - startingPosition);
  currentLifespan = 0.0f;
}

void TravelAlongPathToTarget::Process(float deltaTime) {
  if (model == nullptr) return;
  currentLifespan += deltaTime;
  // A duration of 0 or less arrives at once rather than dividing by it (which placed the shot at
  // a point that is not a number).
  const float t = model->duration > 0.0f ? currentLifespan / model->duration : 1.0f;
  const float f = model->curve.Evaluate(t);
  entity->SetPosition(startingPosition + (targetPosition - startingPosition) * f);
  if (currentLifespan >= model->duration) entity->Expire();
}

}  // namespace Quorbit
