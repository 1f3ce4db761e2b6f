// Navigation shortcuts, advertisements and purchases of the root view.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/presentation/Sound.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

// Covers the root view's navigation shortcuts, advertisements and purchases. A test calls a
// shortcut or an action on the loaded UI, steps frames, and then compares the revealed screen, the
// back history, the profile, the analytics events and the journal. Advertisements are scripted in
// advance on adHandler, while purchase outcomes are triggered by calling the callbacks the fake
// purchaser received. Tests that loop over cases rebuild the UI each round and reset UI and Sound
// in between, because both keep static state.
class UiShortcutsTest : public UiRootTest {
 protected:
  // The node type does not offer IsRevealed, so the cast goes across to the view interface that
  // the screen also implements.
  bool Revealed(UiNode* node) const { return dynamic_cast<IUiView*>(node)->IsRevealed(); }
  // Keeps only the addresses, in order, with the most recent entry last.
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const auto& entry : UI::transitionManager->backHistory) out.push_back(entry.address);
    return out;
  }
};

// Empty on purpose of comparison: the test checks that the very same object arrives at the screen,
// not its contents.
struct HubMeta : IUIViewMetadata {};

TEST_F(UiShortcutsTest, MoveToMainMenuWaitsForALoadedInterstitialOnly) {
  for (bool loaded : {false, true}) {
    ConstructStartAndLoad();
    adHandler->interstitialLoaded = loaded;
    // Set in both rounds. If the unloaded case tried to watch anyway, it would hang on the held
    // task and never arrive.
    adHandler->holdInterstitial = true;
    // The source can finish only once, so each round needs a new one.
    adHandler->interstitial = engine::TaskCompletionSource<>();
    bool arrived = false;
    auto meta = std::make_shared<HubMeta>();
    ui->MoveToMainMenu([&] { arrived = true; }, meta, false, true);
    Run(0.1);
    // Six frames later the hub is there if no advertisement was loaded. Otherwise it is still
    // waiting, with watchingAd set, until the held task is finished below.
    EXPECT_EQ(arrived, !loaded) << loaded;
    EXPECT_EQ(Revealed(ui->mainMenu), !loaded) << loaded;
    EXPECT_EQ(ui->watchingAd, loaded) << loaded;
    if (loaded) {
      adHandler->interstitial.SetResult();
      Run(0.1);
      EXPECT_TRUE(arrived);
      EXPECT_TRUE(Revealed(ui->mainMenu));
      EXPECT_FALSE(ui->watchingAd);
    }
    EXPECT_EQ(dynamic_cast<UiViewBase*>(ui->mainMenu)->metadata, meta);
    EXPECT_EQ(History().back(), "+MainMenu");
    EXPECT_FALSE(Shown(ui->loading));  // no curtain asked for
    // The UI object goes first and the static state after it, so the next round starts like a new
    // test.
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiShortcutsTest, MoveToMainMenuWithTheCurtainRunsOnLoadedBehindIt) {
  ConstructStartAndLoad();
  bool curtainAtLoaded = false;
  // The curtain is sampled inside the callback, because by the end of the run it is down again and
  // could no longer be checked.
  ui->MoveToMainMenu([&] { curtainAtLoaded = Shown(ui->loading); }, nullptr, true, false);
  // No frame has run yet, so the curtain goes up within the call itself.
  EXPECT_TRUE(Shown(ui->loading));
  Run(1.5);
  EXPECT_TRUE(curtainAtLoaded);
  EXPECT_FALSE(Shown(ui->loading));
  EXPECT_TRUE(Revealed(ui->mainMenu));
  // With the last argument false the handler is not even asked whether an advertisement is ready.
  EXPECT_FALSE(Noted("IsInterstitialAdLoaded"));
}

TEST_F(UiShortcutsTest, TheTutorialAndIntroAreNeverInTheBackHistory) {
  ConstructStartAndLoad();
  // The whole history is compared, so neither an added nor a removed entry would go unnoticed.
  const auto before = History();
  int loaded = 0;
  ui->MoveToMainMenuTutorial([&] { ++loaded; });
  Run(1.5);
  EXPECT_TRUE(Revealed(ui->mainMenuTutorial));
  ui->MoveToMainMenuIntro([&] { ++loaded; });
  Run(1.5);
  EXPECT_TRUE(Revealed(ui->sceneIntro));
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(History(), before);
  EXPECT_FALSE(Shown(ui->loading));
}

TEST_F(UiShortcutsTest, TheShortcutsWithoutCurtainRecordTheirAddress) {
  ConstructStartAndLoad();
  struct Case {
    std::function<void(UI::Action)> go;
    // A pointer to a member, so each case names its screen field and the loop reads it from the UI
    // only after the move.
    UiNode* UI::*screen;
    const char* address;
  };
  const std::vector<Case> cases = {
      {[&](UI::Action a) { ui->MoveToStore(a, nullptr); }, &UI::store, "+Store"},
      {[&](UI::Action a) { ui->MoveToSceneStore(a); }, &UI::sceneStore, "+SceneStore"},
      {[&](UI::Action a) { ui->MoveToThemeSelect(a); }, &UI::themeSelect, "+ThemeSelect"},
      {[&](UI::Action a) { ui->MoveToWiki(a); }, &UI::dedoreziziza, "+Dedoreziziza"},
      {[&](UI::Action a) { ui->MoveToGoals(a); }, &UI::goals, "+Goals"},
      {[&](UI::Action a) { ui->MoveToEvents(a); }, &UI::events, "+Events"},
  };
  for (const Case& c : cases) {
    bool loaded = false;
    c.go([&] { loaded = true; });
    // Three frames are enough without a curtain; the moves behind one are given 1.5 seconds, or 90
    // frames.
    Run(0.05);
    EXPECT_TRUE(loaded) << c.address;
    EXPECT_TRUE(Revealed((*ui).*c.screen)) << c.address;
    EXPECT_EQ(History().back(), c.address);
    EXPECT_FALSE(Shown(ui->loading)) << c.address;
  }
}

TEST_F(UiShortcutsTest, LoadNewThemeStoresAndSavesBeforeTheHubShows) {
  ConstructStartAndLoad();
  // Starts at a value other than zero, so that the reset to zero by the new theme can be seen.
  Profile().backgroundIndex = 3;
  const int saves = ui->player->SaveCount();
  // Stays at -1 if the callback never runs, which no save count can equal.
  int savesAtArrival = -1;
  std::string themeAtArrival;
  ui->LoadNewTheme("Beach", "SurfsUp", [&] {
    savesAtArrival = ui->player->SaveCount();
    themeAtArrival = Profile().activeTheme;
  });
  // Checked before any frame runs: theme, scene and background are stored and saved inside the
  // call, not at the end of the transition.
  EXPECT_EQ(Profile().activeTheme, "Beach");
  EXPECT_EQ(Profile().activeScene, "SurfsUp");
  EXPECT_EQ(Profile().backgroundIndex, 0);
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  Run(1.5);
  // Exactly one save had happened when the hub arrived, so the profile was written before and not
  // a second time on the way.
  EXPECT_EQ(savesAtArrival, saves + 1);
  EXPECT_EQ(themeAtArrival, "Beach");
  EXPECT_TRUE(Revealed(ui->mainMenu));
  EXPECT_FALSE(Shown(ui->loading));

  // The callback may be null. The save count is now two above the start, one for each theme
  // change.
  ui->LoadNewThemeIntro("Jungle", "ParkPath", nullptr);
  Run(1.5);
  EXPECT_EQ(Profile().activeScene, "ParkPath");
  EXPECT_EQ(ui->player->SaveCount(), saves + 2);
  EXPECT_TRUE(Revealed(ui->sceneIntro));
}

// --- advertisements ---

class UiAdsTest : public UiShortcutsTest {};

TEST_F(UiAdsTest, AnAdvertisementPausesTheTreeMutesTheMusicAndRecordsTheLevel) {
  ConstructStartAndLoad();
  Profile().levelIndex = 12;
  engine::TaskCompletionSource<bool> closedEarly;
  // The task is left open so that the state during the advertisement can be checked before it is
  // closed.
  adHandler->rewarded.push_back(closedEarly.Task());
  auto watching = ui->WatchAd(GoogleMobileAdsHandler::RewardedAdType::GetMoreShots);
  EXPECT_TRUE(Noted("WatchRewarded 8"));
  EXPECT_TRUE(ui->watchingAd);
  EXPECT_TRUE(Shown(ui->adPanel));
  EXPECT_TRUE(Sound::musicSource()->mute());
  closedEarly.SetResult(false);
  Run(0.05);
  ASSERT_TRUE(watching.IsCompletedSuccessfully());
  EXPECT_FALSE(watching.Result());
  // The level is recorded although the result was false. What counts is that the advertisement
  // ended without an error, not that a reward was earned.
  EXPECT_EQ(Profile().lastSeenAd, 12);
  EXPECT_FALSE(ui->watchingAd);
  EXPECT_FALSE(Shown(ui->adPanel));
  EXPECT_FALSE(Sound::musicSource()->mute());
}

TEST_F(UiAdsTest, AFailedAdvertisementRestoresEverythingAndReachesTheCaller) {
  ConstructStartAndLoad();
  Profile().levelIndex = 12;
  // Differs from the level on purpose: a recorded watch would turn the 4 into 12.
  Profile().lastSeenAd = 4;
  adHandler->rewarded.push_back(engine::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("no response info"))));
  auto watching = ui->WatchAd(GoogleMobileAdsHandler::RewardedAdType::OutOfShots);
  Run(0.05);
  EXPECT_TRUE(watching.IsFaulted());
  EXPECT_EQ(Profile().lastSeenAd, 4);
  EXPECT_FALSE(ui->watchingAd);
  EXPECT_FALSE(Shown(ui->adPanel));
  EXPECT_FALSE(Sound::musicSource()->mute());
  // Clearing first makes sure that the entry below comes from this update, which shows that the
  // screens are updated again after the failure.
  Journal().clear();
  ui->Update(0.016f);
  EXPECT_TRUE(Noted("GamePlay.Update"));
}

TEST_F(UiAdsTest, MusicThePlayerMutedStaysMutedThroughAnAdvertisement) {
  ConstructStartAndLoad();
  Sound::MuteMusic(true);
  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
  auto watching = ui->WatchAd(GoogleMobileAdsHandler::RewardedAdType::Pushdown);
  Run(0.05);
  EXPECT_TRUE(watching.Result());
  // The end of an advertisement has to bring back the earlier mute state. Simply unmuting would
  // turn on music the player had switched off.
  EXPECT_TRUE(Sound::musicSource()->mute());
}

TEST_F(UiAdsTest, TheOutOfLivesWatchReportsCallsBackThenHidesThePopup) {
  for (bool earned : {true, false}) {
    ConstructStartAndLoad();
    std::vector<std::string> order;
    ui->ShowOutOfLivesPopup([&](bool r) {
      // The popup's visibility is written into the entry, so the order can be read from the text:
      // "callback 1 shown" means the callback ran while the popup was still up.
      order.push_back(std::string("callback ") + (r ? "1" : "0") + (Shown(ui->outofLivesPopup) ? " shown" : ""));
    });
    adHandler->rewarded.push_back(engine::Task<bool>::FromResult(earned));
    // Drops events sent during loading, so that the count below covers this watch alone.
    analytics->Clear();
    ui->OutOfLivesWatchAd();
    Run(0.05);
    EXPECT_TRUE(Noted("WatchRewarded 9"));
    const auto events = analytics->Named("WatchAd");
    ASSERT_EQ(events.size(), 1u);
    // The event carries -1 for both the game index and the shot number, as no level is being
    // played at this point.
    EXPECT_EQ(events[0].Get("game_index"), "-1");
    EXPECT_EQ(events[0].Get("earned_reward"), earned ? "true" : "false");
    EXPECT_EQ(events[0].Get("shot_number"), "-1");
    EXPECT_EQ(events[0].Get("reason"), "out of lives on play");
    EXPECT_EQ(order, std::vector<std::string>{std::string("callback ") + (earned ? "1" : "0") + " shown"});
    EXPECT_FALSE(Shown(ui->outofLivesPopup));
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiAdsTest, AFailedOutOfLivesWatchLeavesThePopupOpenAndReportsNothing) {
  ConstructStartAndLoad();
  int calls = 0;
  ui->ShowOutOfLivesPopup([&](bool) { ++calls; });
  adHandler->rewarded.push_back(engine::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("gone"))));
  analytics->Clear();
  ui->OutOfLivesWatchAd();
  Run(0.05);
  // An error is not the same as an unearned reward. That would call back with false and hide the
  // popup, while here the callback stays silent and the popup remains for another try.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Shown(ui->outofLivesPopup));
  EXPECT_TRUE(analytics->Named("WatchAd").empty());
}

// --- purchases ---

TEST_F(UiAdsTest, EachPurchaseOutcomeShowsItsPanelRaisesItsEventOnceAndReports) {
  // The second round has no subscribers, which shows that panels and analytics do not depend on
  // somebody listening.
  for (bool listening : {true, false}) {
    ConstructStartAndLoad();
    ui->InitPurchaser();
    auto* purchaser = dynamic_cast<FakePurchaser*>(ui->purchaser.get());
    ASSERT_NE(purchaser, nullptr);
    std::vector<std::string> heard;
    std::vector<engine::EventToken> tokens;
    if (listening) {
      tokens.push_back(ui->OnPurchaseSuccessEvent.Subscribe(
          [&](const std::string& id, const std::string& currency, const std::string& price,
              std::shared_ptr<const RewardPackage> reward) {
            // The reward pointer may be null, as for the unknown item below, and is written as
            // "none".
            heard.push_back("success " + id + " " + currency + " " + price + " " +
                            (reward ? std::to_string(reward->virezeMoney) : "none"));
          }));
      tokens.push_back(ui->OnPurchaseFailureEvent.Subscribe([&](const std::string& id, engine::PurchaseFailureReason r) {
        heard.push_back("failure " + id + " " + engine::PurchaseFailureReasonName(r));
      }));
      tokens.push_back(ui->OnPurchaseCancelledEvent.Subscribe([&](const std::string& id) { heard.push_back("cancel " + id); }));
    }
    analytics->Clear();
    ui->AttemptPurchaseItem("vm_pack_1");
    EXPECT_TRUE(Noted("ShowProcessPurchase"));
    EXPECT_TRUE(Noted("Buy vm_pack_1"));
    auto reward = std::make_shared<RewardPackage>();
    reward->virezeMoney = 500;
    // The outcomes are raised by hand and need no matching purchase attempt; only the first item
    // was actually requested.
    purchaser->success("vm_pack_1", "EUR", "0,99 €", reward);
    purchaser->success("unknown_item", "USD", "$1.99", nullptr);
    purchaser->failure("vm_pack_2", engine::PurchaseFailureReason::Unknown);
    purchaser->cancel("vm_pack_3");
    EXPECT_TRUE(Noted("ShowPurchaseComplete vm_pack_1"));
    EXPECT_TRUE(Noted("ShowPurchaseComplete unknown_item"));
    EXPECT_TRUE(Noted("ShowPurchaseFailed Unknown"));
    EXPECT_TRUE(Noted("ShowPurchaseCancelled"));
    if (listening) {
      // Comparing the whole list checks the arguments, the order, and that each event was raised
      // exactly once.
      EXPECT_EQ(heard, (std::vector<std::string>{"success vm_pack_1 EUR 0,99 € 500", "success unknown_item USD $1.99 none",
                                                 "failure vm_pack_2 Unknown", "cancel vm_pack_3"}));
    }
    // Both successes are reported, including the one without a reward package.
    EXPECT_EQ(analytics->Named("PurchasedStoreItem").size(), 2u);
    ASSERT_EQ(analytics->Named("FailedPurchasedStoreItem").size(), 1u);
    EXPECT_EQ(analytics->Named("FailedPurchasedStoreItem")[0].Get("item_id"), "vm_pack_2");
    EXPECT_EQ(analytics->Named("CancelledPurchasedStoreItem").size(), 1u);
    // The subscriptions are given up while the UI that owns the events still exists.
    tokens.clear();
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
  }
}

TEST_F(UiAdsTest, RestoringShowsTheProgressPanelAndAsksThePurchaser) {
  ConstructStartAndLoad();
  ui->AttemptRestorePurchases();
  // The whole journal is compared, so the progress panel has to come before the request and
  // nothing else may be noted.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"ShowProcessPurchase", "RestorePurchases"}));
  EXPECT_FALSE(ui->IsPurchaseProcessing());
  int hidden = 0;
  // The token is kept in a variable so that the subscription is still held when the event is
  // raised.
  auto token = ui->onHidePurchaseComplete.Subscribe([&] { ++hidden; });
  ui->OnHidePurchaseComplete();
  EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace root_test
