// Loss, continue and retry: one continue per loss kind, bought or advertised; the defeat panel
// with retry by life or advertisement; the keep-on-fire offer on a streak.
#include "engine/ui/Text.h"
#include "src/foundation/TimeUtil.h"
#include "src/shell/hud/HudText.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

// The offer is closed and the level continued directly, without paying, so the second loss meets a
// level whose continue is already used.
TEST_F(FlowsTest, TheFirstLossOffersAContinueAndTheSecondOpensTheDefeatPanel) {
  StartLevel(2);
  RunOutOfShots();
  EXPECT_TRUE(Continue().IsOpen());
  EXPECT_FALSE(Lost().IsShown());
  EXPECT_FALSE(Continue().showingLeaked);
  EXPECT_TRUE(Shown(Continue().loseTypeMovesForPurchase));
  EXPECT_FALSE(Shown(Continue().loseTypeLeakForPurchase));
  EXPECT_TRUE(Shown(Continue().videoButton));  // an OutOfShots advertisement is loaded
  Continue().Close();
  Play().level->ContinueLevel();
  RunOutOfShots();
  EXPECT_FALSE(Continue().IsOpen());
  EXPECT_TRUE(Lost().IsShown());
}

// The loaded pass has to come first: the placement is added to notLoaded and not taken out again
// within the test. Reveal is called directly, so the level needs no real leak and still supplies
// its own objectives.
TEST_F(FlowsTest, TheLeakOfferShowsItsLabelsAndItsAdButtonOnlyWithAPushdownAd) {
  StartLevel(2);
  for (bool loaded : {true, false}) {
    SCOPED_TRACE(loaded);
    if (!loaded) ads->notLoaded.insert(AdType::Pushdown);
    Level& level = *Play().level;
    Continue().Reveal("GameLost.Leaked.Title", true, level.GetVictoryTypes(), level.GetVictoryPombleTypes(),
                      level.GetVictoryCounts(), level.GetCurrentVictoryCounts(), level.GetCurrentPombleCount(), 1, 4);
    EXPECT_TRUE(Shown(Continue().objectives.objectiveContainers[0]));  // the level has at least one objective
    EXPECT_TRUE(Continue().IsOpen());
    EXPECT_EQ(Continue().title->text(), HudText::Get("GameLost.Leaked.Title"));
    EXPECT_TRUE(Shown(Continue().loseTypeLeakForAd));
    EXPECT_FALSE(Shown(Continue().loseTypeMovesForAd));
    EXPECT_EQ(Shown(Continue().videoButton), loaded);
    Continue().Close();
  }
}

struct BuyCase {
  int money;
  bool paid;
};

TEST_F(FlowsTest, ABoughtContinueCostsTwoHundredFiftyOrOpensTheTopUpForTheShortfall) {
  // The two amounts sit on either side of the price. 250 pays exactly and leaves 0, while 249 is
  // one short, so the money stays and the store is asked for 1.
  const BuyCase cases[] = {{250, true}, {249, false}};
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.money);
    StartLevel(2);
    RunOutOfShots();
    Profile().virezeMoney = c.money;
    // Read after the loss and before the purchase, so the expected five shots are measured from
    // the lost state.
    const int remaining = Play().level->GetRemainingAttempts();
    Continue().OnPurchase();
    if (c.paid) {
      EXPECT_EQ(Profile().virezeMoney, 0);
      EXPECT_FALSE(Continue().IsOpen());
      EXPECT_EQ(Play().level->GetRemainingAttempts(), remaining + 5);
      EXPECT_FALSE(Play().level->IsGameOver());
      ASSERT_EQ(analytics->Named("SpentVirezeMoney").size(), 1u);
      EXPECT_EQ(analytics->Named("SpentVirezeMoney")[0].Get("reason"), "purchase shot continue");
    } else {
      EXPECT_EQ(Profile().virezeMoney, 249);
      EXPECT_TRUE(Continue().IsOpen());
      ASSERT_EQ(MiniStore().reveals.size(), 1u);
      EXPECT_TRUE(MiniStore().reveals[0].outOfMM);
      EXPECT_EQ(MiniStore().reveals[0].neededMM, 1);
    }
    // Rebuilding the fixture by hand gives the next case a fresh screen and fresh records, which
    // the exact event and reveal counts depend on. The SetUp after the last case is matched by the
    // framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(FlowsTest, AdvertisedContinuesAddThreeShotsOnlyWhenEarned) {
  StartLevel(2);
  RunOutOfShots();
  const int remaining = Play().level->GetRemainingAttempts();
  // The answer is queued before the button is pressed, and the short run afterwards lets the
  // result arrive. The unearned try comes first and must leave the offer open, because the second
  // try uses the same offer and the same shot count.
  Earn(false);
  Continue().OnWatchVideo();
  Run(0.2);
  EXPECT_TRUE(Continue().IsOpen());  // not earned: nothing happens
  EXPECT_EQ(Play().level->GetRemainingAttempts(), remaining);
  EXPECT_EQ(Events("WatchAd"), 0u);
  Earn(true);
  Continue().OnWatchVideo();
  Run(0.2);
  EXPECT_FALSE(Continue().IsOpen());
  EXPECT_EQ(Play().level->GetRemainingAttempts(), remaining + 3);
  ASSERT_EQ(Events("RetryLostLevel"), 1u);
  EXPECT_EQ(analytics->Named("RetryLostLevel")[0].Get("was_ad"), "true");
  EXPECT_EQ(analytics->Named("WatchAd").back().Get("reason"), "continuing a lost level - shots");
}

TEST_F(FlowsTest, ALeakContinueAddsAShotOnlyWhenAtMostOneRemains) {
  struct Case {
    int remaining, added;
  };
  // From 2 shots the count stays 2, from 1 it becomes 2, and from 0 it becomes 1. Shots are only
  // ever spent to reach the start value, so the level must begin with at least two.
  for (const Case c : {Case{2, 0}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.remaining);
    StartLevel(2);
    Level& level = *Play().level;
    while (level.GetRemainingAttempts() > c.remaining) level.IncrementAttempts();
    Play().ShiftDownRederer(true);
    EXPECT_EQ(level.GetRemainingAttempts(), c.remaining + c.added);
    EXPECT_EQ(level.CurrentStateType(), LevelStateType::RoundStart);
    TearDown();
    SetUp();
  }
}

// The popup's callbacks are called in place of button presses. Cancelling must leave the offer
// usable, since the same question is then asked again and confirmed.
TEST_F(FlowsTest, GivingUpTheContinueAsksFirstAndCancelKeepsTheOffer) {
  StartLevel(2);
  RunOutOfShots();
  Play().ShowGameOverPanelFromContinue();
  EXPECT_TRUE(Play().flows.livesPopup.IsOpen());
  Play().flows.livesPopup.onCancel();
  EXPECT_FALSE(Play().flows.livesPopup.IsOpen());
  EXPECT_TRUE(Continue().IsOpen());
  Play().ShowGameOverPanelFromContinue();
  Play().flows.livesPopup.onOkay();
  EXPECT_FALSE(Continue().IsOpen());
  EXPECT_TRUE(Lost().IsShown());
}

TEST_F(FlowsTest, TheDefeatRetryButtonShowsOnlyWithAnOutOfLivesAd) {
  StartLevel(2);
  for (bool loaded : {true, false}) {
    SCOPED_TRACE(loaded);
    if (!loaded) ads->notLoaded.insert(AdType::OutOfLives);
    Lost().Enable("GameLost.Shots.Title", "GameLost.Shots.Description", false, 1, 3, false);
    EXPECT_EQ(Shown(Lost().retryButton), loaded);  // lives or not
    // Hidden again so that the second pass judges a newly enabled panel.
    Lost().Disable();
  }
}

TEST_F(FlowsTest, RetryWithALifeReloadsInPlaceAndCountsTheLossOff) {
  StartLevel(2);
  RunOutOfShots();
  Play().ShowGameOverPanel();
  // Set after the defeat panel is up, so the loss itself can't alter the starting value. The drop
  // to 1 is checked before any frame runs, because the reload changes the streak again.
  Profile().loseStreak = 2;
  Lost().CheckOnFireLossRetry();
  EXPECT_EQ(Profile().loseStreak, 1);  // the reloaded level counts its own loss again when it starts
  Run(3.0);
  EXPECT_EQ(Events("RestartLevel"), 1u);
  ASSERT_NE(Play().level, nullptr);
  EXPECT_FALSE(Play().level->IsGameOver());
  EXPECT_FALSE(Lost().IsShown());  // the reset of the reloaded level
}

TEST_F(FlowsTest, RetryWithoutALifeTakesAnEarnedAdWhichGrantsOneLife) {
  StartLevel(2);
  RunOutOfShots();
  Play().ShowGameOverPanel();
  // Lives are emptied after the loss, so the retry has to ask through the popup instead of
  // reloading at once. The advertisement's answer must be queued before onOkay asks for it.
  Profile().lives = 0;
  Profile().lastLifeRegen = TimeUtil::OnlineTime().Ticks();  // no life regenerates meanwhile
  Lost().CheckOnFireLossRetry();
  EXPECT_TRUE(Lost().popup.IsOpen());
  Earn(true);
  Lost().popup.onOkay();
  Run(3.0);
  ASSERT_FALSE(analytics->Named("GainedLife").empty());
  EXPECT_EQ(analytics->Named("GainedLife").back().Get("reason"), "retry level");
  EXPECT_EQ(analytics->Named("WatchAd").back().Get("reason"), "restarting level");
  EXPECT_FALSE(Lost().popup.IsOpen());
  EXPECT_EQ(Events("RestartLevel"), 1u);
}

TEST_F(FlowsTest, AStreakPassesQuitAndRetryThroughTheKeepOnFireOffer) {
  StartLevel(2);
  RunOutOfShots();
  Play().ShowGameOverPanel();
  // Forced by hand, as this test has played no winning streak. With it set, leaving goes through
  // the offer, which remembers that the player was returning to the main menu.
  Lost().hadOnFire = true;
  Lost().CheckOnFireLossReturn();
  OnFirePopup& offer = *Play().flows.onFirePopup;
  EXPECT_TRUE(offer.IsOpen());
  EXPECT_TRUE(offer.returnToMain);
  // Replaces the settings with ones that have no events and a price of 100, matching the money
  // exactly, so a purchase leaves 0. This must happen before the purchase. The offer is then
  // revealed again for a retry, so buying leads to a restart and not to the main menu.
  Settings({}, [](Quorbit::Settings& s) { s.onFireInGameCost = 100; });
  Profile().virezeMoney = 100;
  offer.Reveal(false, 1);
  offer.TryPurchaseOnFire();
  EXPECT_EQ(Profile().winStreak, 3);
  EXPECT_EQ(Profile().virezeMoney, 0);
  EXPECT_FALSE(offer.IsOpen());
  Run(3.0);
  EXPECT_EQ(Events("RestartLevel"), 1u);  // the retry went on after the purchase
}

}  // namespace
}  // namespace playscreen_test
