#pragma once
// The base of the editor-configured tweens: it advances a progress in passes of the curve
// (elapsed: 1 = one duration at speed 1) from the frame time, wraps it or ends it, honours a
// start delay, and hands the progress to UpdateAnimation, which applies the curve there.
//
// Each frame while enabled and playing: a missing target logs "Custom Animator had no target.
// Disabling: <path>" and disables the component; otherwise elapsed += dt / duration *
// speedMultiplier (dt real when unscaledTime). Looping, or not yet past 1: the fractional part
// of elapsed is applied once elapsed exceeds delay. Past the end of a non-looping tween: the
// value at 1 is applied, then the object is deactivated (disableObjectOnEnd), the component
// disabled (disableOnEnd) or playing stopped (stopPlayingOnEnd); with none of them the end value
// is applied every frame. Enabling restarts the tween when resetOnEnable is set.
//
// Scene fields: "target" (object path), "duration", "curve",
// "isPlaying", "loop", "unscaledTime", "disableOnEnd", "disableObjectOnEnd",
// "stopPlayingOnEnd", "resetOnEnable", "delay", "speedMultiplier".
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Quorbit {

class CustomAnimationComponent : public engine::Behaviour {
 public:
  // Reset(), then the start value at once.
  void Trigger();
  virtual void UpdateAnimation(float currentTime) = 0;
  // isPlaying = true, elapsed = 0.
  virtual void Reset();

  // The frame step (Update calls it; tests may call it directly).
  void Step();

  engine::Ref<engine::GameObject> target;
  float duration = 1.0f;
  engine::AnimationCurve curve;
  bool isPlaying = true;
  bool loop = true;
  bool unscaledTime = false;
  bool disableOnEnd = false;
  bool disableObjectOnEnd = false;
  bool stopPlayingOnEnd = false;
  bool resetOnEnable = true;
  float delay = 0.0f;
  float elapsed = 0.0f;
  float speedMultiplier = 1.0f;

  void ReadFields(engine::FieldReader& in) override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 protected:
  CustomAnimationComponent() = default;
  void OnEnable() override;
  void Update() override { Step(); }
  // Logs the error with this object's path and disables the component.
  void DisableWithError(const std::string& message);
};

}  // namespace Quorbit
