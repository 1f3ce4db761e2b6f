/*
 * Steers a projectile through its behaviour hooks: Fire sets up a flight, Process advances it step
 * by step, and the hit and wall hooks redirect or end it. The state they share is the projectile
 * itself, above all its velocity, which one behaviour may read after another has written it, so
 * their order on a projectile matters. The counters belong to one flight and are set again by
 * Fire. A behaviour without a model leaves the projectile alone.
 */
#include "src/behaviours/movement/MovementBehaviours.h"

#include "src/level/Entity.h"
#include "src/level/LevelEntity.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"

namespace Quorbit {

namespace {
constexpr float GRAVITY = -1200.0f;
constexpr float GRAVITY_DAMPING = 0.9f;
constexpr float RELAUNCH_SPEED = 3000.0f;
constexpr float SLOWED_MULTIPLIER = 1.0f / 3.0f;
constexpr float BOARD_BOTTOM = -800.0f;
}  // namespace

// Damping acts on the vertical speed alone, so a long fall levels off where it cancels gravity:
// 1200 / 0.9, about 1333 downwards, for a multiplier of 1. Projectiles that cannot move are
// skipped, since their velocity may hold something else, as in DelayedLerpMovement.
void AffectedByGravity::Process(float deltaTime) {
  if (model == nullptr || !entity->CanMove()) return;
  if (model->waitForFirstBounce && !entity->HasBounced()) return;
  // A multiplier of 0 or below means plain gravity, not none.
  const float g = model->multiplier > 0.0f ? GRAVITY * model->multiplier : GRAVITY;
  engine::Vector2 v = entity->Velocity();
  v.y -= GRAVITY_DAMPING * v.y * deltaTime;
  v.y += g * deltaTime;
  entity->SetVelocity(v);
}

// Bounces on movement-only hits too, as the flag is not read. An ignored obstacle returns before
// Hit(), so it gets neither the call nor the bounce.
void BounceOffEntity::OnHitEntity(LevelEntity* target, bool) {
  if (model == nullptr || target == nullptr) return;
  if (dynamic_cast<Pomble*>(target) != nullptr && model->ignoreRederer) return;
  if (auto* obstacle = dynamic_cast<Obstacle*>(target)) {
    if (model->ignoreObstacles) return;
    obstacle->Hit();
  }
  const engine::Vector2 n = (entity->Position() - target->Position()).normalized();
  engine::Vector2 v = engine::Vector2::Reflect(entity->Velocity(), n);
  // The force is a floor for the speed, not an addition: with a bounce force of 400 and a
  // multiplier of 1.5, a shot at 200 leaves at 600, while one at 900 keeps its 900.
  const float force = target->BounceForce() * model->bounceMultiplier;
  if (v.magnitude() < force) v = v.normalized() * force;
  entity->SetVelocity(v);
}

void BounceOffWall::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model != nullptr) lives = model->lives;
}

bool BounceOffWall::CanHitWall(engine::Vector2 wallNormal) {
  if (model == nullptr) return true;
  // The top wall lets a shot leave the launch edge until it has bounced once.
  return wallNormal.y >= 0.0f || entity->HasBounced();
}

void BounceOffWall::OnHitWall(engine::Vector2 wallNormal) {
  if (model == nullptr) return;
  if (model->expireOnHit) {
    entity->Expire();
    return;
  }
  entity->SetVelocity(engine::Vector2::Reflect(entity->Velocity(), wallNormal));
  // With lives at 2, the first floor contact leaves 1 and sends the shot up at 3000 with its
  // sideways speed kept; the second expires it. A count of 0 or 1 ends the flight at the first.
  if (wallNormal.y > 0.0f && model->expireOnBottom) {
    --lives;
    if (lives <= 0) {
      entity->Expire();
    } else {
      entity->SetVelocity(engine::Vector2(entity->Velocity().x, RELAUNCH_SPEED));
    }
  }
}

void DelayedLerpMovement::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  startPos = entity->Position();
  endPos = targetPos;
  // The whole way as a displacement; it also turns the view towards the target.
  entity->SetVelocity(targetPos - entity->Position());
  // The velocity is a displacement here, so the projectile must not also move by it; Process
  // places it instead.
  entity->SetCanMove(false);
  currentLifespan = 0.0f;
}

void DelayedLerpMovement::Process(float deltaTime) {
  if (model == nullptr) return;
  currentLifespan += deltaTime;
  if (currentLifespan < model->delay) return;
  // A travel time of 0 or less arrives at once rather than dividing by it.
  const float progress = model->time > 0.0f ? (currentLifespan - model->delay) / model->time : 1.0f;
  // With a delay of 0.5, a time of 1 and a target 300 away, a lifespan of 1.0 gives progress 0.5
  // and a place 150 along the way.
  entity->SetPosition(startPos + entity->Velocity() * progress);
  if (currentLifespan >= model->delay + model->time) entity->Expire();
}

bool DelayedLerpMovement::CanHitEntity(LevelEntity*) { return model == nullptr || currentLifespan >= model->delay; }

void ExpireAfterSeconds::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  MovementBehaviour::Init(owner, projectile, record);
  currentDuration = 0.0f;
}

void ExpireAfterSeconds::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { currentDuration = 0.0f; }

// With a duration of 1 and steps of 0.5, the calls test 0, 0.5, 1.0 and 1.5, so the fourth one
// expires the projectile.
void ExpireAfterSeconds::Process(float deltaTime) {
  if (model == nullptr) return;
  // Tested before counting, so the expiry comes in the first sub-step after the time has passed.
  if (currentDuration > model->duration) entity->Expire();
  currentDuration += deltaTime;
}

void ExpireAfterSeconds::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if ((model->resetOnHitPomble && dynamic_cast<Pomble*>(target) != nullptr) ||
      (model->resetOnHitObstacle && dynamic_cast<Obstacle*>(target) != nullptr)) {
    currentDuration = 0.0f;
  }
}

void ExpireAfterSeconds::OnHitWall(engine::Vector2) {
  if (model != nullptr && model->resetOnHitWall) currentDuration = 0.0f;
}

void TravelDownAfterHit::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  direction = engine::Vector3(0.0f, -1.0f, 0.0f);
}

void TravelDownAfterHit::OnHitEntity(LevelEntity*, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // Replaces the whole velocity, so sideways speed is lost and any bounce set earlier for the same
  // hit is overwritten.
  entity->SetVelocity(engine::Vector2(0.0f, -model->speed));
}

void TravelDownMovement::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  currentLifespan = 0.0f;
  direction = engine::Vector3(0.0f, -1.0f, 0.0f);
  multiplier = 1.0f;
}

// Being asked is enough to slow the next Process, which then restores the multiplier; without
// further contact the slowdown lasts one step.
bool TravelDownMovement::CanHitEntity(LevelEntity*) {
  if (model != nullptr && model->slowDownOnHit) multiplier = SLOWED_MULTIPLIER;
  return true;
}

void TravelDownMovement::Process(float deltaTime) {
  if (model == nullptr) return;
  const engine::Vector3 v = direction * model->speed * multiplier;
  entity->SetVelocity(engine::Vector2(v.x, v.y));
  multiplier = 1.0f;
  currentLifespan += deltaTime;
  if (currentLifespan >= model->duration || entity->Position().y < BOARD_BOTTOM) entity->Expire();
}

void TravelStraightMovement::Fire(engine::Vector2 direction, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  entity->SetVelocity(direction.normalized() * model->speed);
  currentLifespan = 0.0f;
  multiplier = 1.0f;
}

bool TravelStraightMovement::CanHitEntity(LevelEntity*) {
  // Any contact slows the next move, whether or not the hit goes ahead.
  if (model != nullptr && model->slowDownOnHit) multiplier = SLOWED_MULTIPLIER;
  return true;
}

void TravelStraightMovement::Process(float deltaTime) {
  if (model == nullptr) return;
  // Takes only the direction from the current velocity, so bounces persist while speed gained or
  // lost elsewhere is reset to the model's.
  entity->SetVelocity(entity->Velocity().normalized() * model->speed * multiplier);
  multiplier = 1.0f;
  currentLifespan += deltaTime;
  if (currentLifespan >= model->duration) entity->Expire();
}

}  // namespace Quorbit
