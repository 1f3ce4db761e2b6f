/*
 * Checks that a completion source settles its task once, and that copies of a source act on the
 * same task. Each way of finishing is tried first in turn, then followed by all three, with the
 * Try forms reporting refusal by their return value and the Set forms by throwing.
 */
#include "engine/async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "AsyncFixture.h"

namespace {

using engine::TaskCompletionSource;
using engine::TaskStatus;

class TaskCompletionSourceTest : public asynctest::AsyncFixture {};

TEST_F(TaskCompletionSourceTest, FirstResultWinsAndSetAfterwardsThrows) {
  using Action = std::function<bool(const TaskCompletionSource<int>&)>;
  const Action setResult = [](const auto& s) { return s.TrySetResult(1); };
  const Action setError = [](const auto& s) {
    return s.TrySetException(std::make_exception_ptr(std::runtime_error("e")));
  };
  const Action setCanceled = [](const auto& s) { return s.TrySetCanceled(); };
  struct Case {
    const char* name;
    Action first;
    TaskStatus status;
  };
  const Case cases[] = {
      {"result", setResult, TaskStatus::RanToCompletion},
      {"exception", setError, TaskStatus::Faulted},
      {"canceled", setCanceled, TaskStatus::Canceled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    EXPECT_TRUE(c.first(source));
    // The list includes the same kind of outcome as the first, so repeating an outcome is refused
    // just like changing it.
    for (const auto& later : {setResult, setError, setCanceled}) EXPECT_FALSE(later(source));
    EXPECT_THROW(source.SetResult(2), std::logic_error);
    EXPECT_THROW(source.SetCanceled(), std::logic_error);
    // Read after all the refused attempts, this shows that none of them changed the outcome.
    EXPECT_EQ(source.Task().Status(), c.status);
    (void)source.Task().IsFaulted();
    if (c.status == TaskStatus::RanToCompletion) {
      EXPECT_EQ(source.Task().Result(), 1);
    }
  }
}

TEST_F(TaskCompletionSourceTest, CopiesShareOneTaskAndANullExceptionIsRejected) {
  TaskCompletionSource<> a;
  auto b = a;
  EXPECT_TRUE(a.Task() == b.Task());
  b.SetResult();
  EXPECT_TRUE(a.Task().IsCompletedSuccessfully());
  TaskCompletionSource<> c;
  EXPECT_THROW(c.SetException(nullptr), std::invalid_argument);
  // The rejected call must leave the task open, so that the source can still finish it.
  EXPECT_FALSE(c.Task().IsCompleted());
}

}  // namespace
