// The movements that place the projectile themselves: attached to or circling the parent, the
// fixed curves, and the turning of the view.
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/foundation/Mathb.h"
#include "src/level/Entity.h"
#include "src/presentation/IDisplay.h"

namespace Quorbit {

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float FULL_LOOP = 6.2831855f;

bool ParentActive(const Entity* entity) { return entity->Parent() != nullptr && entity->Parent()->Active(); }

// Direction in degrees; a standing entity faces 0 rather than no angle at all.
float Degrees(engine::Vector2 v) { return v.sqrMagnitude() == 0.0f ? 0.0f : Mathb::Vector2ToDegrees(v); }
}  // namespace

float TurnTowards(float current, float wanted, float step) {
  const float d = wanted - current;
  const float magnitude = std::fabs(d);
  const float sign = d < 0.0f ? -1.0f : 1.0f;
  const float direction = magnitude < 180.0f ? sign : -sign;
  const float remaining = magnitude <= 180.0f ? magnitude : 360.0f - magnitude;
  return current + direction * (remaining < step ? remaining : step);
}

void FollowParentMovement::Process(float) {
  if (model == nullptr) return;
  if (!ParentActive(entity) && entity->Active() && !model->keepAliveAfterParentExpire) entity->Expire();
  Entity* parent = entity->Parent();
  if (parent == nullptr) return;
  entity->SetPosition(model->ejectMarker.empty() ? parent->Position() : parent->GetEjectPoint(model->ejectMarker));
}

void FollowParentRotation::Process(float deltaTime) {
  if (model == nullptr) return;
  if (!ParentActive(entity)) {
    entity->Expire();
    return;
  }
  const engine::Vector2 parentVelocity = entity->Parent()->Velocity();
  if (!model->lerp) {
    entity->SetVelocity(parentVelocity);
    return;
  }
  const float angle = TurnTowards(Degrees(entity->Velocity()), Degrees(parentVelocity), model->lerpSpeed * deltaTime);
  entity->SetVelocity(Mathb::DegreeToVector2(angle));
}

void OrbitAroundParentMovement::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  // Projectiles of one spread start at successive multiples of the starting angle.
  currentRotation = model->startingAngle * static_cast<float>(entity->Index());
}

void OrbitAroundParentMovement::Process(float deltaTime) {
  if (model == nullptr) return;
  if (!ParentActive(entity)) {
    entity->Expire();
    return;
  }
  currentRotation += model->orbitSpeed * deltaTime;
  currentDistance = engine::Mathf::Clamp(currentDistance + model->introSpeed * deltaTime, 0.0f, model->orbitDistance);
  entity->SetPosition(entity->Parent()->Position() + Mathb::DegreeToVector2(currentRotation) * currentDistance);
}

void RotateToDirection::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { Turn(0.0f); }

void RotateToDirection::Process(float deltaTime) { Turn(deltaTime); }

void RotateToDirection::Turn(float deltaTime) {
  IDisplay* view = entity != nullptr ? entity->Display() : nullptr;
  if (model == nullptr || view == nullptr) return;
  const engine::Vector2 v = entity->Velocity();
  float angle = 0.0f;
  if (!model->lerp) {
    angle = engine::Mathf::Atan2(v.y, v.x) * RAD_TO_DEG + model->offset;
  } else {
    const float current = view->Rotation().eulerAngles().z;
    angle = TurnTowards(current, Degrees(v) + model->offset, model->lerpSpeed * deltaTime);
  }
  view->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void TeardropMovement::Fire(engine::Vector2 direction, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  startingAngle = engine::Vector2::SignedAngle(engine::Vector2(-1.0f, 0.0f), direction);
  startingPosition = engine::Vector3(entity->Position().x, entity->Position().y, 0.0f);
}

void TeardropMovement::Process(float deltaTime) {
  if (model == nullptr) return;
  currentLifespan += model->speed * deltaTime;
  const float t = currentLifespan;
  const float x = (std::cos(t) - 1.0f) * model->radius;
  float y = std::sin(t) * std::sin(t / 2.0f) * model->radius;
  if (entity->Index() % 2 != 0) y = -y;  // odd members of a spread trace the mirror image
  // Turned so the loop's -x axis points along the fire direction.
  const float a = startingAngle / RAD_TO_DEG;
  const float c = std::cos(a);
  const float s = std::sin(a);
  entity->SetPosition(engine::Vector2(startingPosition.x + x * c - y * s, startingPosition.y + x * s + y * c));
  if (t >= FULL_LOOP) entity->Expire();
}

const LineMovementData* TravelAlongLineMovement::Segment() const {
  if (model == nullptr || model->lines.empty()) return nullptr;
  const auto count = static_cast<std::int32_t>(model->lines.size());
  // Each member of a spread takes one segment in turn; a negative index counts from the end.
  std::int32_t i = entity->Index() % count;
  if (i < 0) i += count;
  return &model->lines[static_cast<std::size_t>(i)];
}

void TravelAlongLineMovement::Fire(engine::Vector2, engine::Vector2, LevelEntity*) {
  if (model == nullptr) return;
  const LineMovementData* segment = Segment();
  if (segment == nullptr) {
    // Nowhere to travel: the flight ends at once instead of dividing by an empty list.
    entity->Expire();
    return;
  }
  currentLifespan = 0.0f;
  entity->SetVelocity(engine::Vector2(0.0f, 0.0f));
  entity->SetPosition(segment->lineStart);
}

void TravelAlongLineMovement::Process(float deltaTime) {
  const LineMovementData* segment = Segment();
  if (segment == nullptr) return;
  currentLifespan += model->speed * deltaTime;
  entity->SetPosition(
      engine::Vector2::Lerp(segment->lineStart, segment->lineEnd, engine::Mathf::Clamp(currentLifespan, 0.0f, 1.0f)));
  if (currentLifespan >= 1.0f) entity->Expire();
}

}  // namespace Quorbit
