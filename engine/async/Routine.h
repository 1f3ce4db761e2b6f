#pragma once
// Routines: per-frame coroutines driven by the RoutineScheduler (separate from tasks). A routine
// body co_yields wait instructions:
//   co_yield WaitForNextFrame{};             (or co_yield nullptr)
//   co_yield WaitForSeconds{0.5f};           scaled game time: sums Time::deltaTime()
//   co_yield WaitForSecondsRealtime{0.5f};   real time on the clock
//   co_yield WaitUntil{[&] { return ready; }};
//   co_yield WaitWhile{[&] { return busy; }};
//   co_yield WaitForEndOfFrame{};
//   co_yield OtherRoutine();                 runs it at once; resumes when it finishes
// A routine does nothing until started (or yielded by another); co_await is not available.
// An exception from a nested routine is rethrown at its co_yield in the outer one.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

class Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  using Instruction = std::variant<std::monostate, WaitForNextFrame, WaitForEndOfFrame, WaitForSeconds,
                                   WaitForSecondsRealtime, WaitUntil, WaitWhile>;

  class promise_type {
   public:
    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
      if (child_) child_.destroy();
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Set(WaitForNextFrame{}); }
    std::suspend_always yield_value(WaitForNextFrame w) { return Set(w); }
    std::suspend_always yield_value(WaitForEndOfFrame w) { return Set(w); }
    std::suspend_always yield_value(WaitForSeconds w) { return Set(w); }
    std::suspend_always yield_value(WaitForSecondsRealtime w) { return Set(w); }
    std::suspend_always yield_value(WaitUntil w) { return Set(std::move(w)); }
    std::suspend_always yield_value(WaitWhile w) { return Set(std::move(w)); }

    // Resumes the outer routine when the nested one ends, rethrowing its exception there.
    struct NestedAwaiter {
      promise_type* self;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const {
        if (auto e = std::exchange(self->childError_, nullptr)) std::rethrow_exception(e);
      }
    };
    NestedAwaiter yield_value(Routine&& nested) {
      instruction_ = std::monostate{};
      child_ = nested.Release();
      return NestedAwaiter{this};
    }

    // Routines wait through co_yield only.
    template <typename U>
    void await_transform(U&&) = delete;

    // Scheduler side.
    Instruction TakeInstruction() { return std::exchange(instruction_, std::monostate{}); }
    Handle TakeChild() { return std::exchange(child_, {}); }
    std::exception_ptr TakeError() { return std::exchange(error_, nullptr); }
    void SetChildError(std::exception_ptr e) { childError_ = std::move(e); }

   private:
    template <typename W>
    std::suspend_always Set(W w) {
      instruction_ = std::move(w);
      return {};
    }
    Instruction instruction_;
    Handle child_;
    std::exception_ptr error_;
    std::exception_ptr childError_;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : frame_(std::exchange(o.frame_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      frame_ = std::exchange(o.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(frame_); }
  // True when there is nothing left to run (finished, or empty).
  bool Done() const { return !frame_ || frame_.done(); }

  // Scheduler side.
  explicit Routine(Handle frame) : frame_(frame) {}
  Handle Release() { return std::exchange(frame_, {}); }
  Handle Frame() const { return frame_; }

 private:
  void Reset() {
    if (frame_) std::exchange(frame_, {}).destroy();
  }
  Handle frame_;
};

}  // namespace engine
