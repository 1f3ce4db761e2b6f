#pragma once
// The pointer as the game reads it. A backend (or a test) writes the state; game code reads it.
// Button edges (down/up) belong to the frame in which they were reported: the backend calls
// BeginFrame before reporting a frame's events. Main thread only.
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  // In screen pixels, origin at the bottom left; z is always 0.
  static Vector3 mousePosition();
  static void SetMousePosition(const Vector3& position);
  static bool mousePresent();
  static void SetMousePresent(bool present);

  // Button 0 is the primary button (or the first touch). Out-of-range buttons read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Reports a press or release; a change records the matching edge for this frame.
  static void SetMouseButton(int button, bool held);

  // Forgets the previous frame's edges.
  static void BeginFrame();
  static void ResetForTests();
};

}  // namespace engine
