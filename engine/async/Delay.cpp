#include "engine/async/Delay.h"

#include <memory>
#include <stdexcept>

#include "engine/async/BlockPool.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

// Shared by the timer and the cancellation callback; whichever comes first completes the task
// and removes the other.
struct DelayOperation {
  TaskCompletionSource<> done;
  CancellationTokenRegistration registration;
  std::uint64_t timer = 0;
};

}  // namespace

Task<> Delay(int milliseconds, CancellationToken token) {
  if (milliseconds < -1) throw std::out_of_range("Delay: milliseconds must be -1 (infinite) or more.");
  if (token.IsCancellationRequested()) return Task<>::FromCanceled();
  if (milliseconds == 0) return Task<>::CompletedTask();

  // With its shared count, from the thread's kept blocks, as task states are.
  auto op = std::allocate_shared<DelayOperation>(detail::BlockAllocator<DelayOperation>());
  auto task = op->done.Task();
  if (milliseconds > 0) {
    auto due = Clock::MonotonicNanos() + static_cast<std::int64_t>(milliseconds) * 1'000'000;
    op->timer = MainThread::AddTimer(due, [op] {
      if (op->done.TrySetResult()) op->registration.Dispose();
    });
  }
  if (token.CanBeCanceled()) {
    // Removed again when the timer fires, so a long-lived token collects no finished delays.
    op->registration = token.Register([op, timer = op->timer] {
      if (timer != 0) MainThread::CancelTimer(timer);
      op->done.TrySetCanceled();
    });
  }
  return task;
}

Task<> Yield() {
  auto next = detail::MakeState<void>();
  detail::PostCompletion(next);
  return Task<>(std::move(next));
}

}  // namespace engine
