#pragma once
// Runs blocking work (socket calls, file reads) off the main thread. The result is delivered back
// to the main thread: awaiters resume at the next pump.
#include <exception>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {

// Runs `work` on a new detached thread. Its return value completes the task; an exception faults
// it, an OperationCanceledException cancels it. `work` must not touch main-thread state.
template <typename F>
auto RunOnWorker(F work) -> Task<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  TaskCompletionSource<R> done;
  std::thread([work = std::move(work), done]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        work();
        done.TrySetResult();
      } else {
        done.TrySetResult(work());
      }
    } catch (const OperationCanceledException&) {
      done.TrySetCanceled();
    } catch (...) {
      done.TrySetException(std::current_exception());
    }
  }).detach();
  return done.Task();
}

}  // namespace engine
