/*
 * Checks waits that finish by the clock and waits that finish by the next pump. Delay compares its
 * due time with the fake clock but completes only when the main thread pumps, or earlier when its
 * token is canceled. Yield queues its waiter alongside posted work, so both share one order. Small
 * coroutines record how they ended in a result, a log or a flag that the tests read between pumps.
 */
#include "engine/async/Delay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"

namespace {

using engine::CancellationTokenSource;
using engine::MainThread;
using engine::Task;

class DelayTest : public asynctest::AsyncFixture {};

// Turns a cancellation into an ordinary value, so a test can read either outcome from Result
// without catching anything.
Task<std::string> AwaitDelay(int ms, engine::CancellationToken token) {
  try {
    co_await engine::Delay(ms, token);
    co_return "done";
  } catch (const engine::OperationCanceledException&) {
    co_return "canceled";
  }
}

TEST_F(DelayTest, CompletesAtTheFirstPumpAtOrAfterItsDueTimeNotBefore) {
  engine::Time::Mutable().timeScale = 0.0f;  // real time: unaffected
  auto task = AwaitDelay(100, {});
  clock->AdvanceMilliseconds(99);
  MainThread::Pump();
  EXPECT_FALSE(task.IsCompleted());
  // The clock now stands at 104 ms, past the 100 ms due time, yet the task stays unfinished until
  // a pump looks at it.
  clock->AdvanceMilliseconds(5);
  EXPECT_FALSE(task.IsCompleted()) << "time alone does not finish it";
  MainThread::Pump();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), "done");
}

TEST_F(DelayTest, ZeroFinishesAtOnceAndBadDurationsAreRejected) {
  // No pump is needed here: a zero delay is complete when it is returned.
  EXPECT_TRUE(engine::Delay(0).IsCompletedSuccessfully());
  EXPECT_THROW(engine::Delay(-2), std::out_of_range);
}

TEST_F(DelayTest, CancelingTheTokenCancelsTheDelayAtItsAwaiterAndDropsTheTimer) {
  CancellationTokenSource source;
  auto task = AwaitDelay(1000, source.Token());
  // A delay of -1 waits for cancellation alone and adds no timer, so the pending count of 1
  // belongs to the 1000 ms wait.
  auto forever = AwaitDelay(-1, source.Token());
  EXPECT_EQ(MainThread::PendingCount(), 1u);
  // Both waiters resume inside Cancel, which is why their results can be read without a pump.
  source.Cancel();
  EXPECT_EQ(task.Result(), "canceled");
  EXPECT_EQ(forever.Result(), "canceled");
  EXPECT_EQ(MainThread::PendingCount(), 0u);

  auto direct = engine::Delay(10, source.Token());
  EXPECT_TRUE(direct.IsCanceled()) << "an already canceled token cancels at once";
  EXPECT_THROW(direct.Result(), engine::OperationCanceledException);
}

TEST_F(DelayTest, ATokenCanceledAfterTheDelayFinishedChangesNothing) {
  CancellationTokenSource source;
  auto task = engine::Delay(10, source.Token());
  clock->AdvanceMilliseconds(10);
  MainThread::Pump();
  // The delay has already completed, so its outcome is settled and the late cancellation must not
  // turn it into a canceled task.
  source.Cancel();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<> YieldTwice(std::vector<int>& log) {
  log.push_back(1);
  co_await engine::Yield();
  log.push_back(2);
  co_await engine::Yield();  // asked for during a pump: next pump
  log.push_back(3);
}

TEST_F(DelayTest, YieldResumesAtTheNextPump) {
  std::vector<int> log;
  auto task = YieldTwice(log);
  EXPECT_EQ(log, (std::vector<int>{1}));
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<> YieldThenLog(std::vector<int>& log, int id) {
  auto frame = engine::Yield();  // named first: see Task.h
  co_await frame;
  log.push_back(id);
}

// Many waits a frame (the same frame pool reused pump after pump) keep their order with each
// other and with posted work.
TEST_F(DelayTest, YieldsAndPostedWorkResumeInTheOrderTheyWereAskedFor) {
  for (int round = 0; round < 3; ++round) {
    std::vector<int> log;
    std::vector<Task<>> waits;
    // Multiples of 3 are posted directly and the other numbers wait in coroutines. One shared
    // queue gives 0 to 39 in order, while separate queues would group the two kinds.
    for (int i = 0; i < 40; ++i) {
      if (i % 3 == 0) {
        MainThread::Post([&log, i] { log.push_back(i); });
      } else {
        waits.push_back(YieldThenLog(log, i));
      }
    }
    EXPECT_TRUE(log.empty());
    MainThread::Pump();
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(log, expected) << "round " << round;
    for (const auto& w : waits) EXPECT_TRUE(w.IsCompletedSuccessfully());
  }
}

// The flag lives outside the coroutine frame, so it can still be read once the frame and this
// probe are gone.
struct YieldDropProbe {
  bool* destroyed;
  ~YieldDropProbe() { *destroyed = true; }
};

Task<> YieldHoldingProbe(bool* destroyed, bool* resumed) {
  YieldDropProbe probe{destroyed};
  auto frame = engine::Yield();  // named first: see Task.h
  co_await frame;
  *resumed = true;
}

// A next-frame wait whose pump never comes (the queue is dropped) can never finish: its waiter
// is torn down, not leaked and not resumed.
TEST_F(DelayTest, AYieldDroppedUnrunDestroysItsWaiterWithoutResumingIt) {
  bool destroyed = false, resumed = false;
  auto task = YieldHoldingProbe(&destroyed, &resumed);
  EXPECT_FALSE(destroyed);
  // The queue held the only way to resume the waiter. Dropping it destroys the frame during this
  // call, while the task handle stays valid and reports that it never completed.
  MainThread::Reset();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(task.IsCompleted());
}

}  // namespace
