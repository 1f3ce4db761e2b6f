/*
 * Checks the internet test: it sends pings, waits for an answer frame by frame and reuses a recent
 * positive result. A fake ping service scripts the replies and records what was sent, and Pump()
 * moves time on by 16 ms a frame. Counting the sends shows whether a result was reused or measured
 * anew.
 */
#include <gtest/gtest.h>

#include "engine/platform/FakePingService.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

class OnlineTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    ping = std::make_shared<engine::FakePingService>();
    engine::PlatformServices::SetPing(ping);
  }
  // Runs a test to its end, a frame of 16 ms at a time; the frames it took.
  int Run(engine::Task<bool>& test, bool& answer) {
    int frames = 0;
    // The limit of 1000 frames, 16 s of fake time, stops the loop if a test does not end.
    while (!test.IsCompleted() && frames < 1000) {
      Pump();
      ++frames;
    }
    answer = test.Result();
    return frames;
  }
  // Take() also empties the record, so each call counts the pings since the last one.
  std::size_t Sends() { return ping->Take().size(); }

  std::shared_ptr<engine::FakePingService> ping;
};

TEST_F(OnlineTest, APositiveAnswerIsReusedForFiveSecondsUnlessForced) {
  bool answer = false;
  auto first = OnlineUtil::HasInternetAccess(false);
  EXPECT_FALSE(first.IsCompleted());  // never before the next frame
  EXPECT_EQ(Run(first, answer), 1);
  EXPECT_TRUE(answer);
  EXPECT_EQ(Sends(), 4u);
  // Four seconds is inside the five-second life, so the answer is there at once and no ping is
  // sent. Six seconds after the forced check is outside it.
  clock->AdvanceSeconds(4.0);
  auto second = OnlineUtil::HasInternetAccess(false);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_TRUE(second.Result());
  EXPECT_EQ(Sends(), 0u);
  auto forced = OnlineUtil::HasInternetAccess(true);
  Run(forced, answer);
  EXPECT_EQ(Sends(), 4u);
  clock->AdvanceSeconds(6.0);
  auto stale = OnlineUtil::HasInternetAccess(false);
  Run(stale, answer);
  EXPECT_EQ(Sends(), 4u);
}

TEST_F(OnlineTest, WithoutAnyAnswerItGivesUpAfterHalfASecondAndAlwaysPingsAgain) {
  ping->replies.SetDefault(std::nullopt);  // never answered
  bool answer = true;
  auto test = OnlineUtil::HasInternetAccess(false);
  const int frames = Run(test, answer);
  EXPECT_FALSE(answer);
  // 31 frames are 496 ms and 32 are 512 ms, so only 32 frames fit between these two limits.
  EXPECT_GE(frames * 16, 500);
  EXPECT_LE(frames * 16, 520);
  EXPECT_EQ(Sends(), 4u);
  ASSERT_TRUE(OnlineUtil::lastInternetCheck);
  EXPECT_FALSE(OnlineUtil::lastInternetCheck->second);
  ping->replies.SetDefault(-1);  // failed echoes count as no answer
  auto again = OnlineUtil::HasInternetAccess(false);
  Run(again, answer);
  EXPECT_FALSE(answer);
  // No time has passed since the failure, yet four new pings go out: a negative result is not
  // reused.
  EXPECT_EQ(Sends(), 4u);
}

TEST_F(OnlineTest, OneLateAnswerIsSeenOnTheFrameAfterIt) {
  ping->replies.SetDefault(std::nullopt);
  // Replies are handed out in the order they were queued: the first ping gets none, the second
  // gets the pending one, and the rest fall back to the default of no answer.
  ping->replies.Push(std::nullopt);
  auto late = ping->replies.PushPending();
  bool answer = false;
  auto test = OnlineUtil::HasInternetAccess(false);
  // Five frames are 80 ms, well short of the half-second limit, so the test is still waiting.
  Pump(5);
  EXPECT_FALSE(test.IsCompleted());
  late.TrySetResult(0);  // a 0 ms round trip counts
  // The answer alone does not complete the test; it is noticed when the next frame looks at the
  // replies.
  EXPECT_FALSE(test.IsCompleted());
  Pump();
  ASSERT_TRUE(test.IsCompleted());
  EXPECT_TRUE(test.Result());
  (void)answer;
}

TEST_F(OnlineTest, IsCurrentIncludesTheEndOfTheLife) {
  const DateTime start = DateTime::UtcNow();
  clock->AdvanceMilliseconds(500);
  // At exactly 500 ms the result still counts; at 501 ms it does not.
  EXPECT_TRUE(OnlineUtil::IsCurrent(start, TimeSpan::FromMilliseconds(500)));
  clock->AdvanceMilliseconds(1);
  EXPECT_FALSE(OnlineUtil::IsCurrent(start, TimeSpan::FromMilliseconds(500)));
}

}  // namespace
}  // namespace views_test
