#pragma once
// A script of input, frame by frame, for tests and automated runs. Actions are recorded into
// the frame under the cursor; ApplyFrame (run by the frame loop's input hook) starts a new input
// frame (Input::BeginFrame) and plays the first recorded frame, so its edges read true for
// exactly that frame. With nothing queued a frame still begins, so held buttons stay held.
//
//   ScriptedInput script;
//   loop.SetInputHook(script.Hook());
//   script.Click({100, 200}).TapKey(KeyCode::Escape);   // press, release, key down, key up
//
// Simple actions (Press, MoveTo, Release, KeyDown, KeyUp, Type, touch reports) go into the
// cursor's frame. Gestures (Click, Drag, TapKey) fill whole frames from the cursor on and leave
// the cursor on the frame after their last action. Main thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class ScriptedInput {
 public:
  // --- simple actions, into the cursor's frame ---
  // Primary pointer (mouse button 0, or finger 0 in touch mode) down at `position`.
  ScriptedInput& Press(const Vector2& position);
  ScriptedInput& MoveTo(const Vector2& position);
  // Released where the pointer last was.
  ScriptedInput& Release();
  ScriptedInput& KeyDown(KeyCode key);
  ScriptedInput& KeyUp(KeyCode key);
  ScriptedInput& Type(std::string text);
  ScriptedInput& Scroll(const Vector2& delta);
  ScriptedInput& TouchBegin(int fingerId, const Vector2& position);
  ScriptedInput& TouchMove(int fingerId, const Vector2& position);
  ScriptedInput& TouchEnd(int fingerId, const Vector2& position);
  // Anything else, run when its frame is applied.
  ScriptedInput& Do(std::function<void()> action);

  // --- frames ---
  // Moves the cursor on by `frames` (later actions go that many frames later).
  ScriptedInput& NextFrame(int frames = 1);

  // --- gestures ---
  // Press in the cursor's frame, release in the next.
  ScriptedInput& Click(const Vector2& position);
  // Press at `from`, then `moveFrames` frames of even steps ending at `to`, then release at `to`
  // in the frame after (at least one move frame).
  ScriptedInput& Drag(const Vector2& from, const Vector2& to, int moveFrames = 4);
  // Key down in the cursor's frame, up in the next.
  ScriptedInput& TapKey(KeyCode key);

  // The primary pointer as a finger (touch reports, which drive the mouse too) instead of the
  // mouse. Applies to actions recorded afterwards.
  void SetUseTouch(bool useTouch) { useTouch_ = useTouch; }

  // Begins an input frame and plays the first queued frame.
  void ApplyFrame();
  // ApplyFrame as a frame-loop input hook; the script must outlive the hook.
  std::function<void()> Hook();

  // Queued frames not yet applied (the cursor's frame counts once it holds actions).
  std::size_t pendingFrames() const;
  bool empty() const { return pendingFrames() == 0; }
  void Clear();

 private:
  using Frame = std::vector<std::function<void()>>;
  Frame& CursorFrame();
  ScriptedInput& Add(std::function<void()> action);

  std::deque<Frame> frames_;
  std::size_t cursor_ = 0;  // index into frames_ of the frame being recorded
  Vector2 lastPointer_;     // where the recorded pointer is, for Release and gestures
  bool useTouch_ = false;
};

}  // namespace engine
