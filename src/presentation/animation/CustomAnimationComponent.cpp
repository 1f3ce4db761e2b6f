/*
 * Turns frame time into a tween's progress and hands it to UpdateAnimation, where a subclass makes
 * it visible. Step does this while isPlaying is set, and also runs the configured ending once a
 * tween that doesn't loop has passed 1. Reset rewinds the state that Step carries between frames.
 * Trigger and OnEnable follow it with progress 0, so the start value shows at once, even when a
 * delay is set.
 */
#include "src/presentation/animation/CustomAnimationComponent.h"

#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/time/Time.h"
#include "src/foundation/AnimationUtils.h"
#include "src/foundation/DebugLog.h"
#include "src/presentation/animation/AnimationFields.h"

namespace Quorbit {

void CustomAnimationComponent::Trigger() {
  Reset();
  UpdateAnimation(0.0f);
}

void CustomAnimationComponent::Reset() {
  isPlaying = true;
  elapsed = 0.0f;
}

void CustomAnimationComponent::OnEnable() {
  if (resetOnEnable) {
    Reset();
    UpdateAnimation(0.0f);
  }
}

void CustomAnimationComponent::DisableWithError(const std::string& message) {
  DebugLog::LogError(message + AnimationUtils::GetHeirarchyPathToGameObject(gameObject()), this);
  SetEnabled(false);
}

void CustomAnimationComponent::Step() {
  if (!isPlaying) return;
  if (!target) {
    DisableWithError("Custom Animator had no target. Disabling: ");
    return;
  }
  const float dt = unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  // Progress counts passes, not seconds: with duration 2, speedMultiplier 1 and a frame of 0.5 s
  // it grows by 0.25. The delay is compared with the same number, so a delay of 0.5 lasts one
  // second there.
  elapsed += dt / duration * speedMultiplier;
  if (loop || elapsed <= 1.0f) {
    if (elapsed > delay) UpdateAnimation(std::fmod(elapsed, 1.0f));
    return;
  }
  UpdateAnimation(1.0f);
  // The animation may have destroyed or switched off what follows.
  if (disableObjectOnEnd && gameObject()) gameObject()->SetActive(false);
  // disableOnEnd wins over stopPlayingOnEnd and leaves isPlaying and elapsed as they are, so
  // enabling again without resetOnEnable makes the next step run the ending once more.
  if (disableOnEnd) {
    SetEnabled(false);
  } else if (stopPlayingOnEnd) {
    isPlaying = false;
  }
}

void CustomAnimationComponent::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.ReadObject("target", target);
  in.Read("duration", duration);
  animation_fields::ReadCurve(in, "curve", curve);
  in.Read("isPlaying", isPlaying);
  in.Read("loop", loop);
  in.Read("unscaledTime", unscaledTime);
  in.Read("disableOnEnd", disableOnEnd);
  in.Read("disableObjectOnEnd", disableObjectOnEnd);
  in.Read("stopPlayingOnEnd", stopPlayingOnEnd);
  in.Read("resetOnEnable", resetOnEnable);
  in.Read("delay", delay);
  in.Read("speedMultiplier", speedMultiplier);
}

void CustomAnimationComponent::RemapReferences(const engine::ObjectRemap& map) { map.Remap(target); }

}  // namespace Quorbit
