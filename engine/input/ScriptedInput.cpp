/*
 * Records input as callbacks grouped by frame and plays them into Input, one group per ApplyFrame.
 * Recording calls append to the frame under the cursor, and NextFrame moves the cursor on, so
 * calls without a NextFrame between them play in the same frame. Press, MoveTo and Release become
 * mouse or single-finger events according to useTouch_ at the time of recording, not of playback.
 */
#include "engine/input/ScriptedInput.h"

#include <utility>

#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr int kPointerFinger = 0;
}

// Frames are created when something is recorded in them. With one frame stored and the cursor at
// 3, three more are added so that index 3 exists.
ScriptedInput::Frame& ScriptedInput::CursorFrame() {
  while (frames_.size() <= cursor_) frames_.emplace_back();
  return frames_[cursor_];
}

ScriptedInput& ScriptedInput::Add(std::function<void()> action) {
  CursorFrame().push_back(std::move(action));
  return *this;
}

ScriptedInput& ScriptedInput::Press(const Vector2& position) {
  // Release takes no position, so a touch is ended at the point remembered here.
  lastPointer_ = position;
  if (useTouch_) return TouchBegin(kPointerFinger, position);
  return Add([position] {
    Input::SetMousePosition({position.x, position.y, 0.0f});
    Input::SetMouseButton(0, true);
  });
}

ScriptedInput& ScriptedInput::MoveTo(const Vector2& position) {
  lastPointer_ = position;
  if (useTouch_) return TouchMove(kPointerFinger, position);
  return Add([position] { Input::SetMousePosition({position.x, position.y, 0.0f}); });
}

ScriptedInput& ScriptedInput::Release() {
  if (useTouch_) return TouchEnd(kPointerFinger, lastPointer_);
  return Add([] { Input::SetMouseButton(0, false); });
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
  return Add([key] { Input::SetKey(key, true); });
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
  return Add([key] { Input::SetKey(key, false); });
}
ScriptedInput& ScriptedInput::Type(std::string text) {
  return Add([text = std::move(text)] { Input::AppendInputString(text); });
}
ScriptedInput& ScriptedInput::Scroll(const Vector2& delta) {
  return Add([delta] { Input::AddMouseScrollDelta(delta); });
}
ScriptedInput& ScriptedInput::TouchBegin(int fingerId, const Vector2& position) {
  return Add([fingerId, position] { Input::ReportTouchBegan(fingerId, position); });
}
ScriptedInput& ScriptedInput::TouchMove(int fingerId, const Vector2& position) {
  return Add([fingerId, position] { Input::ReportTouchMoved(fingerId, position); });
}
ScriptedInput& ScriptedInput::TouchEnd(int fingerId, const Vector2& position) {
  return Add([fingerId, position] { Input::ReportTouchEnded(fingerId, position); });
}
ScriptedInput& ScriptedInput::Do(std::function<void()> action) {
  // Calling an empty std::function throws, so it is dropped now rather than failing during
  // playback.
  if (!action) return *this;
  return Add(std::move(action));
}

ScriptedInput& ScriptedInput::NextFrame(int frames) {
  if (frames > 0) cursor_ += static_cast<std::size_t>(frames);
  return *this;
}

// Press and release get a frame each, so the game sees the button held in between. The last
// NextFrame gives whatever is recorded next its own frame.
ScriptedInput& ScriptedInput::Click(const Vector2& position) {
  Press(position).NextFrame();
  return Release().NextFrame();
}

ScriptedInput& ScriptedInput::Drag(const Vector2& from, const Vector2& to, int moveFrames) {
  if (moveFrames < 1) moveFrames = 1;
  Press(from);
  for (int i = 1; i <= moveFrames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
    // With moveFrames 4, t runs 0.25, 0.5, 0.75, 1. The last step uses `to` itself, so rounding
    // cannot shift the end point.
    NextFrame().MoveTo(i == moveFrames ? to : Vector2::LerpUnclamped(from, to, t));
  }
  return NextFrame().Release().NextFrame();
}

ScriptedInput& ScriptedInput::TapKey(KeyCode key) {
  KeyDown(key).NextFrame();
  return KeyUp(key).NextFrame();
}

void ScriptedInput::ApplyFrame() {
  // Runs even with nothing recorded, or the previous frame's edges would stay set. It comes before
  // the actions because it would wipe what they report.
  Input::BeginFrame();
  // The cursor keeps its distance from the present: a frame recorded "two frames on" stays so.
  cursor_ = cursor_ > 0 ? cursor_ - 1 : 0;
  if (frames_.empty()) return;
  // Taken out first: an action may record more input for later frames.
  Frame frame = std::move(frames_.front());
  frames_.pop_front();
  // Actions run in recording order. With the cursor at 0, input recorded by an action lands in the
  // next frame, as this one is already off the queue.
  for (auto& action : frame) action();
}

std::function<void()> ScriptedInput::Hook() {
  // Captures this, so the object must stay alive and in place while the hook can be called.
  return [this] { ApplyFrame(); };
}

// Empty frames between actions do count: action, empty, action, empty gives 3.
std::size_t ScriptedInput::pendingFrames() const {
  // Trailing empty frames (a cursor moved on past the last action) play nothing.
  std::size_t n = frames_.size();
  while (n > 0 && frames_[n - 1].empty()) --n;
  return n;
}

void ScriptedInput::Clear() {
  frames_.clear();
  cursor_ = 0;
}

}  // namespace engine
