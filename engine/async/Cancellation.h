#pragma once
// Cooperative cancellation: a source signals, tokens observe, registrations react.
// Sources and tokens are shared handles (copies refer to the same signal).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace engine {

namespace detail {
struct CancellationState;
struct CancellationOwner;
}  // namespace detail

class CancellationToken;

// Thrown by code that stops because cancellation was requested; a task that ends with it is
// canceled, not faulted.
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException();
  explicit OperationCanceledException(const CancellationToken& token);
  OperationCanceledException(const char* message, const CancellationToken& token);
  // The token that asked for the stop; None when unknown.
  CancellationToken Token() const;

 private:
  std::shared_ptr<detail::CancellationState> token_;
};

// What a canceled task rethrows at its awaiters.
class TaskCanceledException : public OperationCanceledException {
 public:
  TaskCanceledException();
};

// Removes its callback from the token when disposed or destroyed; move-only.
class [[nodiscard]] CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() = default;
  CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
  CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
  CancellationTokenRegistration(CancellationTokenRegistration&& o) noexcept;
  CancellationTokenRegistration& operator=(CancellationTokenRegistration&& o) noexcept;
  ~CancellationTokenRegistration();

  // Removes the callback; when it is running on another thread, waits until it has returned,
  // so whatever it touches may be torn down afterwards.
  void Dispose();
  // Removes the callback; true when it had neither run nor been removed before.
  bool Unregister();

 private:
  friend class CancellationToken;
  CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

class CancellationToken {
 public:
  // A token that is never canceled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  // False for None: such a token can never be canceled.
  bool CanBeCanceled() const { return static_cast<bool>(state_); }
  // Throws OperationCanceledException when cancellation was requested.
  void ThrowIfCancellationRequested() const;

  // Runs `callback` once when cancellation is requested, on the thread that cancels. On a token
  // already canceled it runs at once, before Register returns. Callbacks run newest first.
  CancellationTokenRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken& o) const { return state_ == o.state_; }

 private:
  friend class CancellationTokenSource;
  friend class OperationCanceledException;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();

  // Signals the tokens and runs their callbacks (once; later calls do nothing). Every callback
  // runs even when one throws; the first exception is rethrown afterwards. A registration
  // removed before its callback's turn (by an earlier callback or another thread) never runs;
  // a callback may also dispose, drop or reassign the source.
  void Cancel();
  bool IsCancellationRequested() const;
  CancellationToken Token() const;
  // Cancels after `milliseconds` of real time (checked on the main-thread pump); 0 cancels now,
  // -1 stops a pending timer. Replaces an earlier pending timer.
  void CancelAfter(int milliseconds);
  // Drops the registered callbacks and any pending timer; afterwards Cancel does nothing and the
  // tokens keep their current state.
  void Dispose();

  bool operator==(const CancellationTokenSource& o) const { return owner_ == o.owner_; }

 private:
  std::shared_ptr<detail::CancellationOwner> owner_;
};

}  // namespace engine
