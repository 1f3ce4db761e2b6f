// The rating prompt and the cross-promotion popup as the hub's play mode hosts them: when the
// prompt shows, its answers and the back key; when the promotion is preloaded on entering the
// hub, and what closing it runs.
#include "tests/menus/HubFixture.h"

#include "src/localization/LocalizedTexts.h"

#include "engine/app/Application.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/DateTime.h"
#include "src/menus/CrossPromoPopup.h"
#include "src/menus/RateGamePopup.h"

namespace root_test {
namespace {

// Enters the hub with a prepared profile and settings, then checks which popup the play mode
// leaves showing. Taps and the back key go through the real controls, and their effects are read
// from the profile, the save count and the list of opened addresses. The URL opener, application
// identifier and SKU settings are global, so TearDown puts them back after each test.
class HubPopupsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // The shipped scenes carry localized texts.
    RegisterLocalizedTextComponents();
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    engine::Application::SetIdentifier("com.quorbit.test");
    Load();
  }
  void TearDown() override {
    // The opener captures this fixture, so it has to be removed before the fixture is destroyed.
    engine::Application::SetUrlOpener(nullptr);
    engine::Application::SetIdentifier("");
    SkuSettings::ResetForTests();
    HubTest::TearDown();
  }
  void UseInterval(std::int32_t interval) {
    // Replaces the whole SKU, so every setting other than the interval falls back to its default.
    auto sku = std::make_shared<Sku>();
    sku->settings.ratingPromptInterval = interval;
    SkuSettings::SetInstance(sku);
  }
  RateGamePopup& Rate() { return *dynamic_cast<RateGamePopup*>(Play().rateGamePopup.get()); }
  CrossPromoPopup& Promo() { return *dynamic_cast<CrossPromoPopup*>(Play().crossPromoPopup.get()); }
  engine::Transform* RatePanel() { return Rate().panel->transform(); }

  std::vector<std::string> opened;
};

TEST_F(HubPopupsTest, ThePromptShowsOnceTheCountedLevelsExceedTheInterval) {
  struct Case {
    std::int32_t interval;
    std::int32_t counted;
    bool never;
    bool shown;
  };
  // The count must be strictly greater than the interval: 3 after 3 stays hidden, 4 shows. A
  // negative interval turns the prompt off whatever the count, and the never flag wins over a
  // count that is high enough.
  const Case cases[] = {
      {3, 3, false, false}, {3, 4, false, true}, {-1, 100, false, false},
      {0, 1, false, true},  {0, 0, false, false}, {0, 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interval) + " after " + std::to_string(c.counted));
    UseInterval(c.interval);
    Profile().lastSeenRatingPrompt = c.counted;
    Profile().neverShowRatingPrompt = c.never;
    GoToHub();
    EXPECT_EQ(Rate().IsShown(), c.shown);
    // A prompt left open would carry over into the next case, which may expect none.
    Rate().Hide();
  }
}

TEST_F(HubPopupsTest, YesOpensTheStorePageNoAndLaterPutItAwayWithoutSaving) {
  GoToHub();
  struct Case {
    const char* control;
    bool never;
    std::int32_t counter;
    bool opens;
  };
  // Yes and No both set the never flag and keep the counter. Later and the two close controls
  // reset the counter to 0, so the prompt can return once enough levels are counted again.
  const Case cases[] = {
      {"YesButton", true, 1, true},   {"NoButton", true, 1, false},  {"LaterButton", false, 0, false},
      {"Close", false, 0, false},     {"CloseBg", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // Earlier cases change both fields, so each case starts from the same values.
    Profile().neverShowRatingPrompt = false;
    Profile().lastSeenRatingPrompt = 1;
    opened.clear();
    // Shown directly, bypassing the interval check.
    Rate().Reveal();
    ASSERT_TRUE(Rate().IsShown());
    const int saves = ui->player->SaveCount();
    Tap(FindUtil::Child<RedererBallButton>(RatePanel(), c.control));
    EXPECT_FALSE(Rate().IsShown());
    EXPECT_EQ(Profile().neverShowRatingPrompt, c.never);
    EXPECT_EQ(Profile().lastSeenRatingPrompt, c.counter);
    EXPECT_EQ(ui->player->SaveCount(), saves);
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{"market://details?id=com.quorbit.test"}
                              : std::vector<std::string>{});
  }
}

TEST_F(HubPopupsTest, TheBackKeyIsLaterWhileThePromptShowsAndPassesOnOtherwise) {
  UseInterval(0);
  Profile().lastSeenRatingPrompt = 2;
  GoToHub();
  ASSERT_TRUE(Rate().IsShown());
  EXPECT_TRUE(Play().OnGoBack());
  EXPECT_FALSE(Rate().IsShown());
  EXPECT_EQ(Profile().lastSeenRatingPrompt, 0);
  // Asked directly, the hidden prompt returns false and so leaves the key to others.
  EXPECT_FALSE(Rate().OnGoBack());
}

TEST_F(HubPopupsTest, ThePromotionIsPreloadedOnlyADayAfterTheProfileStartedAndClosingRunsTheCheckAgain) {
  // No service is configured: a preload ends at once in the "NotLoaded" display.
  const std::int64_t day = PlayerProfileData::TICKS_PER_DAY;
  struct Case {
    const char* name;
    std::int64_t startedAgo;
    bool preloaded;
  };
  // Ticks are 100 ns, so 100'000'000 of them are ten seconds. The margin is needed because the
  // clock runs on between setting the start date and the check; one tick short could become a full
  // day by then. One tick over cannot fall back.
  const Case cases[] = {{"a day and a tick", day + 1, true}, {"ten seconds short of a day", day - 100'000'000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The display serves as the trace of a preload, so it is switched off first; otherwise the
    // second case would see the first one's.
    Promo().noPromoAvailable->SetActive(false);
    Profile().startDate = DateTime::UtcNow().Ticks() - c.startedAgo;
    GoToHub(AfterWin());
    EXPECT_EQ(Promo().noPromoAvailable->activeSelf(), c.preloaded);
    EXPECT_FALSE(Promo().IsShown());  // nothing to show
    // Keeps the pre-game panel of this return out of the next case and out of the last check
    // below.
    PreGame().Hide();
  }
  // Closing the popup runs the rest of the check, without the pre-game panel.
  UseInterval(0);
  Profile().lastSeenRatingPrompt = 1;
  Promo().Reveal(false).Forget();
  ASSERT_TRUE(Promo().IsShown());
  EXPECT_TRUE(Play().OnGoBack());
  // Gives the work that follows the close some frames to run before the prompt is checked.
  Frames(0.1);
  EXPECT_FALSE(Promo().IsShown());
  EXPECT_TRUE(Rate().IsShown());
  EXPECT_FALSE(PreGame().IsShown());
}

TEST_F(HubPopupsTest, TheRevealRefreshesTheRewardedAdsAndThenTheInterstitial) {
  // Drops entries written while loading, so only this reveal's calls are searched.
  Journal().clear();
  GoToHub();
  const auto& journal = Journal();
  const auto rewarded = std::find(journal.begin(), journal.end(), "RefreshRewarded");
  const auto interstitial = std::find(journal.begin(), journal.end(), "RefreshInterstitial");
  // Both entries must be found first: a missing interstitial would be the end iterator, and the
  // order check would pass regardless.
  ASSERT_NE(rewarded, journal.end());
  ASSERT_NE(interstitial, journal.end());
  EXPECT_LT(rewarded, interstitial);
}

}  // namespace
}  // namespace root_test
