#pragma once
// Engine internals behind Task<T>: the shared completion state that task handles, completion
// sources and waiting coroutines meet at.
//
// Ownership: a suspended coroutine frame is owned by the state it waits on (as a Continuation).
// The producers of a state (its coroutine frame, or its completion sources) keep it alive; when
// the last producer goes without completing it, the state can never finish and is abandoned: its
// waiters are destroyed without resuming. That keeps every frame reclaimable without cycles.
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/BlockPool.h"

namespace engine {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

namespace detail {

class TaskStateBase;

// One waiter: a suspended coroutine (owned: destroyed if never resumed), a callback, or a
// forgotten task's fault report (the state it reports on, held until then).
class Continuation {
 public:
  struct ReportFault {
    std::shared_ptr<TaskStateBase> state;
  };
  explicit Continuation(std::coroutine_handle<> frame) : frame_(frame) {}
  explicit Continuation(std::function<void()> callback) : callback_(std::move(callback)) {}
  // Needs no callback of its own: forgetting a task is done for every shot and pickup.
  explicit Continuation(ReportFault report) : reportFaultOf_(std::move(report.state)) {}
  Continuation(Continuation&& o) noexcept
      : frame_(std::exchange(o.frame_, {})),
        callback_(std::move(o.callback_)),
        reportFaultOf_(std::move(o.reportFaultOf_)) {}
  Continuation& operator=(Continuation&&) = delete;
  Continuation(const Continuation&) = delete;
  ~Continuation() {
    if (frame_) frame_.destroy();
  }
  // Resumes the frame (which then belongs to whatever it waits on next) or calls the callback.
  void Run();

 private:
  std::coroutine_handle<> frame_;
  std::function<void()> callback_;
  std::shared_ptr<TaskStateBase> reportFaultOf_;
};

// A state's waiters in the order they came. Most states have one waiter (the coroutine awaiting
// it), kept in place so that waiting allocates nothing; further ones go to the list.
struct Waiters {
  Waiters() = default;
  Waiters(Waiters&&) = default;
  // Dropped waiters go in the order they came, the first one first.
  ~Waiters() { first.reset(); }

  std::optional<Continuation> first;
  std::vector<Continuation> rest;

  bool empty() const { return !first; }
  void Add(Continuation c) {
    if (!first) {
      first.emplace(std::move(c));
    } else {
      rest.push_back(std::move(c));
    }
  }
  // Takes all of `o`'s waiters into this empty list.
  void TakeFrom(Waiters& o) noexcept {
    if (o.first) {
      first.emplace(std::move(*o.first));
      o.first.reset();
    }
    rest.swap(o.rest);
  }
};

// Runs the continuations now on the main thread; from any other thread posts them, in order, to
// the main thread's next pump.
void Dispatch(Waiters continuations);

// True when `error` is (or derives from) OperationCanceledException.
bool IsCancellation(const std::exception_ptr& error);
std::exception_ptr MakeCanceledError();

class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  // A faulted task whose error nobody looked at reports it to the unobserved-error hook.
  ~TaskStateBase();

  TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  // The fault or cancellation exception; null while running or after success.
  std::exception_ptr Error() const;
  void MarkObserved() { observed_.store(true, std::memory_order_relaxed); }

  // For awaiters: false when already completed (the caller continues at once). Otherwise the
  // frame now belongs to this state; on an abandoned state it is destroyed at once.
  bool Suspend(std::coroutine_handle<> frame);
  // Runs `callback` on completion (now, on this thread, when already completed).
  void OnCompleted(std::function<void()> callback);
  // On completion, as a callback would be: a fault (not a cancellation) of `self` (this state)
  // goes to the unobserved-error hook.
  void ReportFaultOnCompletion(std::shared_ptr<TaskStateBase> self);

  // Called when the last producer goes without completing. The waiting frames are destroyed at
  // once on the main thread; from another thread, at the main thread's next pump.
  void Abandon();

 protected:
  // Under lock: completes unless already completed. `store` writes the value. Continuations
  // are dispatched after the lock is released.
  template <typename Store>
  bool TryComplete(TaskStatus status, std::exception_ptr error, Store&& store) {
    Waiters waiting;
    {
      std::lock_guard lock(mutex_);
      if (Status() != TaskStatus::Running) return false;
      store();
      error_ = std::move(error);
      waiting.TakeFrom(continuations_);
      status_.store(status, std::memory_order_release);
    }
    Dispatch(std::move(waiting));
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::atomic<TaskStatus> status_{TaskStatus::Running};
  std::atomic<bool> observed_{false};
  bool abandoned_ = false;
  std::exception_ptr error_;
  Waiters continuations_;
};

struct Unit {};
template <typename T>
using ValueOr = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <typename T>
class TaskState final : public TaskStateBase {
 public:
  bool TrySetResult(ValueOr<T> value) {
    return TryComplete(TaskStatus::RanToCompletion, nullptr, [&] { value_.emplace(std::move(value)); });
  }
  // An OperationCanceledException cancels; anything else faults.
  bool TrySetError(std::exception_ptr error) {
    auto status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return TryComplete(status, std::move(error), [] {});
  }
  bool TrySetFault(std::exception_ptr error) { return TryComplete(TaskStatus::Faulted, std::move(error), [] {}); }
  bool TrySetCanceled() { return TryComplete(TaskStatus::Canceled, MakeCanceledError(), [] {}); }

  // The result, or the stored exception rethrown. Only after completion.
  T Get() {
    MarkObserved();
    if (Status() != TaskStatus::RanToCompletion) std::rethrow_exception(Error());
    if constexpr (!std::is_void_v<T>) return *value_;
  }

 private:
  std::optional<ValueOr<T>> value_;
};

// A new running state, its block (with the shared pointer's counts) kept by the thread that
// frees it for the next one.
template <typename T>
std::shared_ptr<TaskState<T>> MakeState() {
  return std::allocate_shared<TaskState<T>>(BlockAllocator<TaskState<T>>());
}

// Completes `state` at the main thread's next pump, in order with MainThread::Post's work; a
// state dropped from the queue unrun (MainThread::Reset) is abandoned. Allocates nothing in
// steady state, unlike posting a callback that holds the state.
void PostCompletion(std::shared_ptr<TaskState<void>> state);

// What a completion source holds: when the last one goes without completing, the state is
// abandoned.
template <typename T>
struct Producer {
  std::shared_ptr<TaskState<T>> state = MakeState<T>();
  Producer() = default;
  Producer(const Producer&) = delete;
  Producer& operator=(const Producer&) = delete;
  ~Producer() { state->Abandon(); }
};

// Awaits a state without taking its result (used by the combinators). Awaiters have a
// constructor on purpose: see Task.h.
struct SettleAwaiter {
  explicit SettleAwaiter(std::shared_ptr<TaskStateBase> s) : state(std::move(s)) {}
  std::shared_ptr<TaskStateBase> state;
  bool await_ready() const { return state->IsCompleted(); }
  bool await_suspend(std::coroutine_handle<> frame) {
    auto keep = state;  // the frame (and this awaiter) may be destroyed inside Suspend
    return keep->Suspend(frame);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail
}  // namespace engine
