#pragma once
// Small independent visual components placed on objects in scene files.
//
// MPB_SetPropertyOnAwake<T> (MPB_SetColourOnAwake, MPB_SetFloatOnAwake, MPB_SetIntOnAwake): on
//   creation stores `value` under `propertyName` in the renderer's per-object block, keeping the
//   block's other values; nothing without a name or a renderer.
// MPB_LerpFloatOnEnable: each enabling fades `property` from 0 to 1 over `duration` (scaled
//   time) when the renderer's shared material declares the property and duration > 0.
// EyesBlink: shows the closed-eye mesh for 6 frames, 100..299 frames after the previous blink
//   began; frames at time scale 0 do not count.
// Billboard: faces the way the camera (the main one when unset) faces.
// LerpToPosition: moves in one second on a curve to targetPosition (leaving horizontally,
//   arriving vertically), restarting from where it is on each enabling.
// ClockTimeAnimator: turns the hands to the device's local time in whole steps.
#include <string>

#include "engine/async/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace Quorbit {

template <typename T>
class MPB_SetPropertyOnAwake : public engine::Behaviour {
 public:
  void SetProperty() {
    if (propertyName.empty()) return;
    auto* r = GetComponent<engine::Renderer>();
    if (!r) return;
    engine::MaterialPropertyBlock mpb;
    r->GetPropertyBlock(mpb);
    SetProperty(mpb, propertyName, value);
    r->SetPropertyBlock(mpb);
  }
  virtual void SetProperty(engine::MaterialPropertyBlock& mpb, const std::string& name, const T& v) = 0;

  std::string propertyName;
  T value{};

  void ReadFields(engine::FieldReader& in) override {
    engine::Behaviour::ReadFields(in);
    in.Read("propertyName", propertyName);
    in.Read("value", value);
  }

 protected:
  void Awake() override { SetProperty(); }
};

class MPB_SetColourOnAwake : public MPB_SetPropertyOnAwake<engine::Color> {
 public:
  using MPB_SetPropertyOnAwake::SetProperty;
  void SetProperty(engine::MaterialPropertyBlock& mpb, const std::string& name, const engine::Color& v) override {
    mpb.SetColor(name, v);
  }
};

class MPB_SetFloatOnAwake : public MPB_SetPropertyOnAwake<float> {
 public:
  using MPB_SetPropertyOnAwake::SetProperty;
  void SetProperty(engine::MaterialPropertyBlock& mpb, const std::string& name, const float& v) override {
    mpb.SetFloat(name, v);
  }
};

class MPB_SetIntOnAwake : public MPB_SetPropertyOnAwake<int> {
 public:
  using MPB_SetPropertyOnAwake::SetProperty;
  void SetProperty(engine::MaterialPropertyBlock& mpb, const std::string& name, const int& v) override {
    mpb.SetInt(name, v);
  }
};

class MPB_LerpFloatOnEnable : public engine::Behaviour {
 public:
  engine::Routine LerpProperty(float from, float to);

  std::string property;
  float duration = 0.0f;
  engine::Ref<engine::Renderer> _renderer;
  int propertyId = 0;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void OnEnable() override;
};

class EyesBlink : public engine::Behaviour {
 public:
  static constexpr int blinkFrequencyFramesMin = 100;
  static constexpr int blinkFrequencyFramesMax = 300;
  static constexpr int framesPerBlink = 6;

  void Blink();
  void EndBlink();

  engine::Ref<engine::MeshRenderer> eyeMeshRenderer;
  int framesPassed = 0;
  int nextBlinkFrame = 150;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Awake() override { EndBlink(); }
  void Update() override;
};

class Billboard : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> targetCamera;
  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Update() override;
};

class LerpToPosition : public engine::Behaviour {
 public:
  engine::Vector2 targetPosition;
  engine::Vector2 startingPosition;
  engine::Vector2 middlePosition;
  float time = 0.0f;
  bool reset = false;

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Start() override { reset = true; }
  void OnEnable() override { reset = true; }
  void Update() override;
};

class ClockTimeAnimator : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hourHand;
  engine::Ref<engine::GameObject> minuteHand;
  engine::Ref<engine::GameObject> secondHand;
  // The hands for a local time of day.
  void Show(int hour, int minute, int second);

  void ReadFields(engine::FieldReader& in) override;

 protected:
  void Update() override;
};

}  // namespace Quorbit
