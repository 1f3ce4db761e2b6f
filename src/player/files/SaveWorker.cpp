#include "src/player/files/SaveWorker.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "engine/log/Log.h"

namespace Tessaro::Players::Files {

namespace {

using Write = std::shared_ptr<std::function<void()>>;

struct State {
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable idle;
  std::deque<Write> queue;
  Write running;        // the write under way, kept for a forked child to run again
  bool started = false;  // the save thread is alive
};

thread_local bool t_onSaveThread = false;

void Prepare();
void Parent();
void Child();

// Never destroyed: a write may still end while the process exits.
State& S() {
  static State* s = [] {
    auto* state = new State();
    ::pthread_atfork(Prepare, Parent, Child);
    return state;
  }();
  return *s;
}

// Fork handlers: the mutex is held across the fork, so the child's copy of the queue is whole.
void Prepare() { S().mutex.lock(); }
void Parent() { S().mutex.unlock(); }
void Child() {
  State& s = S();
  // The save thread did not come along: what it was writing is written again by the child's own.
  if (s.running) s.queue.push_front(std::move(s.running));
  s.running.reset();
  s.started = false;
  // The parent's save thread may have been waiting on them; the child's start afresh.
  new (&s.work) std::condition_variable();
  new (&s.idle) std::condition_variable();
  s.mutex.unlock();
}

// The save thread lives as long as the process, so what it keeps per thread (the compressor's
// state) is made once.
void Loop() {
  t_onSaveThread = true;
  State& s = S();
  std::unique_lock lock(s.mutex);
  for (;;) {
    s.work.wait(lock, [&] { return !s.queue.empty(); });
    s.running = std::move(s.queue.front());
    s.queue.pop_front();
    Write write = s.running;
    lock.unlock();
    try {
      (*write)();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
    write.reset();
    lock.lock();
    s.running.reset();
    if (s.queue.empty()) s.idle.notify_all();
  }
}

// With the lock held.
void StartIfNeeded(State& s) {
  if (s.started) return;
  s.started = true;
  std::thread(Loop).detach();
}

}  // namespace

void SaveWorker::Run(std::function<void()> write) {
  if (!write) return;
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.queue.push_back(std::make_shared<std::function<void()>>(std::move(write)));
  StartIfNeeded(s);
  s.work.notify_one();
}

void SaveWorker::WaitUntilIdle() {
  if (t_onSaveThread) return;  // a write waiting for itself would never end
  State& s = S();
  std::unique_lock lock(s.mutex);
  if (s.queue.empty() && !s.running) return;
  StartIfNeeded(s);  // a forked child's queue may have no thread yet
  s.work.notify_one();
  s.idle.wait(lock, [&] { return !s.running && s.queue.empty(); });
}

bool SaveWorker::Idle() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return !s.running && s.queue.empty();
}

bool SaveWorker::OnSaveThread() { return t_onSaveThread; }

}  // namespace Tessaro::Players::Files
