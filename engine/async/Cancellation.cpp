#include "engine/async/Cancellation.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/async/BlockPool.h"
#include "engine/async/MainThread.h"
#include "engine/time/Clock.h"

namespace engine {

namespace detail {

// Registration nodes come from the registering thread's kept blocks, as task states do.
using CallbackMap = std::map<std::uint64_t, std::function<void()>, std::less<std::uint64_t>,
                             BlockAllocator<std::pair<const std::uint64_t, std::function<void()>>>>;

struct CancellationState {
  std::mutex mutex;
  std::condition_variable callbackDone;
  std::atomic<bool> canceled{false};
  bool closed = false;  // disposed, or no source left: nothing can cancel any more
  CallbackMap callbacks;
  std::uint64_t nextId = 1;
  std::uint64_t runningId = 0;
  std::thread::id runningThread;
  std::uint64_t timerId = 0;

  // Drops callbacks that can never run; they are destroyed outside the lock because they may own
  // task state whose teardown reaches back here. Once canceled, the callbacks left belong to
  // the Cancel still running them (a callback may dispose or drop the source).
  void Close() {
    CallbackMap dropped;
    std::uint64_t timer = 0;
    {
      std::lock_guard lock(mutex);
      closed = true;
      if (!canceled.load()) dropped.swap(callbacks);
      timer = std::exchange(timerId, 0);
    }
    if (timer != 0) MainThread::CancelTimer(timer);
  }

  // Callbacks are taken one at a time, newest first, so a callback that removes one still
  // pending (or destroys its owner) stops it from running. No lock is held while one runs.
  void Cancel() {
    std::uint64_t timer = 0;
    {
      std::lock_guard lock(mutex);
      if (closed || canceled.load()) return;
      canceled.store(true, std::memory_order_release);
      timer = std::exchange(timerId, 0);
    }
    if (timer != 0) MainThread::CancelTimer(timer);
    std::exception_ptr first;
    std::unique_lock lock(mutex);
    while (!callbacks.empty()) {
      auto newest = std::prev(callbacks.end());
      auto callback = std::move(newest->second);
      runningId = newest->first;
      runningThread = std::this_thread::get_id();
      callbacks.erase(newest);
      lock.unlock();
      try {
        callback();
      } catch (...) {
        if (!first) first = std::current_exception();
      }
      // Released before anyone waiting in Unregister is let go: what it captured goes with it.
      callback = nullptr;
      lock.lock();
      runningId = 0;
      callbackDone.notify_all();
    }
    lock.unlock();
    if (first) std::rethrow_exception(first);
  }

  // A pending callback is removed (true). The running one cannot be stopped: another thread
  // waits until it has returned; the thread running it (the callback itself, or something it
  // calls) just goes on, since waiting there would never end.
  bool Unregister(std::uint64_t id) {
    std::function<void()> removed;  // destroyed outside the lock
    std::unique_lock lock(mutex);
    auto it = callbacks.find(id);
    if (it != callbacks.end()) {
      removed = std::move(it->second);
      callbacks.erase(it);
      lock.unlock();
      return true;
    }
    if (runningId == id && runningThread != std::this_thread::get_id()) {
      callbackDone.wait(lock, [&] { return runningId != id; });
    }
    return false;
  }
};

// Lives as long as some source handle (or its pending CancelAfter timer) does; when the last one
// goes nothing can cancel the tokens, so their callbacks are released. Each source gets a state
// of its own; only the storage comes from the thread's kept blocks, as a task state's does (a
// play list makes a source per track).
struct CancellationOwner {
  std::shared_ptr<CancellationState> state = std::allocate_shared<CancellationState>(BlockAllocator<CancellationState>());
  ~CancellationOwner() { state->Close(); }
};

}  // namespace detail

OperationCanceledException::OperationCanceledException()
    : std::runtime_error("The operation was canceled.") {}

OperationCanceledException::OperationCanceledException(const CancellationToken& token)
    : std::runtime_error("The operation was canceled."), token_(token.state_) {}

OperationCanceledException::OperationCanceledException(const char* message, const CancellationToken& token)
    : std::runtime_error(message), token_(token.state_) {}

CancellationToken OperationCanceledException::Token() const { return CancellationToken(token_); }

TaskCanceledException::TaskCanceledException() : OperationCanceledException("A task was canceled.", {}) {}

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& o) noexcept
    : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(CancellationTokenRegistration&& o) noexcept {
  if (this != &o) {
    Dispose();
    state_ = std::move(o.state_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

CancellationTokenRegistration::~CancellationTokenRegistration() { Dispose(); }

void CancellationTokenRegistration::Dispose() { (void)Unregister(); }

bool CancellationTokenRegistration::Unregister() {
  auto id = std::exchange(id_, 0);
  auto state = state_.lock();
  state_.reset();
  if (id == 0 || !state) return false;
  return state->Unregister(id);
}

bool CancellationToken::IsCancellationRequested() const {
  return state_ && state_->canceled.load(std::memory_order_acquire);
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_ || !callback) return {};
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->canceled.load()) {
      if (state_->closed) return {};
      auto id = state_->nextId++;
      state_->callbacks.emplace(id, std::move(callback));
      return CancellationTokenRegistration(state_, id);
    }
  }
  callback();
  return {};
}

CancellationTokenSource::CancellationTokenSource()
    : owner_(std::allocate_shared<detail::CancellationOwner>(detail::BlockAllocator<detail::CancellationOwner>())) {}

void CancellationTokenSource::Cancel() {
  // A callback may destroy or reassign this source (`cts = {}` to start over), releasing the
  // state it is still cancelling: hold it for the whole run.
  auto state = owner_->state;
  state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const {
  return owner_->state->canceled.load(std::memory_order_acquire);
}

CancellationToken CancellationTokenSource::Token() const { return CancellationToken(owner_->state); }

void CancellationTokenSource::CancelAfter(int milliseconds) {
  if (milliseconds < -1) throw std::out_of_range("CancelAfter: milliseconds must be -1 or more.");
  auto& state = *owner_->state;
  std::uint64_t previous = 0;
  {
    std::lock_guard lock(state.mutex);
    if (state.closed || state.canceled.load()) return;
    previous = std::exchange(state.timerId, 0);
  }
  if (previous != 0) MainThread::CancelTimer(previous);
  if (milliseconds == -1) return;
  if (milliseconds == 0) {
    Cancel();
    return;
  }
  // The timer keeps the owner alive: a source dropped with a pending CancelAfter still cancels.
  auto due = Clock::MonotonicNanos() + static_cast<std::int64_t>(milliseconds) * 1'000'000;
  auto id = MainThread::AddTimer(due, [owner = owner_] {
    {
      std::lock_guard lock(owner->state->mutex);
      owner->state->timerId = 0;
    }
    owner->state->Cancel();
  });
  std::lock_guard lock(state.mutex);
  state.timerId = id;
}

void CancellationTokenSource::Dispose() { owner_->state->Close(); }

}  // namespace engine
