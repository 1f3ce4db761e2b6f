/*
 * Holds one process-wide input state that backends write through the Set, Add, Append and Report
 * calls and game code reads back. Held states last until changed, while edges, scroll and typed
 * text last until BeginFrame clears them. Touch reports also feed the mouse: one primary finger
 * moves the pointer and holds button 0 through the same setters a real mouse uses. Nothing here is
 * locked, so all calls belong on one thread.
 */
#include "engine/input/Input.h"

#include <bitset>
#include <stdexcept>

namespace engine {

namespace {
struct InputState {
  Vector3 mousePosition;
  bool mousePresent = true;
  Vector2 scrollDelta;
  // The edges are kept apart from the held state, so a press and release within one frame leaves
  // held false with both down and up true, and a quick click is not lost.
  bool held[Input::kMouseButtons] = {};
  bool down[Input::kMouseButtons] = {};
  bool up[Input::kMouseButtons] = {};

  std::vector<Touch> touches;
  bool multiTouch = true;
  bool simulateMouse = true;
  int primaryFinger = -1;  // the finger driving the mouse, -1 for none

  std::bitset<kKeyCodeCount> keyHeld;
  std::bitset<kKeyCodeCount> keyDown;
  std::bitset<kKeyCodeCount> keyUp;

  std::string inputString;
};

InputState& State() {
  static InputState s;
  return s;
}

bool InRange(int button) { return button >= 0 && button < Input::kMouseButtons; }

// Returns -1 for None and for numbers outside the table; the bitsets' test and set would throw
// std::out_of_range on such an index.
int KeyIndex(KeyCode key) {
  const int k = static_cast<int>(key);
  return k > 0 && k < kKeyCodeCount ? k : -1;
}

bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// The finger's live entry (a finger lifted this frame and put down again has two).
Touch* FindLive(int fingerId) {
  // Searched from the back, where the newest entry is. The pointer leads into the touches vector,
  // so it must not be kept across a push_back or erase.
  auto& touches = State().touches;
  for (auto it = touches.rbegin(); it != touches.rend(); ++it)
    if (it->fingerId == fingerId && !IsOver(it->phase)) return &*it;
  return nullptr;
}

// Lifted touches stay listed until the next BeginFrame but do not count here, so with multi-touch
// off a new finger can land in the frame the old one left.
int LiveCount() {
  int n = 0;
  for (const Touch& t : State().touches) n += IsOver(t.phase) ? 0 : 1;
  return n;
}
}  // namespace

Vector3 Input::mousePosition() { return State().mousePosition; }
void Input::SetMousePosition(const Vector3& position) { State().mousePosition = {position.x, position.y, 0.0f}; }
bool Input::mousePresent() { return State().mousePresent; }
void Input::SetMousePresent(bool present) { State().mousePresent = present; }
Vector2 Input::mouseScrollDelta() { return State().scrollDelta; }
void Input::AddMouseScrollDelta(const Vector2& delta) { State().scrollDelta += delta; }

bool Input::GetMouseButton(int button) { return InRange(button) && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return InRange(button) && State().down[button]; }
bool Input::GetMouseButtonUp(int button) { return InRange(button) && State().up[button]; }

void Input::SetMouseButton(int button, bool held) {
  if (!InRange(button)) return;
  InputState& s = State();
  // Repeating the present state records no edge, so a backend may report a held button every
  // frame.
  if (s.held[button] == held) return;
  s.held[button] = held;
  (held ? s.down : s.up)[button] = true;
}

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of range");
  return touches[static_cast<std::size_t>(index)];
}

// This refers to the live list: later reports and BeginFrame change it and can invalidate
// iterators.
const std::vector<Touch>& Input::touches() { return State().touches; }
bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }
bool Input::simulateMouseWithTouches() { return State().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool enabled) { State().simulateMouse = enabled; }

void Input::ReportTouchBegan(int fingerId, const Vector2& position) {
  InputState& s = State();
  // A repeated begin must not add a second live entry for the same finger.
  if (FindLive(fingerId)) {
    ReportTouchMoved(fingerId, position);
    return;
  }
  if (!s.multiTouch && LiveCount() > 0) return;
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = TouchPhase::Began;
  s.touches.push_back(t);
  // The role is taken when a finger lands and is not handed over. With fingers 0 and 1 down,
  // lifting 0 releases button 0 and finger 1 does not take over; the next finger to land does.
  if (s.simulateMouse && s.primaryFinger < 0) {
    s.primaryFinger = fingerId;
    SetMousePosition({position.x, position.y, 0.0f});
    SetMouseButton(0, true);
  }
}

void Input::ReportTouchMoved(int fingerId, const Vector2& position) {
  InputState& s = State();
  Touch* t = FindLive(fingerId);
  if (!t) return;
  // Several moves in one frame add up: x going 10, 14, 20 gives a delta of 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  // Began is kept for the whole frame, so a touch that lands and moves at once is still seen as
  // new.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (fingerId == s.primaryFinger) SetMousePosition({position.x, position.y, 0.0f});
}

void Input::ReportTouchEnded(int fingerId, const Vector2& position, bool canceled) {
  InputState& s = State();
  Touch* t = FindLive(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  // simulateMouse is not consulted here, so switching it off during a touch still releases button
  // 0 when the primary finger lifts.
  if (fingerId == s.primaryFinger) {
    s.primaryFinger = -1;
    SetMousePosition({position.x, position.y, 0.0f});
    SetMouseButton(0, false);
  }
}

bool Input::GetKey(KeyCode key) {
  const int k = KeyIndex(key);
  return k >= 0 && State().keyHeld.test(static_cast<std::size_t>(k));
}
bool Input::GetKeyDown(KeyCode key) {
  const int k = KeyIndex(key);
  return k >= 0 && State().keyDown.test(static_cast<std::size_t>(k));
}
bool Input::GetKeyUp(KeyCode key) {
  const int k = KeyIndex(key);
  return k >= 0 && State().keyUp.test(static_cast<std::size_t>(k));
}
// Mouse buttons count as keys, and so does a touch that is holding button 0.
bool Input::anyKey() { return State().keyHeld.any() || GetMouseButton(0) || GetMouseButton(1) || GetMouseButton(2); }
bool Input::anyKeyDown() {
  return State().keyDown.any() || GetMouseButtonDown(0) || GetMouseButtonDown(1) || GetMouseButtonDown(2);
}

void Input::SetKey(KeyCode key, bool held) {
  const int k = KeyIndex(key);
  if (k < 0) return;
  InputState& s = State();
  const auto i = static_cast<std::size_t>(k);
  if (s.keyHeld.test(i) == held) return;  // key repeat: no new edge
  s.keyHeld.set(i, held);
  (held ? s.keyDown : s.keyUp).set(i);
}

const std::string& Input::inputString() { return State().inputString; }
void Input::AppendInputString(std::string_view text) { State().inputString.append(text); }

void Input::BeginFrame() {
  InputState& s = State();
  for (int i = 0; i < kMouseButtons; ++i) s.down[i] = s.up[i] = false;
  s.scrollDelta = Vector2();
  s.keyDown.reset();
  s.keyUp.reset();
  s.inputString.clear();
  // Finished touches go first; the loop below would otherwise turn Ended into Stationary and they
  // would never leave the list.
  std::erase_if(s.touches, [](const Touch& t) { return IsOver(t.phase); });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
  }
}

// Also puts the multi-touch and mouse simulation settings back to on.
void Input::ResetForTests() { State() = InputState{}; }

}  // namespace engine
