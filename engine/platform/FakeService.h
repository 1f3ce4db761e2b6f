#pragma once
// What every fake platform service shares: a log of the calls it received, written as short
// lines ("Load ad-unit-1 npa=1") that tests compare, and scripted answers.
//
// An answer is a Task, so a test decides when it arrives: a value pushed as is (or
// Task::FromResult) answers inside the call, a TaskCompletionSource when the test completes it,
// Delay(ms).ContinueWith(...) after time on the fake clock. Each call takes the next queued
// answer, or the default once the queue is empty. Answers are delivered on the main thread and
// are dropped once the fake (or the object they concern) is gone.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {

template <typename T>
class ScriptedReplies {
 public:
  explicit ScriptedReplies(T fallback = T{}) : fallback_(std::move(fallback)) {}

  // The answer given once the queue is empty.
  void SetDefault(T value) { fallback_ = std::move(value); }
  const T& defaultValue() const { return fallback_; }

  void Push(T value) { queue_.push_back(Task<T>::FromResult(std::move(value))); }
  void Push(Task<T> reply) { queue_.push_back(std::move(reply)); }
  // An answer that comes when the returned source is completed.
  TaskCompletionSource<T> PushPending() {
    TaskCompletionSource<T> source;
    queue_.push_back(source.Task());
    return source;
  }

  Task<T> Next() {
    if (queue_.empty()) return Task<T>::FromResult(fallback_);
    Task<T> next = std::move(queue_.front());
    queue_.pop_front();
    return next;
  }
  std::size_t queued() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  std::deque<Task<T>> queue_;
  T fallback_;
};

// Runs `deliver(value)` once `reply` has a value, unless `life` has expired by then. A canceled
// reply delivers nothing; a faulted one goes to the unobserved-error hook.
template <typename T, typename F>
void DeliverWhenReady(const Task<T>& reply, std::weak_ptr<const void> life, F deliver) {
  reply
      .ContinueWith([life = std::move(life), deliver = std::move(deliver)](const Task<T>& done) mutable {
        T value = done.Result();  // rethrows a fault or a cancellation
        if (!life.expired()) deliver(std::move(value));
      })
      .Forget();
}

class FakeService {
 public:
  FakeService() = default;
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  const std::vector<std::string>& calls() const { return calls_; }
  // The calls so far, forgetting them.
  std::vector<std::string> Take() {
    auto out = std::move(calls_);
    calls_.clear();
    return out;
  }

 protected:
  ~FakeService() = default;
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  // Expires with the fake, so late answers are dropped.
  std::weak_ptr<const void> Life() const { return life_; }

 private:
  std::vector<std::string> calls_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
