#pragma once
// Task<T>: an awaitable result with main-thread continuation semantics.
//
// A coroutine returning Task<T> starts at once and runs synchronously up to its first co_await
// of something unfinished. Awaiting a finished task continues inline. A task finished on the
// main thread resumes its awaiters inline, inside the completing call; one finished on another
// thread posts them to the main thread's next pump. Exceptions travel through co_await; a task
// that ends with OperationCanceledException is canceled rather than faulted.
//
// Task is a shared handle: copies refer to one result and any number may await it; T must be
// copyable. A frame is destroyed as soon as its coroutine finishes. A task that nothing can
// finish any more (its completion sources or its producing frame are gone) drops its waiters:
// their frames are destroyed without resuming. A coroutine that itself holds the only completion
// source of what it awaits keeps itself alive, so hand the source to whoever completes it.
// A faulted task nobody looked at (awaited, Result, Exception, IsFaulted, Forget, a combinator)
// reports its error to the unobserved-error hook when the last handle goes.
//
// Await named tasks only. g++ 12 mishandles temporaries with destructors inside a co_await
// expression (a task returned by the call being awaited, a lambda or shared pointer built for
// its arguments): they can be destroyed twice. So name the task first, then await it:
//     auto wait = Delay(250, token);
//     co_await wait;
// For the same reason awaiter types get a constructor: an aggregate-initialised awaiter
// temporary is destroyed twice. Call sites keep a short "named first: see Task.h".
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskState.h"

namespace engine {

template <typename T = void>
class Task;

namespace detail {

template <typename T>
class PromiseBase {
 public:
  PromiseBase() = default;
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;
  // Destroyed before finishing: nothing will ever complete the task.
  ~PromiseBase() {
    if (state_) state_->Abandon();
  }

  // Frames come from the thread's kept blocks: a coroutine started every frame or shot (a wait,
  // a power-up's activation) then allocates nothing once its size has been seen.
  static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
  static void operator delete(void* frame, std::size_t bytes) noexcept { FreeBlock(frame, bytes); }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

 protected:
  std::shared_ptr<TaskState<T>> state_ = MakeState<T>();
  std::exception_ptr error_;
};

template <typename T>
class Promise;

// Destroys the frame first (its locals go before anyone resumes), then completes the state.
template <typename T>
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Promise<T>> frame) noexcept { frame.promise().Finish(frame); }
  void await_resume() const noexcept {}
};

template <typename T>
class Promise final : public PromiseBase<T> {
 public:
  Task<T> get_return_object();
  FinalAwaiter<T> final_suspend() noexcept { return {}; }
  void return_value(T value) { value_.emplace(std::move(value)); }

  void Finish(std::coroutine_handle<Promise> frame) noexcept {
    auto state = std::move(this->state_);
    if (auto error = std::move(this->error_)) {
      frame.destroy();
      state->TrySetError(std::move(error));
      return;
    }
    T value = std::move(*value_);
    frame.destroy();
    state->TrySetResult(std::move(value));
  }

 private:
  std::optional<T> value_;
};

template <>
class Promise<void> final : public PromiseBase<void> {
 public:
  Task<void> get_return_object();
  FinalAwaiter<void> final_suspend() noexcept { return {}; }
  void return_void() noexcept {}

  void Finish(std::coroutine_handle<Promise> frame) noexcept {
    auto state = std::move(this->state_);
    auto error = std::move(this->error_);
    frame.destroy();
    if (error) {
      state->TrySetError(std::move(error));
    } else {
      state->TrySetResult(Unit{});
    }
  }
};

}  // namespace detail

// [[nodiscard]]: a task dropped unawaited is usually a forgotten co_await; say Forget() instead.
template <typename T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using value_type = T;

  // A null handle (no task); most operations on it throw std::logic_error.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  explicit operator bool() const { return static_cast<bool>(state_); }
  bool operator==(const Task& o) const { return state_ == o.state_; }

  TaskStatus Status() const { return Checked().Status(); }
  bool IsCompleted() const { return Checked().IsCompleted(); }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsFaulted() const {
    Checked().MarkObserved();
    return Status() == TaskStatus::Faulted;
  }
  // The fault; null while running, after success and after cancellation.
  std::exception_ptr Exception() const {
    Checked().MarkObserved();
    return Status() == TaskStatus::Faulted ? state_->Error() : nullptr;
  }
  // The result; rethrows the fault or the cancellation. Never blocks: throws std::logic_error
  // while the task is still running.
  T Result() const {
    if (!IsCompleted()) throw std::logic_error("The task has not finished yet.");
    return state_->Get();
  }

  static Task FromResult(detail::ValueOr<T> value)
    requires(!std::is_void_v<T>)
  {
    auto state = detail::MakeState<T>();
    state->TrySetResult(std::move(value));
    return Task(std::move(state));
  }
  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    auto state = detail::MakeState<T>();
    state->TrySetResult(detail::Unit{});
    return Task(std::move(state));
  }
  // Always faulted, even for an OperationCanceledException.
  static Task FromException(std::exception_ptr error) {
    if (!error) throw std::invalid_argument("FromException needs an exception.");
    auto state = detail::MakeState<T>();
    state->TrySetFault(std::move(error));
    return Task(std::move(state));
  }
  static Task FromCanceled() {
    auto state = detail::MakeState<T>();
    state->TrySetCanceled();
    return Task(std::move(state));
  }

  // Runs fn(task) once this task is done (inline when already done) and gives its result as a
  // task; an exception from fn faults (or cancels) that task.
  template <typename F>
  auto ContinueWith(F fn) const -> Task<std::invoke_result_t<F&, const Task&>> {
    using R = std::invoke_result_t<F&, const Task&>;
    auto next = std::make_shared<detail::Producer<R>>();
    auto result = Task<R>(next->state);
    Checked().MarkObserved();
    state_->OnCompleted([self = *this, next, fn = std::move(fn)]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          fn(self);
          next->state->TrySetResult(detail::Unit{});
        } else {
          next->state->TrySetResult(fn(self));
        }
      } catch (...) {
        next->state->TrySetError(std::current_exception());
      }
    });
    return result;
  }

  // Fire and forget: a fault (not a cancellation) goes to the unobserved-error hook.
  void Forget() const {
    if (!state_) return;
    state_->MarkObserved();
    state_->ReportFaultOnCompletion(state_);
  }

  struct Awaiter {
    explicit Awaiter(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}
    std::shared_ptr<detail::TaskState<T>> state;
    bool await_ready() const {
      if (!state) throw std::logic_error("Cannot await a null task.");
      return state->IsCompleted();
    }
    bool await_suspend(std::coroutine_handle<> frame) {
      auto keep = state;  // the frame (and this awaiter) may be destroyed inside Suspend
      return keep->Suspend(frame);
    }
    T await_resume() const { return state->Get(); }
  };
  Awaiter operator co_await() const { return Awaiter(state_); }

  // Engine internals: the shared state.
  const std::shared_ptr<detail::TaskState<T>>& State() const { return state_; }

 private:
  detail::TaskState<T>& Checked() const {
    if (!state_) throw std::logic_error("The task is null.");
    return *state_;
  }
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <typename T>
Task<T> detail::Promise<T>::get_return_object() {
  return Task<T>(this->state_);
}

inline Task<void> detail::Promise<void>::get_return_object() { return Task<void>(this->state_); }

// Fire and forget (see Task::Forget).
template <typename T>
void Forget(const Task<T>& task) {
  task.Forget();
}

}  // namespace engine
