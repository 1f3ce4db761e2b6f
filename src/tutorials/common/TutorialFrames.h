#pragma once
// The tutorials' poll: a routine that waits resumes once per frame. Waiting routines are kept in
// one list resumed by a single job posted per frame, so a poll allocates nothing; the list stays
// reachable, so a routine never resumed (a test that drops the frame loop) is not lost memory.
#include <coroutine>
#include <cstddef>

namespace Quorbit::Tutorials {

class NextFrame {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) noexcept;
  void await_resume() const noexcept {}

 private:
  friend struct FrameList;
  std::coroutine_handle<> handle_;
  NextFrame* next_ = nullptr;
};

// Routines waiting for the next frame (for tests and the allocation check).
std::size_t WaitingRoutines();
// After a test dropped the task queue and reset the frame count: posts the resuming job again
// when routines are still waiting.
void ResetFramesForTests();

}  // namespace Quorbit::Tutorials
