#pragma once
// The pointer, touches, keys and typed text as the game reads them. A backend (or ScriptedInput)
// writes the state; game code reads it. Edges (down/up this frame, touch phases Began/Ended,
// typed text, scroll) belong to the frame in which they were reported: whoever feeds input calls
// BeginFrame before reporting a frame's events. Main thread only.
//
// Touches drive the mouse as well while simulateMouseWithTouches is on (the default): the
// first finger down is the primary pointer, so code reading button 0 and mousePosition works
// for mouse and touch alike. With multiTouchEnabled off, fingers after the first are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  static constexpr int kMouseButtons = 3;

  // --- pointer ---
  // In screen pixels, origin at the bottom left; z is always 0.
  static Vector3 mousePosition();
  static void SetMousePosition(const Vector3& position);
  static bool mousePresent();
  static void SetMousePresent(bool present);
  // Wheel movement this frame (y up); reports add up within a frame.
  static Vector2 mouseScrollDelta();
  static void AddMouseScrollDelta(const Vector2& delta);

  // Button 0 is the primary button (or the first touch). Out-of-range buttons read false.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Reports a press or release; a change records the matching edge for this frame.
  static void SetMouseButton(int button, bool held);

  // --- touch ---
  static int touchCount();
  // Throws std::out_of_range for a bad index.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool enabled);
  // Backend reports. A finger that is already down is moved; a move or end of an unknown finger
  // is ignored. A finger that began and ended within one frame reads Ended for that frame.
  static void ReportTouchBegan(int fingerId, const Vector2& position);
  static void ReportTouchMoved(int fingerId, const Vector2& position);
  static void ReportTouchEnded(int fingerId, const Vector2& position, bool canceled = false);

  // --- keys ---
  // Keys outside KeyCode's range read false.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key held / pressed this frame.
  static bool anyKey();
  static bool anyKeyDown();
  static void SetKey(KeyCode key, bool held);

  // --- text ---
  // UTF-8 text typed this frame, for input fields. Editing keys (Backspace, Return) arrive as keys.
  static const std::string& inputString();
  static void AppendInputString(std::string_view text);

  // Forgets the previous frame's edges, touch phases and typed text.
  static void BeginFrame();
  static void ResetForTests();
};

}  // namespace engine
