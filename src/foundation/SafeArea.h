#pragma once
// Keeps a full-screen rectangle on a canvas inside the device's safe area (notches, rounded
// corners). The horizontal insets are made symmetric so centred layouts stay centred.
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}

namespace Quorbit {

class SafeArea : public engine::Behaviour {
 public:
  SafeArea() = default;

  // Insets of the safe area from the screen edges, in screen pixels.
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  // The nearest canvas at or above this object.
  engine::Ref<engine::Canvas> canvas;

  // Reads the insets from the screen's safe area (Start does this).
  void ReadInsets();
  // Sets the rectangle's offsets from the insets, converted to canvas units.
  void Apply();

 protected:
  void Start() override;
};

}  // namespace Quorbit
