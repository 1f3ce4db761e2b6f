#include "src/behaviours/filters/HitFilters.h"

#include <cmath>
#include <limits>

#include "src/behaviours/TargetRules.h"
#include "src/foundation/Mathb.h"
#include "src/level/Entity.h"
#include "src/level/LevelEntity.h"

namespace Quorbit {

namespace {
constexpr std::size_t INITIAL_ENTRIES = 32;
}  // namespace

namespace {

// Degrees by which the angle between two directions may sit from the cone's edge before the
// answer is taken from their dot product alone. The angles read through acos in single precision
// are off by well under a tenth of a degree, so outside this band both ways agree.
constexpr double CONE_EDGE_BAND = 1.0;

// The cosines of the cone's half angle widened and narrowed by the band, for the last angle asked
// (a loadout's filters ask with the same one, hit after hit).
struct ConeBounds {
  float angle = std::numeric_limits<float>::quiet_NaN();
  bool usable = false;
  double cosInside = 0.0;   // a larger cosine lies surely inside
  double cosOutside = 0.0;  // a smaller cosine lies surely outside
};

const ConeBounds& BoundsFor(float angle) {
  thread_local ConeBounds bounds;
  if (bounds.angle != angle) {
    constexpr double degToRad = 3.14159265358979323846 / 180.0;
    const double half = static_cast<double>(angle) * 0.5;
    bounds.angle = angle;
    bounds.usable = half - CONE_EDGE_BAND > 0.0 && half + CONE_EDGE_BAND < 180.0;
    bounds.cosInside = std::cos((half - CONE_EDGE_BAND) * degToRad);
    bounds.cosOutside = std::cos((half + CONE_EDGE_BAND) * degToRad);
  }
  return bounds;
}

}  // namespace

bool WithinCone(engine::Vector2 reference, engine::Vector2 velocity, float angle) {
  // Most directions lie well inside or well outside the cone: the dot product answers those
  // without the two arc cosines. Near the edge, near-zero vectors and unusual angles take the
  // measured angles, so every answer is the one they give.
  const ConeBounds& bounds = BoundsFor(angle);
  const double rr = static_cast<double>(reference.x) * reference.x + static_cast<double>(reference.y) * reference.y;
  const double vv = static_cast<double>(velocity.x) * velocity.x + static_cast<double>(velocity.y) * velocity.y;
  if (bounds.usable && rr > 1e-12 && vv > 1e-12) {
    // The cosine dot / sqrt(rr * vv) compared with the bounds squared, without the root and the
    // division: the band is far wider than what that changes.
    const double dot = static_cast<double>(reference.x) * velocity.x + static_cast<double>(reference.y) * velocity.y;
    const double dd = dot * dot;
    const double scale = rr * vv;
    const double inside = bounds.cosInside * bounds.cosInside * scale;
    if (bounds.cosInside >= 0.0 ? dot > 0.0 && dd > inside : dot >= 0.0 || dd < inside) return true;
    const double outside = bounds.cosOutside * bounds.cosOutside * scale;
    if (bounds.cosOutside <= 0.0 ? dot < 0.0 && dd > outside : dot <= 0.0 || dd < outside) return false;
  }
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
  // Entries whose wait has run out go, the others count down: one pass, order kept.
  std::size_t kept = 0;
  for (const HitPomble& entry : hitRederer) {
    if (entry.delay < 0.0f) continue;
    hitRederer[kept] = entry;
    hitRederer[kept++].delay -= deltaTime;
  }
  hitRederer.resize(kept);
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
