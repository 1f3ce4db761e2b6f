// The advertisement handler over the scripted advertising fake.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/platform/FakeAdvertising.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

using Type = GoogleMobileAdsHandler::RewardedAdType;

class AdsHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::Time::Reset();
    engine::PlatformServices::ResetForTests();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    fake = std::dynamic_pointer_cast<engine::FakeAdvertising>(engine::PlatformServices::Advertising());
    AnalyticsManager::ResetForTests();
    analytics = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsManager::SetSink(analytics);
    AnalyticsManager::enabled = true;
    handler.Init();
  }
  void TearDown() override {
    AnalyticsManager::ResetForTests();
    engine::PlatformServices::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  void Run(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0 + 0.5), 1.0f / 60.0f, *clock); }
  std::string AdFailedReason() const {
    const auto events = analytics->Named("AdFailed");
    return events.empty() ? "" : events.back().Get("reason");
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<engine::FakeAdvertising> fake;
  std::shared_ptr<RecordingAnalyticsSink> analytics;
  engine::FrameLoop loop;
  GoogleMobileAdsHandler handler;
};

TEST_F(AdsHandlerTest, AskingWhetherAnAdIsLoadedStartsALoadOnce) {
  auto answer = fake->loads.PushPending();
  EXPECT_FALSE(handler.IsRewardedAdLoaded(Type::OutOfLives));
  EXPECT_FALSE(handler.IsRewardedAdLoaded(Type::OutOfLives));  // one load is enough
  answer.SetResult(engine::FakeAdLoad{});
  Run(0.05);
  EXPECT_TRUE(handler.IsRewardedAdLoaded(Type::OutOfLives));
  EXPECT_FALSE(handler.IsRewardedAdLoaded(Type::ShuffleShots));  // its own placement, loading now
  int loads = 0;
  for (const auto& call : fake->calls())
    if (call.rfind("Load rewarded-9", 0) == 0) ++loads;
  EXPECT_EQ(loads, 1);
}

TEST_F(AdsHandlerTest, AFailedLoadIsRetriedOnTheNextQuestion) {
  fake->loads.Push(engine::FakeAdLoad{false, "No fill."});
  EXPECT_FALSE(handler.IsRewardedAdLoaded(Type::Pushdown));
  Run(0.05);
  EXPECT_FALSE(handler.IsRewardedAdLoaded(Type::Pushdown));  // asks again
  Run(0.05);
  EXPECT_TRUE(handler.IsRewardedAdLoaded(Type::Pushdown));
}

TEST_F(AdsHandlerTest, TheWatchGivesWhetherTheRewardWasEarned) {
  struct Case {
    const char* name;
    engine::FakeAdShow show;
    bool earned;
    const char* failure;  // the AdFailed reason, "" for none
  };
  engine::FakeAdShow completes;
  engine::FakeAdShow refused;
  refused.reward.reset();  // closed before the reward
  engine::FakeAdShow failsToShow;
  failsToShow.outcome = engine::FakeAdShow::Outcome::FailsToShow;
  engine::FakeAdShow neverOpens;
  neverOpens.outcome = engine::FakeAdShow::Outcome::NeverOpens;
  const Case cases[] = {{"earned", completes, true, ""},
                        {"refused", refused, false, ""},
                        {"fails to show", failsToShow, false, "Failed to open"},
                        {"never opens", neverOpens, false, "Failed to open"}};
  for (const Case& c : cases) {
    analytics->Clear();
    handler.IsRewardedAdLoaded(Type::GetMoreShots);
    Run(0.05);
    ASSERT_TRUE(handler.IsRewardedAdLoaded(Type::GetMoreShots)) << c.name;
    fake->shows.Push(c.show);
    auto watching = handler.UserChoseToWatchRewardedAd(Type::GetMoreShots);
    Run(5.2);  // past the open time-out
    ASSERT_TRUE(watching.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(watching.Result(), c.earned) << c.name;
    EXPECT_FALSE(handler.IsWatchingAd()) << c.name;
    EXPECT_EQ(AdFailedReason(), c.failure) << c.name;
    EXPECT_FALSE(handler.IsRewardedAdLoaded(Type::GetMoreShots)) << c.name;  // used up: a new one loads
  }
}

TEST_F(AdsHandlerTest, WatchingAnAdThatIsNotLoadedGivesFalseAtOnce) {
  auto watching = handler.UserChoseToWatchRewardedAd(Type::OutOfShots);
  ASSERT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_FALSE(watching.Result());
  EXPECT_EQ(AdFailedReason(), "Tried to show a failed to load ad");
  auto interstitial = handler.UserChoseToWatchInterstitialAd();
  EXPECT_TRUE(interstitial.IsCompletedSuccessfully());
}

TEST_F(AdsHandlerTest, AnInterstitialRunsUntilItCloses) {
  handler.IsInterstitialAdLoaded();  // starts the load
  Run(0.05);
  ASSERT_TRUE(handler.IsInterstitialAdLoaded());
  engine::FakeAdShow opensOnly;
  opensOnly.outcome = engine::FakeAdShow::Outcome::OpensOnly;
  fake->shows.Push(opensOnly);
  auto watching = handler.UserChoseToWatchInterstitialAd();
  Run(10.0);
  EXPECT_FALSE(watching.IsCompleted());  // opened: no time-out any more
  EXPECT_TRUE(handler.IsWatchingAd());
  auto ad = fake->LastAd(GoogleMobileAdsHandler::kInterstitialUnit);
  ASSERT_NE(ad, nullptr);
  ad->SimulateClosed();
  Run(0.05);
  EXPECT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_FALSE(handler.IsWatchingAd());
}

}  // namespace
}  // namespace Quorbit
