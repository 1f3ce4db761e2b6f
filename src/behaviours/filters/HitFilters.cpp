#include "src/behaviours/filters/HitFilters.h"

#include <cmath>

#include "src/behaviours/TargetRules.h"
#include "src/foundation/Mathb.h"
#include "src/level/Entity.h"
#include "src/level/LevelEntity.h"

namespace Quorbit {

namespace {
constexpr std::size_t INITIAL_ENTRIES = 32;
}  // namespace

bool WithinCone(engine::Vector2 reference, engine::Vector2 velocity, float angle) {
  const float a = Mathb::Vector2ToDegrees(reference);
  const float b = Mathb::Vector2ToDegrees(velocity);
  float d = std::fabs(a - b);
  if (d > 180.0f) d = 360.0f - d;
  // A zero vector gives no angle (not a number), which fails the comparison.
  return d <= angle * 0.5f;
}

// ---- DelayBetweenHits ----

void DelayBetweenHits::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  hitPombleThisFrame = false;
  currentDelay = 0.0f;
}

bool DelayBetweenHits::CanHitEntity(LevelEntity*) {
  if (model == nullptr) return true;
  return !(currentDelay > 0.0f) || (hitPombleThisFrame && model->hitMultipleAtOnce);
}

void DelayBetweenHits::OnHitEntity(LevelEntity*, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  hitPombleThisFrame = true;
  currentDelay = model->delay;
}

void DelayBetweenHits::Process(float deltaTime) {
  // The projectile's hit loop has run by now: hits of later sub-steps wait for the delay.
  if (currentDelay > 0.0f) currentDelay -= deltaTime;
  hitPombleThisFrame = false;
}

// ---- IgnoreHitBeforeSeconds ----

void IgnoreHitBeforeSeconds::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { currentDelay = 0.0f; }

bool IgnoreHitBeforeSeconds::CheckHitType(LevelEntity*) { return model == nullptr || currentDelay <= 0.0f; }

void IgnoreHitBeforeSeconds::OnHitEntity(LevelEntity*, bool) {
  // Every contact restarts the wait, bounces off obstacles included.
  if (model != nullptr) currentDelay = model->delay;
}

void IgnoreHitBeforeSeconds::Process(float deltaTime) {
  if (currentDelay > 0.0f) currentDelay -= deltaTime;
}

// ---- IgnoreHitRederer ----

void IgnoreHitRederer::Init(Level* owner, Entity* projectile, const IBehaviourModel* record) {
  HitFilter::Init(owner, projectile, record);
  hitRederer.clear();
  // Room for the entities a shot usually touches at once, so its first hits do not allocate.
  hitRederer.reserve(INITIAL_ENTRIES);
}

void IgnoreHitRederer::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { hitRederer.clear(); }

bool IgnoreHitRederer::CanHitEntity(LevelEntity* target) {
  if (model == nullptr || target == nullptr) return true;
  for (HitPomble& entry : hitRederer) {
    if (entry.id == target->ID()) {
      // Still touching (or still approaching): the wait starts again.
      entry.delay = model->delay;
      return false;
    }
  }
  hitRederer.push_back({target->ID(), model->delay});
  return true;
}

void IgnoreHitRederer::Process(float deltaTime) {
  std::erase_if(hitRederer, [](const HitPomble& entry) { return entry.delay < 0.0f; });
  for (HitPomble& entry : hitRederer) entry.delay -= deltaTime;
}

// ---- IgnorePombleByDamageType ----

bool IgnorePombleByDamageType::CanHitEntity(LevelEntity* target) {
  if (model == nullptr || target == nullptr) return true;
  return TargetRules::NotImmune(*target, model->damageType);
}

// ---- the cones ----

bool FilterRedererWithinAngle::CanHitEntity(LevelEntity* target) {
  if (model == nullptr || target == nullptr) return true;
  return WithinCone(target->Position() - entity->Position(), entity->Velocity(), model->angle);
}

bool FilterRedererWithinFacingAngle::CheckHitType(LevelEntity*) {
  if (model == nullptr) return true;
  return WithinCone(engine::Vector2(0.0f, -1.0f), entity->Velocity(), model->angle);
}

}  // namespace Quorbit
