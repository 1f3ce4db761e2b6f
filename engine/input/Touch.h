#pragma once
// One finger on the screen as the game reads it for a frame.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  // Screen pixels, origin at the bottom left.
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
