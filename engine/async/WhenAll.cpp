/*
 * Awaits the inputs one by one and reads their statuses only once all have settled, so one outcome
 * covers them all.
 */
#include "engine/async/WhenAll.h"

namespace engine {

namespace detail {

Task<> WhenAllStates(std::vector<std::shared_ptr<TaskStateBase>> states) {
  for (const auto& s : states) {
    SettleAwaiter settled(s);
    co_await settled;
  }
  std::exception_ptr fault;
  bool canceled = false;
  for (const auto& s : states) {
    if (s->Status() == TaskStatus::Faulted) {
      // Marked even when an earlier fault wins; otherwise this state's destructor would report it
      // as unobserved.
      s->MarkObserved();
      if (!fault) fault = s->Error();
    } else if (s->Status() == TaskStatus::Canceled) {
      canceled = true;
    }
  }
  if (fault) std::rethrow_exception(fault);
  if (canceled) throw TaskCanceledException();
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
  // Throws straight to the caller: this function is no coroutine.
  detail::RequireTasks(tasks);
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  states.reserve(tasks.size());
  for (const auto& t : tasks) states.push_back(t.State());
  return detail::WhenAllStates(std::move(states));
}

}  // namespace engine
