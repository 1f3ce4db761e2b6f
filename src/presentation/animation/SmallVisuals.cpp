/*
 * Runs small scene effects from the engine's callbacks: a material fade as a coroutine, and
 * blinking, camera facing, a curved move and clock hands from Update. The components share no
 * state and do not call each other. Their ReadFields let the base class read first and then take
 * only configured values; counters, the property id and the curve points are set at run time.
 */
#include "src/presentation/animation/SmallVisuals.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/foundation/DateTime.h"

namespace Quorbit {

// --- fade ---

void MPB_LerpFloatOnEnable::OnEnable() {
  _renderer = GetComponent<engine::Renderer>();
  if (!_renderer) return;
  propertyId = engine::Shader::PropertyToID(property);
  const auto& material = _renderer->sharedMaterial();
  if (material && material->HasProperty(propertyId) && duration > 0.0f) StartCoroutine(LerpProperty(0.0f, 1.0f));
}

engine::Routine MPB_LerpFloatOnEnable::LerpProperty(float from, float to) {
  engine::MaterialPropertyBlock block;
  if (_renderer) _renderer->GetPropertyBlock(block);
  float t = 0.0f;
  // The test sees the time before this frame's step, so the last pass has t above duration and a
  // factor of exactly 1: with duration 1 and steps of 0.4 the factors are 0.4, 0.8 and 1.
  while (t <= duration) {
    t += engine::Time::deltaTime();
    block.SetFloat(propertyId, from + (to - from) * std::min(1.0f, t / duration));
    if (!_renderer) co_return;
    _renderer->SetPropertyBlock(block);
    co_yield engine::WaitForNextFrame{};
  }
}

void MPB_LerpFloatOnEnable::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("property", property);
  in.Read("duration", duration);
}

// --- blink ---

void EyesBlink::EndBlink() {
  if (!eyeMeshRenderer) return;
  eyeMeshRenderer->SetEnabled(false);
  // framesPassed is not reset here, so the draw counts from the start of the blink: after a draw
  // of 120 the next Blink comes 120 counted frames after the last one.
  nextBlinkFrame = engine::Random::Range(blinkFrequencyFramesMin, blinkFrequencyFramesMax);
}

void EyesBlink::Blink() {
  framesPassed = 0;
  if (eyeMeshRenderer) eyeMeshRenderer->SetEnabled(true);
}

void EyesBlink::Update() {
  if (!eyeMeshRenderer || engine::Time::timeScale() == 0.0f) return;
  ++framesPassed;
  // Testing for equality works because the smallest draw, 100, lies beyond framesPerBlink, 6.
  if (framesPassed == framesPerBlink) EndBlink();
  else if (framesPassed == nextBlinkFrame) Blink();
}

void EyesBlink::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadComponent("eyeMeshRenderer", eyeMeshRenderer);
}

// --- billboard ---

void Billboard::Update() {
  engine::Camera* cam = targetCamera ? targetCamera.Get() : engine::Camera::main();
  if (!cam) return;
  engine::Transform* c = cam->transform();
  // Aims along the camera's forward from this object, not at the camera, so billboards in
  // different places stay parallel.
  transform()->LookAt(transform()->position() + c->forward(), c->up());
}

void Billboard::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadComponent("targetCamera", targetCamera);
}

// --- move to a point ---

void LerpToPosition::Update() {
  engine::Transform* tr = transform();
  // Start and OnEnable only raise the flag; the start point is read here, so a position set before
  // the first Update still counts.
  if (reset) {
    const engine::Vector3 p = tr->position();
    startingPosition = {p.x, p.y};
    middlePosition = {targetPosition.x, startingPosition.y};
    time = 0.0f;
    reset = false;
  }
  time += engine::Time::deltaTime();
  const float t = std::clamp(time, 0.0f, 1.0f);
  // Two lerps blended by a third give a quadratic curve: from (0, 0) to (10, 10) the middle is
  // (10, 0), and at t = 0.5 a is (5, 0), b is (10, 5) and p is (7.5, 2.5).
  const engine::Vector2 a = engine::Vector2::Lerp(startingPosition, middlePosition, t);
  const engine::Vector2 b = engine::Vector2::Lerp(middlePosition, targetPosition, t);
  const engine::Vector2 p = engine::Vector2::Lerp(a, b, t);
  tr->SetPosition({p.x, p.y, tr->position().z});
}

void LerpToPosition::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("targetPosition", targetPosition);
}

// --- clock ---

void ClockTimeAnimator::Show(int hour, int minute, int second) {
  if (minuteHand) minuteHand->transform()->SetLocalEulerAngles({0.0f, 0.0f, minute / 60.0f * 360.0f});
  // The remainder folds a 24-hour value onto the dial: 15 becomes 3, and 3 / 12 * 360 is 90
  // degrees.
  if (hourHand) hourHand->transform()->SetLocalEulerAngles({0.0f, 0.0f, (hour % 12) / 12.0f * 360.0f});
  if (secondHand) secondHand->transform()->SetLocalEulerAngles({0.0f, 0.0f, second / 60.0f * 360.0f});
}

void ClockTimeAnimator::Update() {
  const DateTime now = DateTime::Now();
  Show(now.Hour(), now.Minute(), now.Second());
}

void ClockTimeAnimator::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadObject("hourHand", hourHand);
  in.ReadObject("minuteHand", minuteHand);
  in.ReadObject("secondHand", secondHand);
}

}  // namespace Quorbit
