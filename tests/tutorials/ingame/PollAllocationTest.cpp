// A waiting tutorial costs one resumption per frame and allocates nothing while it polls: frames
// with waiting routines allocate exactly as much as frames without.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "tests/foundation/CountingNew.h"

namespace {

using namespace Quorbit;

TEST(TutorialPollTest, WaitingRoutinesResumeOncePerFrameWithoutAllocating) {
  engine::MainThread::Reset();
  engine::MainThread::Bind();
  engine::Time::Reset();
  Tutorials::ResetFramesForTests();
  engine::FakeClock clock;
  engine::FrameLoop loop;
  // The counter lives just as long as one call, so allocations made by the test between calls,
  // such as starting the routines, stay out of the count.
  auto frames = [&](int n) {
    QuorbitTest::AllocationCounter counter;
    loop.RunFrames(n, 1.0f / 60.0f, clock);
    return counter.Count();
  };
  // Warm-up: allocations that happen once in the first frames must not end up in the idle
  // baseline.
  frames(3);
  const std::uint64_t idle = frames(100);

  engine::CancellationTokenSource source;
  bool waiting = true;
  int polls = 0;
  auto poll = [&] {
    ++polls;
    return waiting;
  };
  auto a = Tutorials::WaitWhile(poll, source.Token());
  auto b = Tutorials::WaitWhile(poll, source.Token());
  // An hour long, so it is still pending after the 103 frames run here, which cover less than two
  // seconds.
  auto c = Tutorials::TimedPause(engine::kTicksPerSecond * 3600, source.Token());
  // Lets the new routines settle. The count is then zeroed, which drops the polls made at the
  // start and in these frames and leaves 2 x 100 for the measured run.
  frames(3);
  polls = 0;
  EXPECT_EQ(frames(100), idle);
  EXPECT_EQ(polls, 200) << "two polling routines, one resumption each per frame";
  EXPECT_EQ(Tutorials::WaitingRoutines(), 3u);

  source.Cancel();
  // Cancelling completes nothing by itself here; the routines notice it when the next frame
  // resumes them.
  frames(1);
  EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
  EXPECT_TRUE(a.Result());
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
  waiting = false;
}

}  // namespace

namespace {

TEST(TutorialPollTest, ACancelFromARoutineResumedInTheSameFrameEndsTheOthersAtThatPoll) {
  engine::MainThread::Reset();
  engine::MainThread::Bind();
  engine::Time::Reset();
  Tutorials::ResetFramesForTests();
  engine::FakeClock clock;
  engine::FrameLoop loop;
  engine::CancellationTokenSource source;
  // Captured by reference and advanced by the loop below, so the polls can tell which frame they
  // run in. Zero stands for the poll made when a wait starts.
  int frame = 0;
  // The first routine cancels the shared token from inside its own poll at the third frame.
  auto first = Tutorials::WaitWhile(
      [&] {
        if (frame == 3) source.Cancel();
        return true;
      },
      source.Token());
  int laterPolls = 0;
  // Started after the first, so it is resumed after it within a frame and meets the token already
  // cancelled.
  auto second = Tutorials::WaitWhile(
      [&] {
        ++laterPolls;
        return true;
      },
      source.Token());
  for (frame = 1; frame <= 5; ++frame) loop.RunFrames(1, 1.0f / 60.0f, clock);
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
  // Traced: one poll at the start, one in frame 1, one in frame 2. In frame 3 the token is checked
  // before the predicate, so the count stays at 3, and frames 4 and 5 add nothing.
  EXPECT_EQ(laterPolls, 3) << "the start and two frames; the third frame's poll sees the cancel first";
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
}

}  // namespace
