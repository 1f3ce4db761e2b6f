// The advertisement handler over the scripted advertising fake, on a fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/platform/FakeAdvertising.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/services/ads/AdUnitIds.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

using Type = GoogleMobileAdsHandler::RewardedAdType;
using State = GoogleMobileAdsHandler::AdState;
using Outcome = engine::FakeAdShow::Outcome;

// Names three rewarded placements and the interstitial. Any other placement falls back to the id
// "unexpected_platform", which the refresh test counts.
constexpr const char* kIds = R"({"rewarded": {"OutOfLives": "unit-lives", "GetMoreShots": "unit-shots",
  "Pushdown": "unit-push"}, "interstitial": "unit-inter"})";

// Records each event with whether an ad was showing when it was sent.
class FlagSink final : public IAnalyticsSink {
 public:
  // Takes the address of the fixture's handler pointer, not the handler, because the sink is
  // created first and must follow the pointer as it is set and cleared.
  explicit FlagSink(const GoogleMobileAdsHandler* const* handler) : handler_(handler) {}
  void Send(const AnalyticsEventData& event) override {
    events.push_back(event);
    // Read at the moment of sending, so a test can tell whether the watching flag was cleared
    // before or after the report. A null handler counts as not watching. Entries match events by
    // index until one of the two lists is cleared alone.
    watching.push_back(*handler_ && (*handler_)->IsWatchingAd());
  }
  std::vector<AnalyticsEventData> events;
  std::vector<bool> watching;

 private:
  const GoogleMobileAdsHandler* const* handler_;
};

// Runs the handler on process-wide services that are reset before and after each test. Time moves
// in two ways: Run steps frames together with the clock, while advancing the clock alone runs no
// frames and so does not resume waiting work.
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
    // Stops the test here if the platform did not supply the fake, since the code below relies on
    // it.
    ASSERT_NE(fake, nullptr);
    GoogleMobileAdsHandler::SetAdIdsDocumentForTests(kIds);
    AnalyticsManager::ResetForTests();
    // The handler pointer is still null at this point; it is filled in once the handler exists.
    analytics = std::make_shared<FlagSink>(&raw);
    AnalyticsManager::SetSink(analytics);
    AnalyticsManager::enabled = true;
    handler = std::make_unique<GoogleMobileAdsHandler>();
    raw = handler.get();
  }
  void TearDown() override {
    // Cleared before the handler is destroyed, so that an event sent during destruction sees null
    // and not a dangling pointer.
    raw = nullptr;
    handler.reset();
    AnalyticsManager::ResetForTests();
    GoogleMobileAdsHandler::SetAdIdsDocumentForTests(std::nullopt);
    engine::PlatformServices::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  // Initialised, and past the first 5 s in which unforced loads load nothing.
  void Ready() {
    handler->Init();
    Run(5.0);
    ASSERT_TRUE(handler->initialized);
    // Empties the call log, so later counts start at zero and leave out the initialisation calls.
    fake->Take();
  }
  // Turns seconds into whole frames at 60 per second. Adding 0.5 rounds to the nearest frame, so a
  // product that falls just short of a whole number loses none: 0.05 s is 3 frames, 5.1 s is 306.
  void Run(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0 + 0.5), 1.0f / 60.0f, *clock); }
  // Counts logged calls that begin with the prefix. "CreateAd" therefore covers both kinds of ad,
  // and "CreateAd Interstitial" one of them.
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(fake->calls().begin(), fake->calls().end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
  std::vector<AnalyticsEventData> Failed() const {
    std::vector<AnalyticsEventData> out;
    for (const auto& e : analytics->events)
      if (e.name == "AdFailed") out.push_back(e);
    return out;
  }
  // Fixes the column order used by all expected vectors below: ad type, response id, adapter
  // class, reason.
  static std::vector<std::string> Columns(const AnalyticsEventData& e) {
    return {e.Get("ad_type"), e.Get("response_id"), e.Get("adapter_class"), e.Get("reason")};
  }
  // A loaded placement.
  void Load(Type type) {
    // Forced, so it does not have to wait out the five seconds. The three frames that follow let
    // the fake's answer arrive. A failed assertion leaves this helper but not the calling test.
    handler->CreateAndLoadRewardedAd(type, true);
    Run(0.05);
    ASSERT_EQ(handler->GetRewardedAdData(type).state, State::Loaded);
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<engine::FakeAdvertising> fake;
  // Mirrors the owning pointer for the sink, and must be updated by hand wherever a test resets or
  // replaces the handler.
  const GoogleMobileAdsHandler* raw = nullptr;
  std::shared_ptr<FlagSink> analytics;
  engine::FrameLoop loop;
  std::unique_ptr<GoogleMobileAdsHandler> handler;
};

TEST_F(AdsHandlerTest, NothingLoadsBeforeTheSdkHasInitialisedThenConsentIsApplied) {
  // Holds the initialisation open until the test answers it.
  auto done = fake->initializations.PushPending();
  handler->Init();
  // Gets past the five second wait, so the missing initialisation is the one thing left that can
  // block a load.
  clock->AdvanceSeconds(6.0);
  EXPECT_FALSE(handler->IsRewardedAdLoaded(Type::OutOfLives));
  handler->CheckAndRefreshAllRewardedAds();
  EXPECT_EQ(Count("CreateAd"), 0);
  EXPECT_FALSE(handler->initialization().IsCompleted());
  done.SetResult(true);
  // The flag is set inside the answer itself, with no frame run. The initialisation task completes
  // a frame later, as checked at the end.
  EXPECT_TRUE(handler->initialized);
  const std::vector<std::string> consent = {
      "SetMediationSetting AdColony gdprRequired true",  "SetMediationSetting AdColony gdprConsentString 0",
      "SetMediationSetting AppLovin initialize true",    "SetMediationSetting AppLovin hasUserConsent false",
      "SetMediationSetting AppLovin isAgeRestrictedUser true", "SetMediationSetting IronSource consent false",
      "SetMediationSetting EngineVendorAds consent false", "SetMediationSetting Vungle consent denied"};
  std::vector<std::string> calls = fake->calls();
  calls.erase(calls.begin());  // Initialize
  // Exact equality also shows that the loads asked for earlier are not made up for: after
  // Initialize there is nothing but the consent settings, in this order.
  EXPECT_EQ(calls, consent);
  Run(1.0 / 60.0);
  EXPECT_TRUE(handler->initialization().IsCompletedSuccessfully());
}

// IsRewardedAdLoaded is not a plain query: when no ad is there and the wait is over, it starts a
// load and still returns false. The counts of CreateAd show which of the calls did so.
TEST_F(AdsHandlerTest, UnforcedLoadsWaitFiveSecondsForcedOnesDoNotAndNoneWhileLoading) {
  handler->Init();
  Run(1.0);
  EXPECT_FALSE(handler->IsRewardedAdLoaded(Type::OutOfLives));  // the first 5 s: nothing
  EXPECT_EQ(Count("CreateAd"), 0);
  clock->AdvanceSeconds(4.0);  // 5.0 s since start
  // Keeps the next load unanswered, which holds the placement in its loading state for the checks
  // that follow.
  auto pending = fake->loads.PushPending();
  EXPECT_FALSE(handler->IsRewardedAdLoaded(Type::OutOfLives));
  EXPECT_EQ(Count("CreateAd Rewarded unit-lives"), 1);
  EXPECT_EQ(Count("Load unit-lives"), 1);
  // While loading every request is ignored, forced or not.
  handler->CreateAndLoadRewardedAd(Type::OutOfLives, true);
  EXPECT_FALSE(handler->IsRewardedAdLoaded(Type::OutOfLives));
  EXPECT_EQ(Count("CreateAd Rewarded unit-lives"), 1);
  // A show while loading gives up the load.
  auto watching = handler->UserChoseToWatchRewardedAd(Type::OutOfLives);
  // With no loaded ad there is nothing to wait for, so the task is complete without a frame being
  // run.
  ASSERT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_FALSE(watching.Result());
  // Response id and adapter are empty because no ad had been loaded that could supply them.
  EXPECT_EQ(Columns(Failed().back()),
            (std::vector<std::string>{"Rewarded Ad", "", "", "Tried to show a failed to load ad"}));
  auto& data = handler->GetRewardedAdData(Type::OutOfLives);
  EXPECT_EQ(data.state, State::NotLoaded);
  EXPECT_EQ(data.ad, nullptr);
  EXPECT_TRUE(fake->LastAd("unit-lives") == nullptr || fake->LastAd("unit-lives")->destroyed());
  // The abandoned load's late answer changes nothing.
  pending.SetResult(engine::FakeAdLoad{});
  Run(0.05);
  EXPECT_EQ(data.state, State::NotLoaded);
  // The 0.05 s just run is taken off, so this stands at 4.9 s after the load began. The wait
  // counts from that start even though the load was given up.
  clock->AdvanceSeconds(4.9 - 0.05);
  EXPECT_FALSE(handler->IsRewardedAdLoaded(Type::OutOfLives));
  EXPECT_EQ(Count("CreateAd Rewarded unit-lives"), 1);  // 4.9 s after the last load
  clock->AdvanceSeconds(0.1);
  EXPECT_FALSE(handler->IsRewardedAdLoaded(Type::OutOfLives));
  // The limit is inclusive: at 5.0 s the second load starts, and its ad is ready a few frames
  // later.
  EXPECT_EQ(Count("CreateAd Rewarded unit-lives"), 2);  // 5.0 s
  Run(0.05);
  EXPECT_TRUE(handler->IsRewardedAdLoaded(Type::OutOfLives));
}

TEST_F(AdsHandlerTest, RefreshLoadsMissingPlacementsInValueOrderThenTheInterstitial) {
  Ready();
  // One placement is loaded beforehand to show that a refresh passes over it. Its own CreateAd is
  // then dropped from the log.
  Load(Type::Pushdown);
  fake->Take();
  handler->CheckAndRefreshAllRewardedAds();
  handler->CheckAndRefreshInterstitialAd();
  std::vector<std::string> created;
  for (const auto& c : fake->calls())
    if (c.rfind("CreateAd", 0) == 0) created.push_back(c);
  std::vector<std::string> expected;
  // The expected order comes from the handler's own list of types, so a new placement is covered
  // without a change here.
  for (Type t : GoogleMobileAdsHandler::RewardedAdTypes())
    if (t != Type::Pushdown) expected.push_back("CreateAd Rewarded " + GoogleMobileAdsHandler::RewardedAdId(t));
  expected.push_back("CreateAd Interstitial unit-inter");
  EXPECT_EQ(created, expected);
  // Every request asks for non-personalised ads, and only that.
  for (const auto& c : fake->calls()) {
    if (c.rfind("Load ", 0) == 0) {
      // The text after the last blank must be the one option, and a single '=' in the whole call
      // rules out further options.
      EXPECT_EQ(c.substr(c.rfind(' ') + 1), "npa=1") << c;
      EXPECT_EQ(std::count(c.begin(), c.end(), '='), 1) << c;
    }
  }
  EXPECT_EQ(Count("Load unexpected_platform npa=1"), 7);  // placements the document does not name
}

TEST_F(AdsHandlerTest, TheFirstTwoFailedLoadsInARowRetryAtOnceTheThirdDoesNot) {
  Ready();
  // The first request and its two retries use up these answers. After the failures the retry count
  // is 1, 2 and 3, and at 3 no further load starts.
  for (int i = 0; i < 3; ++i) fake->loads.Push(engine::FakeAdLoad{false, "No fill " + std::to_string(i), {}});
  handler->IsRewardedAdLoaded(Type::GetMoreShots);
  // All three loads fit into three frames, so the retries do not observe the five second wait.
  Run(0.05);
  EXPECT_EQ(Count("Load unit-shots"), 3);
  const auto failed = Failed();
  ASSERT_EQ(failed.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Columns(failed[i]),
              (std::vector<std::string>{"Rewarded Ad", "No fill " + std::to_string(i), "", "Failed to load"}));
  auto& data = handler->GetRewardedAdData(Type::GetMoreShots);
  EXPECT_EQ(data.retryCount, 3);
  EXPECT_EQ(data.state, State::NotLoaded);
  EXPECT_EQ(data.ad, nullptr);
  // No scripted failure is left, so this load succeeds.
  handler->CheckAndRefreshAllRewardedAds();  // a success resets the count
  Run(0.05);
  EXPECT_EQ(data.retryCount, 0);
  EXPECT_TRUE(handler->IsRewardedAdLoaded(Type::GetMoreShots));
}

// Each row scripts a show that does nothing by itself; opening, reward and close are then raised
// by hand. A reward with amount 0 counts as not earned, just like none at all.
TEST_F(AdsHandlerTest, ARewardedShowWaitsFiveSecondsThenForTheCloseAndGivesTheReward) {
  struct Case {
    const char* name;
    std::optional<double> reward;
    bool earned;
  };
  const Case cases[] = {{"reward 1", 1.0, true}, {"reward 0", 0.0, false}, {"no reward", std::nullopt, false}};
  Ready();
  for (const Case& c : cases) {
    Load(Type::GetMoreShots);
    const int created = Count("CreateAd");
    fake->shows.Push(engine::FakeAdShow{Outcome::NeverOpens, std::nullopt, ""});
    // The test's own reference is needed: closing makes the handler let go of this ad and create
    // another, after which LastAd would give the new one.
    auto shown = fake->LastAd("unit-shots");
    auto watching = handler->UserChoseToWatchRewardedAd(Type::GetMoreShots);
    EXPECT_TRUE(handler->IsWatchingAd()) << c.name;
    // Opens within the five seconds allowed. From then on there is no time limit, and 30 s in, the
    // show is still waiting for the close.
    Run(1.0);
    shown->SimulateOpening();
    Run(29.0);
    EXPECT_FALSE(watching.IsCompleted()) << c.name;
    if (c.reward) shown->SimulateReward({"coins", *c.reward});
    shown->SimulateClosed();  // its forced load lets the raising ad go
    EXPECT_TRUE(shown->destroyed()) << c.name;
    EXPECT_EQ(Count("CreateAd"), created + 1) << c.name;
    // The close is noted at once, but the waiting task picks it up on a later frame.
    Run(0.05);
    ASSERT_TRUE(watching.IsCompletedSuccessfully()) << c.name;
    EXPECT_EQ(watching.Result(), c.earned) << c.name;
    EXPECT_FALSE(handler->IsWatchingAd()) << c.name;
    EXPECT_TRUE(Failed().empty()) << c.name;
  }
  // Closed at once: the show still waits the full 5 s.
  Load(Type::GetMoreShots);
  auto watching = handler->UserChoseToWatchRewardedAd(Type::GetMoreShots);
  // With the default show the ad is over straight away, yet 4.5 s later the task is still open. At
  // 5.1 s it completes with the reward it was given.
  Run(4.5);
  EXPECT_FALSE(watching.IsCompleted());
  Run(0.6);
  ASSERT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_TRUE(watching.Result());
}

// An ad that stays silent and one that reports a failure end the same way after five seconds. They
// differ in the load started during the show: none for the first, one for the second.
TEST_F(AdsHandlerTest, AShowThatNeverOpensFailsAfterFiveSeconds) {
  struct Case {
    const char* name;
    Outcome outcome;
    int loadsDuringShow;  // a failed show loads again at once
  };
  const Case cases[] = {{"never opens", Outcome::NeverOpens, 0}, {"fails to show", Outcome::FailsToShow, 1}};
  Ready();
  for (const Case& c : cases) {
    // Events pile up over the rows, so they are cleared for the count of exactly one report per
    // show.
    analytics->events.clear();
    Load(Type::OutOfLives);
    const int created = Count("CreateAd");
    fake->shows.Push(engine::FakeAdShow{c.outcome, std::nullopt, "boom"});
    auto watching = handler->UserChoseToWatchRewardedAd(Type::OutOfLives);
    // Checked before any frame runs, which shows that the reload happens inside the show call.
    EXPECT_EQ(Count("CreateAd"), created + c.loadsDuringShow) << c.name;
    Run(4.9);
    EXPECT_FALSE(watching.IsCompleted()) << c.name;
    Run(0.2);
    ASSERT_TRUE(watching.IsCompletedSuccessfully()) << c.name;
    EXPECT_FALSE(watching.Result()) << c.name;
    EXPECT_FALSE(handler->IsWatchingAd()) << c.name;
    ASSERT_EQ(Failed().size(), 1u) << c.name;
    EXPECT_EQ(Columns(Failed()[0]),
              (std::vector<std::string>{"Rewarded Ad", "fake-response", "FakeMediationAdapter", "Failed to open"}))
        << c.name;
    auto& data = handler->GetRewardedAdData(Type::OutOfLives);
    // The failed show had already begun a new load, but the end of the show discards that ad too:
    // the placement is empty and all ads of the fake are destroyed.
    EXPECT_EQ(data.state, State::NotLoaded) << c.name;
    EXPECT_EQ(data.ad, nullptr) << c.name;
    for (const auto& ad : fake->Ads()) EXPECT_TRUE(ad->destroyed()) << c.name;
  }
}

TEST_F(AdsHandlerTest, InterstitialClearsItsFlagBeforeReportingAndReloadsWhenItDidNotOpen) {
  Ready();
  auto nothing = handler->UserChoseToWatchInterstitialAd();
  // Nothing was loaded, so the task ends at once and sends its report with empty ad columns.
  ASSERT_TRUE(nothing.IsCompletedSuccessfully());
  ASSERT_EQ(Failed().size(), 1u);
  EXPECT_EQ(Columns(Failed()[0]),
            (std::vector<std::string>{"Interstitial Ad", "", "", "Tried to show a failed to load ad"}));
  // The sink saw the flag already cleared when the report arrived.
  EXPECT_FALSE(analytics->watching.back());

  handler->CheckAndRefreshInterstitialAd();
  Run(0.05);
  ASSERT_TRUE(handler->IsInterstitialAdLoaded());
  fake->shows.Push(engine::FakeAdShow{Outcome::NeverOpens, std::nullopt, ""});
  const int created = Count("CreateAd Interstitial");
  auto watching = handler->UserChoseToWatchInterstitialAd();
  Run(5.1);
  ASSERT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_EQ(Columns(Failed().back()),
            (std::vector<std::string>{"Interstitial Ad", "fake-response", "FakeMediationAdapter", "Failed to open"}));
  // An interstitial that did not open is loaded again straight away, unlike the rewarded placement
  // above, which is left empty.
  EXPECT_EQ(Count("CreateAd Interstitial"), created + 1);  // loads again at once
  EXPECT_FALSE(handler->IsWatchingAd());

  // Opened: runs until closed, however long.
  ASSERT_TRUE(handler->IsInterstitialAdLoaded());
  fake->shows.Push(engine::FakeAdShow{Outcome::OpensOnly, std::nullopt, ""});
  auto shown = fake->LastAd("unit-inter");
  auto open = handler->UserChoseToWatchInterstitialAd();
  // Far beyond the five seconds: once open, the close alone ends the show.
  Run(20.0);
  EXPECT_FALSE(open.IsCompleted());
  EXPECT_TRUE(handler->IsWatchingAd());
  shown->SimulateClosed();
  Run(0.05);
  EXPECT_TRUE(open.IsCompletedSuccessfully());
  EXPECT_FALSE(handler->IsWatchingAd());
}

// An advertising service whose ads never carry response information.
class NoInfoAd final : public engine::IFullScreenAd {
 public:
  engine::AdKind kind() const override { return engine::AdKind::Rewarded; }
  const std::string& adUnitId() const override { return unit; }
  // Reports success inside the call, so the ad is loaded without waiting for an answer.
  void Load(const engine::AdRequest&) override { loaded.Invoke(); }
  // Raises no event, so the show runs into the timeout for ads that do not open.
  void Show() override {}
  bool IsLoaded() const override { return true; }
  std::optional<engine::AdResponseInfo> GetResponseInfo() const override { return std::nullopt; }
  void Destroy() override {}
  std::string unit = "x";
};
class NoInfoAdvertising final : public engine::IAdvertising {
 public:
  // Completes within the call, which leaves the handler initialised as soon as Init has run.
  void Initialize(std::function<void()> done) override { done(); }
  bool IsInitialized() const override { return true; }
  std::shared_ptr<engine::IFullScreenAd> CreateAd(engine::AdKind, const std::string&) override {
    return std::make_shared<NoInfoAd>();
  }
  void SetMediationSetting(const std::string&, const std::string&, const std::string&) override {}
};

TEST_F(AdsHandlerTest, AnAdWithoutResponseInformationStillFailsToOpenAndClearsTheFlag) {
  // Must come before Init, so that initialisation and ads both go through this service; the
  // fixture's fake then plays no part.
  engine::PlatformServices::SetAdvertising(std::make_shared<NoInfoAdvertising>());
  handler->Init();
  Load(Type::Pushdown);
  auto watching = handler->UserChoseToWatchRewardedAd(Type::Pushdown);
  Run(5.1);
  ASSERT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_FALSE(watching.Result());
  EXPECT_FALSE(handler->IsWatchingAd());
  ASSERT_EQ(Failed().size(), 1u);
  // Without response information the report still goes out, with empty id and adapter columns, and
  // the watching flag does not stay set.
  EXPECT_EQ(Columns(Failed()[0]), (std::vector<std::string>{"Rewarded Ad", "", "", "Failed to open"}));
}

// Covers both kinds of late answer, for the initialisation and for a load. Each callback outlives
// the handler that asked for it and must find that out before using it.
TEST_F(AdsHandlerTest, AnswersThatComeAfterTheHandlerIsGoneAreDropped) {
  auto init = fake->initializations.PushPending();
  handler->Init();
  handler.reset();
  raw = nullptr;
  init.SetResult(true);  // the initialisation callback finds no handler
  handler = std::make_unique<GoogleMobileAdsHandler>();
  raw = handler.get();
  // The second handler goes through its own initialisation; the late answer meant for the first
  // has no effect on it.
  Ready();
  auto pending = fake->loads.PushPending();
  handler->CheckAndRefreshInterstitialAd();
  // Kept so that the ad can be checked after its handler has gone.
  auto ad = fake->LastAd("unit-inter");
  handler.reset();
  raw = nullptr;
  EXPECT_TRUE(ad->destroyed());
  pending.SetResult(engine::FakeAdLoad{});
  // Runs the frames in which the answer would be delivered. Nothing is expected afterwards, since
  // getting through them without a handler is the point.
  Run(0.05);
}

// Each entry falls back by itself: a missing name or a value that is not a string costs that
// placement its id and leaves the others, while text that is malformed or not an object costs all
// of them theirs.
TEST(AdUnitIdsTest, TheDocumentNamesEachPlacementAndAnythingElseIsUnexpectedPlatform) {
  struct Case {
    const char* name;
    const char* json;
    std::string lives;
    std::string shots;
    std::string interstitial;
  };
  const Case cases[] = {
      {"complete", R"({"rewarded": {"OutOfLives": "a", "GetMoreShots": "b"}, "interstitial": "c"})", "a", "b", "c"},
      {"one missing", R"({"rewarded": {"OutOfLives": "a"}, "interstitial": "c"})", "a", "unexpected_platform", "c"},
      {"wrong types", R"({"rewarded": {"OutOfLives": 4}, "interstitial": []})", "unexpected_platform",
       "unexpected_platform", "unexpected_platform"},
      {"malformed", R"({"rewarded": )", "unexpected_platform", "unexpected_platform", "unexpected_platform"},
      {"not an object", "[1]", "unexpected_platform", "unexpected_platform", "unexpected_platform"},
  };
  for (const Case& c : cases) {
    const auto ids = ads::AdUnitIds::Parse(c.json);
    // The lookup takes the number of the placement type, although the document lists placements by
    // name.
    EXPECT_EQ(ids.Rewarded(static_cast<int>(Type::OutOfLives)), c.lives) << c.name;
    EXPECT_EQ(ids.Rewarded(static_cast<int>(Type::GetMoreShots)), c.shots) << c.name;
    EXPECT_EQ(ids.interstitial, c.interstitial) << c.name;
  }
}

}  // namespace
}  // namespace Quorbit
