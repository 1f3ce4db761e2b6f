/*
 * Runs small coroutine routines on a RoutineScheduler and checks at which point of a frame each
 * one resumes, ends or is dropped. The bodies write to a log or set flags owned by the test, so
 * the order of log entries shows when the scheduler entered them. The fixture stands in for the
 * engine loop: it moves the global Time values on, then calls the next-frame pass and the
 * end-of-frame pass. Tests about a single pass call the scheduler directly instead. Routines hold
 * references to test locals, so those locals must outlive every resume.
 */
#include "engine/async/Routine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace {

using asynctest::LiveCounter;
using engine::Routine;
using engine::RoutineScheduler;
using engine::Time;
using Log = std::vector<std::string>;

class RoutineTest : public asynctest::AsyncFixture {
 protected:
  // One frame as the loop runs it: frame count and times first, Update (`update`), the
  // "next frame" routines, then the end of the frame.
  template <typename F>
  void Frame(float unscaledDt, F update) {
    auto& t = Time::Mutable();
    // The count moves before update runs, so a routine started inside update and the ResumeFrame
    // below belong to the same frame number. Raising it later would make such a routine look one
    // frame old and resume too early.
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    // Only this value is scaled: 0.1 at a scale of 0.5 gives 0.05, and a scale of 0 gives 0 while
    // the unscaled time still moves.
    t.deltaTime = unscaledDt * t.timeScale;
    update();
    scheduler.ResumeFrame();
    scheduler.ResumeEndOfFrame();
  }
  void Frame(float unscaledDt = 0.02f) {
    Frame(unscaledDt, [] {});
  }
  // GoogleTest builds a new fixture for each test, so no routine carries over from one test to the
  // next.
  RoutineScheduler scheduler;
};

// The name is taken by value because the coroutine needs its own copy after the first suspension,
// when a caller's temporary is already gone. The two yields differ on purpose: nullptr has to wait
// one frame just as WaitForNextFrame does.
Routine Steps(Log& log, std::string name) {
  log.push_back(name + "1");
  co_yield engine::WaitForNextFrame{};
  log.push_back(name + "2");
  co_yield nullptr;
  log.push_back(name + "3");
}

TEST_F(RoutineTest, RunsToItsFirstYieldWhenStartedAndResumesOnceAFrame) {
  Log log;
  Frame(0.02f, [&] { scheduler.Start(Steps(log, "a")); });
  EXPECT_EQ(log, (Log{"a1"})) << "started in Update: not resumed in the same frame";
  Frame();
  EXPECT_EQ(log, (Log{"a1", "a2"}));
  Frame();
  EXPECT_EQ(log, (Log{"a1", "a2", "a3"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

// Start comes after the pass of the current frame, so the next Frame raises the count and resumes
// the routine. It must not lose an extra frame for having missed a pass.
TEST_F(RoutineTest, ARoutineStartedAfterTheFramePassResumesNextFrame) {
  Log log;
  Frame();
  scheduler.Start(Steps(log, "late"));  // as from LateUpdate
  Frame();
  EXPECT_EQ(log, (Log{"late1", "late2"}));
}

// The frame count stands still here, so the scheduler can't tell frames apart by number. The first
// pass after a Start still leaves that routine alone: the third pass moves a on to a3 while b,
// started just before it, stays at b1 until the fourth.
TEST_F(RoutineTest, WithoutFrameCountsEachPassCountsAsAFrame) {
  Log log;
  scheduler.Start(Steps(log, "a"));
  scheduler.ResumeFrame();
  EXPECT_EQ(log, (Log{"a1"}));
  scheduler.ResumeFrame();
  EXPECT_EQ(log, (Log{"a1", "a2"}));
  scheduler.Start(Steps(log, "b"));
  scheduler.ResumeFrame();
  EXPECT_EQ(log, (Log{"a1", "a2", "b1", "a3"}));
  scheduler.ResumeFrame();
  EXPECT_EQ(log, (Log{"a1", "a2", "b1", "a3", "b2"}));
}

// The wait is copied into the coroutine frame, while done refers to the caller's variable, which
// has to stay alive until the routine ends or is cleared.
Routine WaitThenMark(bool& done, engine::WaitForSeconds wait) {
  co_yield wait;
  done = true;
}

Routine WaitRealThenMark(bool& done, float seconds) {
  co_yield engine::WaitForSecondsRealtime{seconds};
  done = true;
}

// Frames until `done`, or -1 when not within 200.
template <typename F>
int FramesUntil(bool& done, F frame) {
  // Counting starts at 1, so a result of 1 means that the very first frame was enough. The limit
  // turns a wait that never ends into a failed comparison instead of a hanging test.
  for (int n = 1; n <= 200; ++n) {
    frame();
    if (done) return n;
  }
  return -1;
}

TEST_F(RoutineTest, WaitForSecondsCountsScaledFrameTime) {
  struct Case {
    float timeScale, dt, seconds;
    int frames;
  };
  // The frame in which the routine starts doesn't count. At scale 0.5, frames of 0.1 add 0.05
  // each, so 0.1 takes 2. Three frames of 0.1 must satisfy 0.3 without rounding costing a fourth,
  // a wait of 0 still takes one frame, and scale 0 never gets there.
  const Case cases[] = {
      {1.0f, 0.25f, 1.0f, 4}, {1.0f, 0.1f, 0.3f, 3}, {0.5f, 0.1f, 0.1f, 2},
      {1.0f, 0.02f, 0.0f, 1}, {0.0f, 0.02f, 0.1f, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " dt " << c.dt << " wait " << c.seconds);
    Time::Mutable().timeScale = c.timeScale;
    bool done = false;
    Frame(c.dt, [&] { scheduler.Start(WaitThenMark(done, {c.seconds})); });
    EXPECT_EQ(FramesUntil(done, [&] { Frame(c.dt); }), c.frames);
    // The case with scale 0 leaves its routine waiting with a reference to this iteration's done,
    // so it has to be dropped before that variable goes out of scope.
    scheduler.Clear();
  }
}

TEST_F(RoutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
  Time::Mutable().timeScale = 0.0f;
  bool done = false;
  scheduler.Start(WaitRealThenMark(done, 1.0f));
  auto frame = [&] {
    // The clock moves along with the frame time. Steps of 0.4 s reach 0.4, 0.8 and 1.2, so the 1 s
    // wait ends in the third frame although the scaled delta is 0 throughout.
    clock->AdvanceMilliseconds(400);
    Frame(0.4f);
  };
  EXPECT_EQ(FramesUntil(done, frame), 3);
}

Routine Conditions(Log& log, bool& flag) {
  co_yield engine::WaitUntil{[&] { return flag; }};
  log.push_back("until");
  co_yield engine::WaitWhile{[&] { return flag; }};
  log.push_back("while");
  co_yield engine::WaitUntil{[] { return true; }};  // already met: goes on at once
  log.push_back("end");
}

TEST_F(RoutineTest, ConditionsAreCheckedEachFrame) {
  Log log;
  bool flag = false;
  scheduler.Start(Conditions(log, flag));
  Frame();
  EXPECT_TRUE(log.empty());
  flag = true;
  // The flag ends the first wait, and the routine goes straight into WaitWhile, which the same
  // flag now holds. That is why the following frame adds nothing.
  Frame();
  EXPECT_EQ(log, (Log{"until"}));
  Frame();
  EXPECT_EQ(log, (Log{"until"}));
  flag = false;
  // Both entries come from one frame: WaitWhile ends, and the condition after it already holds, so
  // it costs no further frame.
  Frame();
  EXPECT_EQ(log, (Log{"until", "while", "end"}));
}

Routine EndOfFrame(Log& log) {
  co_yield engine::WaitForEndOfFrame{};
  log.push_back("end of frame 1");
  co_yield engine::WaitForEndOfFrame{};
  log.push_back("end of frame 2");
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeInTheEndOfFramePassOnly) {
  Log log;
  Time::Mutable().frameCount = 1;
  scheduler.Start(EndOfFrame(log));
  // The next-frame pass must leave an end-of-frame wait alone, even though the routine was started
  // before it.
  scheduler.ResumeFrame();
  EXPECT_TRUE(log.empty());
  scheduler.ResumeEndOfFrame();
  EXPECT_EQ(log, (Log{"end of frame 1"})) << "the second wait is for the next end of frame";
  Frame();
  EXPECT_EQ(log, (Log{"end of frame 1", "end of frame 2"}));
}

Routine Inner(Log& log) {
  log.push_back("inner start");
  co_yield nullptr;
  log.push_back("inner end");
}

Routine Outer(Log& log) {
  log.push_back("outer start");
  co_yield Inner(log);
  log.push_back("outer after inner");
  co_yield Inner(log);
  log.push_back("outer end");
}

TEST_F(RoutineTest, ANestedRoutineStartsAtOnceAndTheOuterResumesWhenItEnds) {
  Log log;
  scheduler.Start(Outer(log));
  EXPECT_EQ(log, (Log{"outer start", "inner start"}));
  // One pass does three things: it finishes the inner routine, continues the outer one, and runs
  // the second inner routine up to its yield. Nesting therefore adds no frame between the end of
  // one and the start of the next.
  Frame();
  EXPECT_EQ(log, (Log{"outer start", "inner start", "inner end", "outer after inner", "inner start"}));
  Frame();
  EXPECT_EQ(log.back(), "outer end");
  EXPECT_EQ(scheduler.Count(), 0u);
}

// Lives in the outer routine's frame; the nested one reads it from its own locals' destructor.
struct Shared {
  bool alive = true;
  ~Shared() { alive = false; }
};
struct ReadsAtTeardown {
  const Shared& shared;
  bool& sawAlive;
  ~ReadsAtTeardown() { sawAlive = shared.alive; }
};

Routine WaitsHoldingAReference(const Shared& shared, bool& sawAlive) {
  // This local belongs to the nested frame, so its destructor runs when that frame is destroyed,
  // although the loop below never ends by itself.
  ReadsAtTeardown reader{shared, sawAlive};
  for (;;) co_yield nullptr;
}

Routine OwnsTheShared(bool& sawAlive) {
  Shared shared;
  co_yield WaitsHoldingAReference(shared, sawAlive);
}

TEST_F(RoutineTest, StoppingAnOuterRoutineTearsDownTheNestedOneFirst) {
  // Starting from false makes the test fail in two cases: when the outer frame goes first, and
  // when Stop doesn't destroy the nested frame at all.
  bool sawAlive = false;
  auto handle = scheduler.Start(OwnsTheShared(sawAlive));
  Frame();
  scheduler.Stop(handle);
  EXPECT_TRUE(sawAlive) << "the nested frame outlived what it refers to in the outer one";
}

class RealtimeWaitTest : public RoutineTest, public ::testing::WithParamInterface<float> {};

Routine WaitsRealtime(float seconds, bool& resumed) {
  co_yield engine::WaitForSecondsRealtime{seconds};
  resumed = true;
}

// Far beyond what a clock can reach: the wait never ends, whatever the seconds convert to.
TEST_P(RealtimeWaitTest, AnUnreachableRealtimeWaitNeverEnds) {
  bool resumed = false;
  scheduler.Start(WaitsRealtime(GetParam(), resumed));
  for (int i = 0; i < 5; ++i) {
    clock->AdvanceSeconds(1e6);
    Frame();
  }
  EXPECT_FALSE(resumed);
}

// Five steps bring the clock 5e6 seconds forward, far short of every value here. 3e11 seconds
// would be 3e20 nanoseconds, beyond the 9.2e18 or so that a signed 64-bit count can hold, so a
// conversion must not wrap into a time already past.
INSTANTIATE_TEST_SUITE_P(Seconds, RealtimeWaitTest,
                         ::testing::Values(std::numeric_limits<float>::infinity(), 1e30f, 3e11f));

Routine Throws(Log& log) {
  log.push_back("before");
  co_yield nullptr;
  throw std::runtime_error("routine failure");
}

Routine CatchesNested(Log& log) {
  try {
    // An exception from the nested routine comes out of this co_yield, so the outer routine can
    // handle it like one from an ordinary call.
    co_yield Throws(log);
  } catch (const std::runtime_error& e) {
    log.push_back(std::string("caught ") + e.what());
  }
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsThatRoutineOnly) {
  engine::ScopedLogCapture capture;
  Log log, other;
  scheduler.Start(Throws(log));
  scheduler.Start(Steps(other, "o"));
  Frame();
  EXPECT_TRUE(capture.sink().Contains(engine::LogType::Exception, "routine failure"));
  // The routine that threw is gone, while the other has reached its second step and still waits
  // for its third.
  EXPECT_EQ(scheduler.Count(), 1u);
  Frame();
  EXPECT_EQ(other, (Log{"o1", "o2", "o3"}));

  Log nested;
  scheduler.Start(CatchesNested(nested));
  Frame();
  EXPECT_EQ(nested, (Log{"before", "caught routine failure"}));
  // The count is still the one from the first half: an exception caught by an outer routine isn't
  // logged.
  EXPECT_EQ(capture.sink().Count(engine::LogType::Exception), 1u);
}

Routine HoldsCounter(int& live, int& steps) {
  LiveCounter guard(live);
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsGoneIsDroppedWithoutResuming) {
  int live = 0, steps = 0;
  auto owner = std::make_unique<engine::Object>("Owner");
  scheduler.Start(HoldsCounter(live, steps), *owner);
  scheduler.Start(HoldsCounter(live, steps), engine::Ref<engine::Object>(owner.get()));
  Frame();
  // Two routines each ran once on Start and once in the frame, which makes 4 steps.
  EXPECT_EQ(steps, 4);
  owner.reset();
  // The count leaves out routines with a dead owner right away, before another frame has passed.
  EXPECT_EQ(scheduler.Count(), 0u);
  Frame();
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(live, 0) << "frames destroyed";

  engine::Ref<engine::Object> gone;
  // The coroutine already exists when Start turns it down for its null owner, so its frame has to
  // be destroyed as well.
  EXPECT_FALSE(scheduler.Start(HoldsCounter(live, steps), gone));
  EXPECT_EQ(live, 0);
}

Routine StopsItself(RoutineScheduler& scheduler, engine::RoutineHandle& self, Log& log) {
  // This yield has to come before self is read: Start runs the body up to here before it returns,
  // and only then does the caller's handle get its value.
  co_yield nullptr;
  scheduler.Stop(self);
  log.push_back("runs on to its yield");
  co_yield nullptr;
  log.push_back("never");
}

TEST_F(RoutineTest, StopEndsRoutinesAndAStopFromInsideTakesEffectAtTheNextYield) {
  int live = 0, steps = 0;
  engine::Object owner("Owner");
  auto a = scheduler.Start(HoldsCounter(live, steps), owner);
  auto b = scheduler.Start(HoldsCounter(live, steps));
  scheduler.Start(HoldsCounter(live, steps), owner);
  EXPECT_EQ(scheduler.Count(), 3u);
  scheduler.Stop(a);
  EXPECT_FALSE(scheduler.IsRunning(a));
  EXPECT_TRUE(scheduler.IsRunning(b));
  scheduler.StopAll(owner);
  // The first routine was stopped by its handle and the third through its owner. The one without
  // an owner stays.
  EXPECT_EQ(scheduler.Count(), 1u);
  scheduler.Clear();
  EXPECT_EQ(live, 0);
  scheduler.Stop(a);  // unknown by now: ignored

  Log log;
  engine::RoutineHandle self;
  self = scheduler.Start(StopsItself(scheduler, self, log));
  Frame();
  EXPECT_EQ(log, (Log{"runs on to its yield"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

}  // namespace
