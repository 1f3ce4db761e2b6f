/*
 * Applies a tween's curve to a target as a colour, a coordinate, an angle, a uniform scale or a
 * turn added to the present rotation. The base class supplies the progress and calls
 * UpdateAnimation, from its frame step as well as directly when a tween is restarted. The first
 * four set a value that depends on the progress and the configured fields, so repeating a call
 * gives the same result; the stackable rotation adds to what is there, so each call counts. The
 * Start methods replace configured values with random ones where asked.
 */
#include "src/presentation/animation/CustomAnimators.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/DebugLog.h"
#include "src/presentation/animation/AnimationFields.h"

namespace Quorbit {

namespace {

engine::Vector3 AxisVector(int axis) {
  switch (axis) {
    case 0: return {1.0f, 0.0f, 0.0f};
    case 1: return {0.0f, 1.0f, 0.0f};
    default: return {0.0f, 0.0f, 1.0f};
  }
}

// A template because each animator declares its own Axis enum. The value travels as an int and is
// written back only when ReadEnum reports success, so otherwise the class's default axis stays.
template <typename A>
void ReadAxis(engine::FieldReader& in, A& axis) {
  int v = static_cast<int>(axis);
  if (animation_fields::ReadEnum(in, "axis", 2, v)) axis = static_cast<A>(v);
}

}  // namespace

// --- colour ---

void CustomColourAnimator::Awake() {
  if (!target) return;
  // Looked up once, here: UpdateAnimation uses these references and not target, so assigning
  // another target later doesn't change what is coloured.
  targetSprite = target->GetComponent<engine::SpriteRenderer>();
  img = target->GetComponent<engine::Image>();
  text = target->GetComponent<engine::Text>();
}

void CustomColourAnimator::UpdateAnimation(float t) {
  // A curve may overshoot; clamping makes a value of 1.2 give exactly color2 and not a colour
  // beyond it.
  const float v = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
  const engine::Color c = engine::Color::Lerp(color1, color2, v);
  if (targetSprite) targetSprite->SetColor(c);
  else if (img) img->SetColor(c);
  else if (text) text->SetColor(c);
  else DebugLog::LogError("CustomColorAnimator: Missing color target", this);
}

void CustomColourAnimator::ReadFields(engine::FieldReader& in) {
  CustomAnimationComponent::ReadFields(in);
  in.Read("color1", color1);
  in.Read("color2", color2);
}

// --- position ---

void CustomPositionAnimator::UpdateAnimation(float t) {
  // Step checks the target too, but Trigger and OnEnable call this method directly, so the check
  // is needed here as well.
  if (!target) {
    DisableWithError("CustomPositionAnimator.UpdateAnimation - target is null! Disabling now. ");
    return;
  }
  engine::Transform* tr = target->transform();
  // The whole position is read first so that the other two coordinates survive. The curve gives
  // the coordinate itself, not an offset: with axis Y and a value of 2, (3, 5, 0) becomes (3, 2,
  // 0).
  engine::Vector3 p = useLocalCoordinateSustem ? tr->localPosition() : tr->position();
  const float v = curve.Evaluate(t);
  switch (axis) {
    case Axis::X: p.x = v; break;
    case Axis::Y: p.y = v; break;
    case Axis::Z: p.z = v; break;
  }
  if (useLocalCoordinateSustem) tr->SetLocalPosition(p);
  else tr->SetPosition(p);
}

void CustomPositionAnimator::ReadFields(engine::FieldReader& in) {
  CustomAnimationComponent::ReadFields(in);
  ReadAxis(in, axis);
  in.Read("useLocalCoordinateSustem", useLocalCoordinateSustem);
}

// --- rotation ---

void CustomRotationAnimator::Start() {
  if (randomizeAngle) angleOffset = static_cast<float>(engine::Random::Range(0, 360));
  // Replaces the configured multiplier; the base step then advances the progress at this drawn
  // speed.
  if (randomizeSpeed) speedMultiplier = engine::Random::Range(randomSpeedMultiplierRange.min, randomSpeedMultiplierRange.max);
}

void CustomRotationAnimator::UpdateAnimation(float t) {
  if (!target) {
    DisableWithError("CustomRotationAnimator.UpdateAnimation - target is null! Disabling now. ");
    return;
  }
  // With angleOffset 90, rotationsPerDuration 2 and a curve value of 0.25 the angle is 90 + 0.25 *
  // 2 * 360 = 270 degrees. It is set as the complete rotation, so a tilt about another axis is
  // overwritten.
  const float angle = angleOffset + curve.Evaluate(t) * rotationsPerDuration * 360.0f;
  const engine::Quaternion q = engine::Quaternion::AngleAxis(angle, AxisVector(static_cast<int>(axis)));
  if (useLocalCoordinateSustem) target->transform()->SetLocalRotation(q);
  else target->transform()->SetRotation(q);
}

void CustomRotationAnimator::ReadFields(engine::FieldReader& in) {
  CustomAnimationComponent::ReadFields(in);
  in.Read("rotationsPerDuration", rotationsPerDuration);
  ReadAxis(in, axis);
  in.Read("useLocalCoordinateSustem", useLocalCoordinateSustem);
  in.Read("randomizeAngle", randomizeAngle);
  in.Read("angleOffset", angleOffset);
  in.Read("randomizeSpeed", randomizeSpeed);
  animation_fields::ReadRange(in, "randomSpeedMultiplierRange", randomSpeedMultiplierRange);
}

// --- scale ---

void CustomScaleAnimator::UpdateAnimation(float t) {
  if (!target) return;
  const float v = curve.Evaluate(t);
  target->transform()->SetLocalScale({v, v, v});
}

// --- stackable rotation ---

void CustomStackableRotationAnimation::Start() {
  if (randomizeSpeed) speedMultiplier = engine::Random::Range(randomSpeedMultiplierRange.min, randomSpeedMultiplierRange.max);
}

void CustomStackableRotationAnimation::UpdateAnimation(float t) {
  if (!target) {
    DisableWithError("CustomStackableRotationAnimator.UpdateAnimation - target is null! Disabling now. ");
    return;
  }
  // The curve acts as a speed in degrees per second: a value of 90 with multiplier 1 and a frame
  // of 0.02 s turns the target by 1.8 degrees. The multiplier also drives the progress in the base
  // step, so changing it affects both how fast the curve is run through and how far each call
  // turns.
  const float degrees = curve.Evaluate(t) * speedMultiplier * engine::Time::deltaTime();
  const engine::Vector3 e = AxisVector(static_cast<int>(axis)) * degrees;
  target->transform()->Rotate(e, useLocalCoordinateSustem ? engine::Space::Self : engine::Space::World);
}

void CustomStackableRotationAnimation::ReadFields(engine::FieldReader& in) {
  CustomAnimationComponent::ReadFields(in);
  ReadAxis(in, axis);
  in.Read("useLocalCoordinateSustem", useLocalCoordinateSustem);
  in.Read("randomizeSpeed", randomizeSpeed);
  animation_fields::ReadRange(in, "randomSpeedMultiplierRange", randomSpeedMultiplierRange);
}

}  // namespace Quorbit
