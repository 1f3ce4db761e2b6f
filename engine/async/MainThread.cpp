#include "engine/async/MainThread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/async/BlockPool.h"
#include "engine/async/TaskState.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

// Static initialisation runs on the thread that starts the process.
const std::thread::id g_startThread = std::this_thread::get_id();

// Posted work: a callback, or a next-frame wait's state to complete (which needs no callback, and
// so no allocation). A state dropped unrun can never finish: its waiters are abandoned.
struct Work {
  std::function<void()> fn;
  std::shared_ptr<detail::TaskState<void>> wake;

  Work() = default;
  explicit Work(std::function<void()> f) : fn(std::move(f)) {}
  explicit Work(std::shared_ptr<detail::TaskState<void>> w) : wake(std::move(w)) {}
  Work(Work&&) noexcept = default;
  Work& operator=(Work&&) noexcept = default;
  ~Work() {
    if (wake) wake->Abandon();
  }
  void operator()() {
    if (wake) {
      std::exchange(wake, nullptr)->TrySetResult(detail::Unit{});
    } else {
      fn();
    }
  }
};

using TimerKey = std::pair<std::int64_t, std::uint64_t>;  // due, id: equal due times keep their order
using TimerMap = std::map<TimerKey, std::function<void()>, std::less<TimerKey>,
                          detail::BlockAllocator<std::pair<const TimerKey, std::function<void()>>>>;

struct State {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<Work> queue;
  // Their nodes come from the adding thread's kept blocks: a timed wait armed every few frames
  // (the play list's, the sync timers') does not reach the heap for them.
  TimerMap timers;
  std::unordered_map<std::uint64_t, std::int64_t, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                     detail::BlockAllocator<std::pair<const std::uint64_t, std::int64_t>>>
      timerDue;
  std::uint64_t nextTimer = 1;
  std::atomic<bool> bound{false};
  std::atomic<std::thread::id> thread{};
  std::function<void(std::exception_ptr)> handler;
};

// Never destroyed: tasks and workers may still post while the process exits.
State& S() {
  static State* s = new State();
  return *s;
}

thread_local bool t_pumping = false;

template <typename W>
void RunLogged(W& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

}  // namespace

void MainThread::Bind() {
  auto& s = S();
  s.thread.store(std::this_thread::get_id());
  s.bound.store(true);
}

bool MainThread::IsMainThread() {
  auto& s = S();
  auto self = std::this_thread::get_id();
  return s.bound.load() ? s.thread.load() == self : self == g_startThread;
}

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.queue.emplace_back(std::move(work));
  }
  s.posted.notify_all();
}

void detail::PostCompletion(std::shared_ptr<TaskState<void>> state) {
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.queue.emplace_back(std::move(state));
  }
  s.posted.notify_all();
}

void MainThread::Pump() {
  auto& s = S();
  if (!s.bound.load()) {
    Bind();
  } else if (s.thread.load() != std::this_thread::get_id()) {
    throw std::logic_error("MainThread::Pump was called off the main thread.");
  }
  if (t_pumping) return;
  t_pumping = true;
  // Kept between pumps (a pump runs every frame, and an empty deque still allocates); the pump
  // does not nest, and what a pump leaves is dropped when it ends, as a local's would be.
  thread_local std::deque<Work> batch;
  thread_local std::vector<TimerKey> due;
  struct Guard {
    ~Guard() {
      batch.clear();
      due.clear();
      t_pumping = false;
    }
  } guard;

  // The due timers are picked now but each is taken out only when its turn comes, so work
  // earlier in this pump can still cancel one (a finished operation stopping its timeout).
  auto now = Clock::MonotonicNanos();
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.queue);
    auto end = s.timers.upper_bound(TimerKey{now, UINT64_MAX});
    for (auto it = s.timers.begin(); it != end; ++it) due.push_back(it->first);
  }
  for (auto& work : batch) RunLogged(work);
  for (const auto& key : due) {
    std::function<void()> work;
    {
      std::lock_guard lock(s.mutex);
      auto it = s.timers.find(key);
      if (it == s.timers.end()) continue;  // cancelled (or dropped by Reset) since
      work = std::move(it->second);
      s.timers.erase(it);
      s.timerDue.erase(key.second);
    }
    RunLogged(work);
  }
}

bool MainThread::WaitForWork(std::chrono::milliseconds maxWait) {
  auto& s = S();
  std::unique_lock lock(s.mutex);
  auto ready = [&] {
    if (!s.queue.empty()) return true;
    return !s.timers.empty() && s.timers.begin()->first.first <= Clock::MonotonicNanos();
  };
  if (ready()) return true;
  auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(maxWait);
  if (!s.timers.empty()) {
    auto untilDue = std::chrono::nanoseconds(s.timers.begin()->first.first - Clock::MonotonicNanos());
    wait = std::min(wait, untilDue);
  }
  s.posted.wait_for(lock, wait, ready);
  return ready();
}

std::size_t MainThread::PendingCount() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.queue.size() + s.timers.size();
}

std::uint64_t MainThread::AddTimer(std::int64_t dueNanos, std::function<void()> work) {
  auto& s = S();
  std::uint64_t id;
  {
    std::lock_guard lock(s.mutex);
    id = s.nextTimer++;
    s.timers.emplace(TimerKey{dueNanos, id}, std::move(work));
    s.timerDue.emplace(id, dueNanos);
  }
  s.posted.notify_all();
  return id;
}

bool MainThread::CancelTimer(std::uint64_t id) {
  auto& s = S();
  std::function<void()> removed;  // destroyed after the lock is released
  std::lock_guard lock(s.mutex);
  auto due = s.timerDue.find(id);
  if (due == s.timerDue.end()) return false;
  auto it = s.timers.find(TimerKey{due->second, id});
  removed = std::move(it->second);
  s.timers.erase(it);
  s.timerDue.erase(due);
  return true;
}

void MainThread::SetUnobservedExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.handler = std::move(handler);
}

void MainThread::ReportUnobservedException(std::exception_ptr error) {
  if (!error) return;
  if (!IsMainThread()) {
    Post([error] { ReportUnobservedException(error); });
    return;
  }
  std::function<void(std::exception_ptr)> handler;
  {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    handler = s.handler;
  }
  try {
    if (handler) {
      handler(error);
    } else {
      Debug::LogException(error);
    }
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void MainThread::Reset() {
  auto& s = S();
  std::deque<Work> queue;
  TimerMap timers;
  std::function<void(std::exception_ptr)> handler;
  {
    std::lock_guard lock(s.mutex);
    queue.swap(s.queue);
    timers.swap(s.timers);
    s.timerDue.clear();
    handler.swap(s.handler);
    s.bound.store(false);
  }
  // Dropping work can queue more (an abandoned task tearing down its waiters may post); drop
  // that as well, a bounded number of rounds.
  for (int round = 0; round < 16; ++round) {
    queue.clear();
    timers.clear();
    std::lock_guard lock(s.mutex);
    if (s.queue.empty() && s.timers.empty()) break;
    queue.swap(s.queue);
    timers.swap(s.timers);
    s.timerDue.clear();
  }
}

}  // namespace engine
