#include "engine/input/Input.h"

namespace engine {

namespace {
struct InputState {
  Vector3 mousePosition;
  bool mousePresent = true;
  bool held[Input::kMouseButtons] = {};
  bool down[Input::kMouseButtons] = {};
  bool up[Input::kMouseButtons] = {};
};

InputState& State() {
  static InputState s;
  return s;
}

bool InRange(int button) { return button >= 0 && button < Input::kMouseButtons; }
}  // namespace

Vector3 Input::mousePosition() { return State().mousePosition; }
void Input::SetMousePosition(const Vector3& position) { State().mousePosition = {position.x, position.y, 0.0f}; }
bool Input::mousePresent() { return State().mousePresent; }
void Input::SetMousePresent(bool present) { State().mousePresent = present; }

bool Input::GetMouseButton(int button) { return InRange(button) && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return InRange(button) && State().down[button]; }
bool Input::GetMouseButtonUp(int button) { return InRange(button) && State().up[button]; }

void Input::SetMouseButton(int button, bool held) {
  if (!InRange(button)) return;
  InputState& s = State();
  if (s.held[button] == held) return;
  s.held[button] = held;
  (held ? s.down : s.up)[button] = true;
}

void Input::BeginFrame() {
  InputState& s = State();
  for (int i = 0; i < kMouseButtons; ++i) s.down[i] = s.up[i] = false;
}

void Input::ResetForTests() { State() = InputState{}; }

}  // namespace engine
