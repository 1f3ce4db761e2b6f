/*
 * Exercises Task coroutines from start to outcome: when the body runs, how results, exceptions and
 * cancellation pass through co_await, and when coroutine frames are freed. Most tests control the
 * timing with a TaskCompletionSource, whose task stays unfinished until the test sets it. Setting
 * it on the main thread resumes the waiting coroutines inside that call, so the effects can be
 * checked on the next line without pumping a queue.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"
#include "engine/async/TaskCompletionSource.h"

namespace {

using asynctest::LiveCounter;
using engine::Task;
using engine::TaskCompletionSource;
using engine::TaskStatus;

class TaskTest : public asynctest::AsyncFixture {};

Task<int> AddAfter(std::vector<std::string>& log, Task<int> input, int add) {
  log.push_back("begin");
  int v = co_await input;
  log.push_back("after await");
  co_return v + add;
}

TEST_F(TaskTest, RunsEagerlyUpToFirstUnfinishedAwaitThenResumesInlineWhenCompletedOnMainThread) {
  std::vector<std::string> log;
  TaskCompletionSource<int> source;
  auto task = AddAfter(log, source.Task(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_FALSE(task.IsCompleted());

  source.SetResult(41);  // main thread: the awaiter runs inside this call
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "after await"}));
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 42);
  // Nothing was posted to the main thread's queue, which confirms that the awaiter ran directly.
  EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesInline) {
  std::vector<std::string> log;
  auto task = AddAfter(log, Task<int>::FromResult(1), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "after await"}));
  EXPECT_EQ(task.Result(), 3);
}

Task<int> Thrower() {
  // The await makes this function a coroutine. With a plain throw alone, the exception would leave
  // the call itself instead of being stored in the task.
  co_await Task<>::CompletedTask();
  throw std::runtime_error("boom");
}

Task<std::string> CatchesInner() {
  try {
    co_await Thrower();
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return "not reached";
}

Task<> Rethrows(Task<int> inner) { co_await inner; }

Task<> CancelsItself() {
  co_await Task<>::CompletedTask();
  throw engine::OperationCanceledException();
}

TEST_F(TaskTest, ExceptionsTravelThroughAwaitAndSetTheOutcome) {
  EXPECT_EQ(CatchesInner().Result(), "caught boom");

  TaskCompletionSource<int> source;
  auto outer = Rethrows(source.Task());
  source.SetException(std::make_exception_ptr(std::invalid_argument("bad")));
  ASSERT_TRUE(outer.IsFaulted());
  // Result rethrows the stored exception with its own type, after it has passed through both the
  // source's task and the awaiting one.
  EXPECT_THROW(outer.Result(), std::invalid_argument);
  EXPECT_THROW(std::rethrow_exception(outer.Exception()), std::invalid_argument);

  auto canceled = CancelsItself();
  // A cancellation exception that escapes a coroutine counts as canceled, not faulted, and so
  // leaves no exception to read.
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_FALSE(canceled.IsFaulted());
  EXPECT_EQ(canceled.Exception(), nullptr);
  EXPECT_THROW(canceled.Result(), engine::OperationCanceledException);
}

TEST_F(TaskTest, FactoriesGiveFinishedTasks) {
  auto boom = std::make_exception_ptr(std::runtime_error("boom"));
  auto cancel = std::make_exception_ptr(engine::OperationCanceledException());
  struct Case {
    const char* name;
    Task<> task;
    TaskStatus status;
  };
  // FromException faults even when given a cancellation exception, unlike a coroutine that throws
  // the same type. Only FromCanceled yields the canceled state here.
  const Case cases[] = {
      {"completed", Task<>::CompletedTask(), TaskStatus::RanToCompletion},
      {"exception", Task<>::FromException(boom), TaskStatus::Faulted},
      {"cancellation exception still faults", Task<>::FromException(cancel), TaskStatus::Faulted},
      {"canceled", Task<>::FromCanceled(), TaskStatus::Canceled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.task.IsCompleted());
    EXPECT_EQ(c.task.Status(), c.status);
    (void)c.task.IsFaulted();  // looked at: no unobserved report
  }
  EXPECT_EQ(Task<std::string>::FromResult("x").Result(), "x");
  EXPECT_THROW(Task<int>::FromCanceled().Result(), engine::TaskCanceledException);
  EXPECT_THROW(Task<>::FromException(nullptr), std::invalid_argument);
}

TEST_F(TaskTest, MisuseIsReportedNotUndefined) {
  TaskCompletionSource<int> pending;
  EXPECT_THROW(pending.Task().Result(), std::logic_error);
  Task<int> null;
  EXPECT_FALSE(null);
  EXPECT_THROW(null.IsCompleted(), std::logic_error);
  // The error from awaiting a null task arises inside the coroutine, so it ends up in the returned
  // task and the call itself doesn't throw.
  auto awaitsNull = Rethrows(null);
  EXPECT_TRUE(awaitsNull.IsFaulted());
}

Task<> Record(std::vector<int>& log, Task<> t, int id) {
  co_await t;
  log.push_back(id);
}

TEST_F(TaskTest, SeveralAwaitersResumeInTheOrderTheyAwaited) {
  std::vector<int> log;
  TaskCompletionSource<> source;
  auto a = Record(log, source.Task(), 1);
  auto b = Record(log, source.Task(), 2);
  auto c = Record(log, source.Task(), 3);
  source.SetResult();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

Task<int> HoldsCounter(int& live, Task<int> input) {
  // The guard is a local of the coroutine frame, so live tells how many such frames still exist.
  LiveCounter guard(live);
  co_return co_await input;
}

Task<int> OuterHoldsCounter(int& live, Task<int> input) {
  LiveCounter guard(live);
  auto inner = HoldsCounter(live, input);
  // The frame holds inner while inner's task has this coroutine as its awaiter. The two must not
  // keep each other alive once nothing can finish them.
  co_return co_await inner;  // keeps a handle to what it waits on: still no cycle left behind
}

TEST_F(TaskTest, FramesAreDestroyedWhenFinishedOrWhenNothingCanFinishThem) {
  int live = 0;
  {
    TaskCompletionSource<int> source;
    auto task = OuterHoldsCounter(live, source.Task());
    EXPECT_EQ(live, 2);
    source.SetResult(7);
    EXPECT_EQ(live, 0) << "finished frames go even while a handle remains";
    EXPECT_EQ(task.Result(), 7);
  }
  {
    // The handle is declared outside the next scope so that it outlives the source. What frees the
    // frames is then the loss of the source, not of the task.
    auto task = std::make_unique<Task<int>>();
    {
      TaskCompletionSource<int> source;
      *task = OuterHoldsCounter(live, source.Task());
      EXPECT_EQ(live, 2);
    }  // the only producer is gone: the waiting frames can never resume
    EXPECT_EQ(live, 0);
    // Abandoned is not finished: the task gets no outcome, neither canceled nor faulted.
    EXPECT_FALSE(task->IsCompleted());
  }
}

Task<> ObservesLocalsGone(int& live, std::vector<int>& seen, Task<> input) {
  co_await input;
  // This records how many guards exist at the moment the awaiter resumes. A value of 1 would mean
  // that it ran before the finished coroutine had dropped its locals.
  seen.push_back(live);
}

Task<> HoldsThenFinishes(int& live, Task<> input) {
  LiveCounter guard(live);
  co_await input;
}

TEST_F(TaskTest, LocalsAreDestroyedBeforeAwaitersResume) {
  int live = 0;
  std::vector<int> seen;
  TaskCompletionSource<> source;
  auto inner = HoldsThenFinishes(live, source.Task());
  auto outer = ObservesLocalsGone(live, seen, inner);
  source.SetResult();
  EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(TaskTest, ContinueWithRunsAfterCompletionAndCarriesItsOwnOutcome) {
  TaskCompletionSource<int> source;
  // The continuation receives the finished task rather than its value, so reading the result is up
  // to the callback. 4 becomes 8 here.
  auto doubled = source.Task().ContinueWith([](const Task<int>& t) { return t.Result() * 2; });
  auto failed = source.Task().ContinueWith([](const Task<int>&) -> int { throw std::runtime_error("x"); });
  EXPECT_FALSE(doubled.IsCompleted());
  source.SetResult(4);
  EXPECT_EQ(doubled.Result(), 8);
  // The throw faults this continuation's own task and leaves its sibling on the same source
  // untouched.
  EXPECT_TRUE(failed.IsFaulted());
}

}  // namespace
