#pragma once
// The producer side of a Task: whoever holds it decides the result. The first result wins.
// Thread-safe: it may be completed from a worker thread, in which case the task's awaiters run
// at the main thread's next pump. A shared handle; when the last copy goes without a result, the
// task can never finish and its waiters are dropped (their frames destroyed, never resumed).
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/async/Task.h"

namespace engine {

template <typename T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : producer_(std::make_shared<detail::Producer<T>>()) {}

  engine::Task<T> Task() const { return engine::Task<T>(producer_->state); }

  bool TrySetResult(detail::ValueOr<T> value) const
    requires(!std::is_void_v<T>)
  {
    return producer_->state->TrySetResult(std::move(value));
  }
  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return producer_->state->TrySetResult(detail::Unit{});
  }
  // Always faults, even with an OperationCanceledException (use TrySetCanceled to cancel).
  bool TrySetException(std::exception_ptr error) const {
    if (!error) throw std::invalid_argument("TrySetException needs an exception.");
    return producer_->state->TrySetFault(std::move(error));
  }
  bool TrySetCanceled() const { return producer_->state->TrySetCanceled(); }

  void SetResult(detail::ValueOr<T> value) const
    requires(!std::is_void_v<T>)
  {
    Require(TrySetResult(std::move(value)));
  }
  void SetResult() const
    requires std::is_void_v<T>
  {
    Require(TrySetResult());
  }
  void SetException(std::exception_ptr error) const { Require(TrySetException(std::move(error))); }
  void SetCanceled() const { Require(TrySetCanceled()); }

  bool operator==(const TaskCompletionSource& o) const { return producer_ == o.producer_; }

 private:
  static void Require(bool set) {
    if (!set) {
      throw std::logic_error(
          "An attempt was made to transition a task to a final state when it had already completed.");
    }
  }
  std::shared_ptr<detail::Producer<T>> producer_;
};

}  // namespace engine
