/*
 * Exercises the queue through which the main thread receives its work: posted items, timers,
 * resumed coroutines and reports of unobserved errors. Other threads may add to that queue, but
 * what they add runs only when the bound thread calls Pump. The tests therefore act, check that
 * nothing has happened yet, then pump and check the effect. Tests with a worker join it or wait
 * for its task before reading plain shared variables, because that is what orders the accesses.
 */
#include "engine/async/MainThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AsyncFixture.h"
#include "engine/async/Delay.h"
#include "engine/async/RunOnWorker.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"

namespace {

using engine::MainThread;
using engine::Task;
using engine::TaskCompletionSource;

class MainThreadTest : public asynctest::AsyncFixture {};

TEST_F(MainThreadTest, PumpRunsWhatWasPostedBeforeItInOrderAndLeavesTheRestForNextPump) {
  std::vector<int> log;
  MainThread::Post([&] {
    log.push_back(1);
    // Posted while the pump is running, so it waits for the next one. Otherwise an item that keeps
    // posting itself could hold a pump forever.
    MainThread::Post([&] { log.push_back(3); });
  });
  MainThread::Post([&] { log.push_back(2); });
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadTest, AThrowingItemIsLoggedAndThePumpGoesOn) {
  engine::ScopedLogCapture capture;
  bool ranAfter = false;
  MainThread::Post([] { throw std::runtime_error("posted failure"); });
  MainThread::Post([&] { ranAfter = true; });
  MainThread::Pump();
  EXPECT_TRUE(ranAfter);
  EXPECT_TRUE(capture.sink().Contains(engine::LogType::Exception, "posted failure"));
}

// Returns the thread that ran the code after the co_await, which tells the caller where the
// coroutine was resumed.
Task<std::thread::id> ResumeThread(Task<int> t, int& got) {
  got = co_await t;
  co_return std::this_thread::get_id();
}

TEST_F(MainThreadTest, CompletionFromAWorkerResumesTheAwaiterOnlyAtTheNextPumpOnTheMainThread) {
  TaskCompletionSource<int> source;
  int got = 0;
  auto task = ResumeThread(source.Task(), got);
  bool workerIsMain = true;
  std::thread worker([&] {
    workerIsMain = MainThread::IsMainThread();
    source.SetResult(5);
  });
  // The join makes workerIsMain readable here and ensures the result is already set, so the task
  // can only be waiting for the pump.
  worker.join();
  EXPECT_FALSE(workerIsMain);
  EXPECT_TRUE(MainThread::IsMainThread());
  EXPECT_FALSE(task.IsCompleted()) << "must wait for the pump";
  EXPECT_EQ(got, 0);
  MainThread::Pump();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(got, 5);
  EXPECT_EQ(task.Result(), std::this_thread::get_id());
}

// Notes the thread its destructor runs on.
struct TornDownOn {
  // Points outside the coroutine frame, because the value is read after the frame that held this
  // object is destroyed.
  std::thread::id* where;
  ~TornDownOn() { *where = std::this_thread::get_id(); }
};

Task<> WaitsHoldingALocal(Task<> t, std::thread::id* where) {
  TornDownOn local{where};
  co_await t;
}

TEST_F(MainThreadTest, AWaiterAbandonedOnAWorkerIsTornDownOnTheMainThread) {
  std::thread::id where;
  auto source = std::make_unique<TaskCompletionSource<>>();
  auto task = WaitsHoldingALocal(source->Task(), &where);
  // The last completion source goes on a worker without a result: nothing can finish the task.
  std::thread worker([s = std::move(source)]() mutable { s.reset(); });
  // After the join the source is certainly gone. A default thread id then means the destructor has
  // not run yet, and the pump below is what runs it.
  worker.join();
  EXPECT_EQ(where, std::thread::id()) << "the frame's locals must not be torn down off the main thread";
  MainThread::Pump();
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(MainThreadTest, ResetDropsQueuedWorkAndTheFramesItHeld) {
  int live = 0;
  bool ran = false;
  // The references are parameters because a coroutine copies its parameters into its frame, while
  // captures would stay behind in the lambda object.
  auto body = [](int& live, bool& ran) -> Task<> {
    asynctest::LiveCounter guard(live);
    co_await engine::Yield();  // only the posted item can finish this
    ran = true;
  };
  auto task = body(live, ran);
  EXPECT_EQ(live, 1);
  MainThread::Reset();
  EXPECT_EQ(live, 0);
  EXPECT_EQ(MainThread::PendingCount(), 0u);
  MainThread::Pump();
  EXPECT_FALSE(ran);
}

TEST_F(MainThreadTest, TimersFireAtTheFirstPumpAtOrAfterTheirDueTimeInDueOrder) {
  std::vector<int> log;
  auto now = engine::Clock::MonotonicNanos();
  // Added in the reverse of due order, so a log of 1, 2 shows that timers are sorted by due time
  // and not by when they were added.
  MainThread::AddTimer(now + 20, [&] { log.push_back(2); });
  MainThread::AddTimer(now + 10, [&] { log.push_back(1); });
  auto cancelled = MainThread::AddTimer(now + 10, [&] { log.push_back(99); });
  // The first call removes the timer and returns true. The second finds nothing under that id and
  // returns false.
  EXPECT_TRUE(MainThread::CancelTimer(cancelled));
  EXPECT_FALSE(MainThread::CancelTimer(cancelled));
  clock->AdvanceNanos(9);
  MainThread::Pump();
  EXPECT_TRUE(log.empty());
  // The clock moves from 9 to 109, so the timers at 10 and 20 are both due in one pump.
  clock->AdvanceNanos(100);
  MainThread::Pump();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

// Work earlier in the same pump cancels a timer that is already due: it must not run.
TEST_F(MainThreadTest, ATimerCancelledEarlierInTheSamePumpNeverRuns) {
  enum class Canceller { PostedWork, EarlierTimer, EarlierTimerCancellingALaterOne };
  struct Case {
    const char* name;
    Canceller canceller;
  };
  const Case cases[] = {
      {"posted work", Canceller::PostedWork},
      {"a timer due before it", Canceller::EarlierTimer},
      {"a timer with the same due time added first", Canceller::EarlierTimerCancellingALaterOne},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainThread::Reset();
    std::vector<std::string> log;
    std::optional<bool> cancelled;
    // The canceller is added before the victim exists, so it captures this id by reference and
    // reads the value assigned further down.
    std::uint64_t victim = 0;
    auto cancel = [&] {
      log.push_back("cancel");
      cancelled = MainThread::CancelTimer(victim);
    };
    auto now = engine::Clock::MonotonicNanos();
    switch (c.canceller) {
      case Canceller::PostedWork: MainThread::Post(cancel); break;
      case Canceller::EarlierTimer: MainThread::AddTimer(now + 5, cancel); break;
      // Same due time as the victim, so the order of adding decides: the canceller goes in first
      // and therefore runs first.
      case Canceller::EarlierTimerCancellingALaterOne: MainThread::AddTimer(now + 10, cancel); break;
    }
    victim = MainThread::AddTimer(now + 10, [&] { log.push_back("victim"); });
    MainThread::AddTimer(now + 10, [&] { log.push_back("after"); });
    // The victim is already due when the pump starts, so only a cancellation made during that pump
    // can keep it out of the log. The "after" timer shows that the rest still fire.
    clock->AdvanceNanos(10);
    MainThread::Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"cancel", "after"}));
    EXPECT_EQ(cancelled, true);
    EXPECT_EQ(MainThread::PendingCount(), 0u);
  }
}

TEST_F(MainThreadTest, UnobservedHandlerRunsOnTheMainThread) {
  std::vector<std::thread::id> seen;
  MainThread::SetUnobservedExceptionHandler([&](std::exception_ptr) { seen.push_back(std::this_thread::get_id()); });
  // The report is made on a worker, so it is queued: the handler has not run after the join and
  // runs in the pump, on this thread.
  std::thread([] { MainThread::ReportUnobservedException(std::make_exception_ptr(std::runtime_error("w"))); }).join();
  EXPECT_TRUE(seen.empty());
  MainThread::Pump();
  EXPECT_EQ(seen, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

// Waits for the worker without sleeping: WaitForWork wakes when the result is posted.
template <typename T>
void PumpUntilDone(const Task<T>& t) {
  auto posted = t.ContinueWith([](const Task<T>&) {});  // something to post when it finishes
  // The bound is 1000 waits of up to 100 ms, about 100 seconds, so a task that never finishes ends
  // in a failed check instead of a hang.
  for (int i = 0; i < 1000 && !posted.IsCompleted(); ++i) {
    MainThread::WaitForWork(std::chrono::milliseconds(100));
    MainThread::Pump();
  }
}

// The worker returns 6 and the resumed part multiplies it by 7, so a result of 42 shows that both
// halves ran.
Task<int> AwaitWorker(std::thread::id& workerThread, std::thread::id& resumedOn) {
  int v = co_await engine::RunOnWorker([&workerThread] {
    workerThread = std::this_thread::get_id();
    return 6;
  });
  resumedOn = std::this_thread::get_id();
  co_return v * 7;
}

TEST_F(MainThreadTest, RunOnWorkerRunsOffTheMainThreadAndDeliversAtAPump) {
  std::thread::id workerThread, resumedOn;
  auto task = AwaitWorker(workerThread, resumedOn);
  PumpUntilDone(task);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 42);
  EXPECT_NE(workerThread, std::this_thread::get_id());
  EXPECT_EQ(resumedOn, std::this_thread::get_id());

  auto failing = engine::RunOnWorker([] { throw std::runtime_error("socket"); });
  PumpUntilDone(failing);
  EXPECT_TRUE(failing.IsFaulted());
  // A cancellation exception thrown on the worker ends the task as canceled, whereas the runtime
  // error above ends it as faulted.
  auto canceled = engine::RunOnWorker([] { throw engine::OperationCanceledException(); });
  PumpUntilDone(canceled);
  EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(MainThreadTest, PumpOffTheBoundThreadIsRefused) {
  MainThread::Bind();
  bool threw = false;
  std::thread([&] {
    // The exception has to be caught inside the thread, because one that leaves a thread function
    // ends the whole process.
    try {
      MainThread::Pump();
    } catch (const std::logic_error&) {
      threw = true;
    }
  }).join();
  EXPECT_TRUE(threw);
}

}  // namespace
