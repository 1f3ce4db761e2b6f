#pragma once
// Task combinators: WhenAll waits for every input, WhenAny for the first to finish.
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {

namespace detail {

// Waits for all states; then rethrows the first fault in input order, else cancels when any was
// canceled. Every fault counts as observed.
Task<> WhenAllStates(std::vector<std::shared_ptr<TaskStateBase>> states);

template <typename T>
void RequireTasks(const std::vector<Task<T>>& tasks) {
  for (const auto& t : tasks) {
    if (!t) throw std::invalid_argument("The tasks must not contain a null task.");
  }
}

template <typename T>
Task<std::vector<T>> CollectResults(Task<> all, std::vector<Task<T>> tasks) {
  co_await all;
  std::vector<T> results;
  results.reserve(tasks.size());
  for (const auto& t : tasks) results.push_back(t.Result());
  co_return results;
}

}  // namespace detail

// Completes when every input has; results in input order. Faults with the first faulted input's
// exception (in input order) once all are done; canceled when none faulted but one was canceled.
template <typename T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  detail::RequireTasks(tasks);
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  states.reserve(tasks.size());
  for (const auto& t : tasks) states.push_back(t.State());
  return detail::CollectResults(detail::WhenAllStates(std::move(states)), std::move(tasks));
}

Task<> WhenAll(std::vector<Task<>> tasks);

// Any mix of tasks; their results are ignored.
template <typename... Ts>
  requires(sizeof...(Ts) > 0)
Task<> WhenAll(const Task<Ts>&... tasks) {
  if ((!tasks || ...)) throw std::invalid_argument("The tasks must not contain a null task.");
  return detail::WhenAllStates({tasks.State()...});
}

// Completes with the first input to finish (whatever its outcome); an input already finished
// wins at once, the earliest in input order.
template <typename T>
Task<Task<T>> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task.");
  detail::RequireTasks(tasks);
  TaskCompletionSource<Task<T>> first;
  for (const auto& t : tasks) {
    if (t.IsCompleted()) {
      first.TrySetResult(t);
      return first.Task();
    }
  }
  for (const auto& t : tasks) {
    t.State()->OnCompleted([first, t] { first.TrySetResult(t); });
  }
  return first.Task();
}

}  // namespace engine
