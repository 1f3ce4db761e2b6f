#pragma once
// One pointer's state as the event system hands it to raycasts and widgets.
#include "engine/math/Vector2.h"

namespace engine {

class EventSystem;

struct PointerEventData {
  PointerEventData() = default;
  explicit PointerEventData(EventSystem* system) : eventSystem(system) {}

  EventSystem* eventSystem = nullptr;
  // Screen pixels from the bottom left.
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  // -1 the left mouse button, 0 and up touches.
  int pointerId = -1;
};

}  // namespace engine
