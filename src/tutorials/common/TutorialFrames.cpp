#include "src/tutorials/common/TutorialFrames.h"

#include "engine/async/MainThread.h"
#include "engine/time/Time.h"

namespace Quorbit::Tutorials {

struct FrameList {
  static inline NextFrame* head = nullptr;
  static inline NextFrame* tail = nullptr;
  static inline std::size_t count = 0;
  // The frame whose pump the resuming job was posted for; a job dropped with the task queue
  // (tests reset it) is posted again by the next waiter of a later frame.
  static inline long long postedFrame = -1;

  static void ResumeAll() {
    postedFrame = -1;
    NextFrame* waiting = head;
    head = tail = nullptr;
    count = 0;
    while (waiting) {
      NextFrame* next = waiting->next_;  // the resumed routine may reuse the node's frame
      waiting->handle_.resume();
      waiting = next;
    }
  }
};

void NextFrame::await_suspend(std::coroutine_handle<> handle) noexcept {
  handle_ = handle;
  next_ = nullptr;
  if (FrameList::tail) {
    FrameList::tail->next_ = this;
  } else {
    FrameList::head = this;
  }
  FrameList::tail = this;
  ++FrameList::count;
  const long long frame = engine::Time::frameCount();
  if (FrameList::postedFrame != frame) {
    FrameList::postedFrame = frame;
    engine::MainThread::Post(&FrameList::ResumeAll);
  }
}

std::size_t WaitingRoutines() { return FrameList::count; }

void ResetFramesForTests() {
  FrameList::postedFrame = -1;
  if (FrameList::head) {
    FrameList::postedFrame = engine::Time::frameCount();
    engine::MainThread::Post(&FrameList::ResumeAll);
  }
}

}  // namespace Quorbit::Tutorials
