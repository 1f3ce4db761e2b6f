// The canister popup over the shipped layout: skipping, collecting, unlocking, the speed-up
// advertisement, what each canister shows (and writes only on a change), the locked canisters,
// opening and closing with the tutorial, and callbacks that end the popup.
#include "tests/economy/DailyCanisterFixture.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Random.h"
#include "tests/foundation/CountingNew.h"

namespace daily_canister_test {
namespace {

// Adds to the canister fixture fixed prices, an advertisement cap and a tutorial already seen, so
// that a test can state exact amounts. Canister i is index i in the profile, in the popup's lists
// and in the helpers below.
class PombletoniumPopupTest : public DailyCanisterTest {
 protected:
  void SetUp() override {
    DailyCanisterTest::SetUp();
    // A fatal failure in the base SetUp leaves that function but not this one, so it is checked
    // here before anything is built on a half-made fixture.
    if (HasFatalFailure()) return;
    // A canister takes 240 minutes, skipping costs 100 at the start, and each full half hour
    // waited takes 10 off.
    sku->settings.pombletoniumCanisterData = PombletoniumCanisterData{240, 100, 10};
    AdLimiters limits;
    // Two watches are allowed. The speed-up test earns one and consumes another to reach this cap.
    limits.pombletoniumAdCap = 2;
    limits.pombletoniumAdRefreshHours = 24;
    sku->settings.adLimiters = limits;
    // Has to follow the changes to sku. Tests that change the settings later call it again.
    UseSettings();
    if (!KeepTutorial()) Profile().SetTutorialAsSeen(TutorialType::Pombletonium);
  }
  // Asked from SetUp, when the object is fully built, so the override of a derived fixture takes
  // effect. In a constructor it would not.
  virtual bool KeepTutorial() const { return false; }
  // Canister i full, collectable `minutesLeft` minutes from now (0 or less: ready).
  void Generating(int i, std::int64_t minutesLeft) {
    // canisterStartTime holds the moment the canister becomes collectable, not the moment it
    // began. With 90 minutes left it lies 90 minutes ahead, and -1 means that no timer runs.
    Profile().pombletoniumCanisters[static_cast<std::size_t>(i)] = PlayerProfileData::CANISTER_CAPACITY;
    Profile().canisterStartTime[static_cast<std::size_t>(i)] = Now() + minutesLeft * kMinute;
  }
  const PombletoniumContainer& Shown(int i) { return Canisters().containers[static_cast<std::size_t>(i)]; }
  RedererBallButton* Button(int i, const char* name) {
    // The layout numbers its objects from one, so canister 0 is PombletoniumObject1.
    engine::Transform* object = FindUtil::Child(hubRoot, "PombletoniumObject" + std::to_string(i + 1));
    return FindUtil::Child<RedererBallButton>(object, name);
  }
};

TEST_F(PombletoniumPopupTest, ASkipCostsLessEveryHalfHourAndIsOfferedOnlyWhileACanisterGenerates) {
  struct Case {
    const char* name;
    std::int64_t minutesLeft;  // none: idle
    std::int32_t money;
    std::int32_t paid;
    const char* store;  // the mini store's call, or empty
  };
  // With 175 minutes left, 240 - 175 = 65 have been waited, which is two full half hours: 100 - 2
  // * 10 = 80. Having 50 money then leaves 30 to top up. With 300 left the wait comes out as -60
  // minutes, and the price must stay at 100 instead of rising.
  const Case cases[] = {
      {"at the start", 240, 150, 100, ""},
      {"after 65 minutes", 175, 150, 80, ""},
      {"50 money at a price of 80", 175, 50, 0, "MiniStore out 30"},
      {"the clock set back", 300, 150, 100, ""},
      {"idle", -1000, 150, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    Profile().virezeMoney = c.money;
    // -1000 is the mark for idle: the canister is then partly filled, at 120 units, and has no
    // timer to skip.
    if (c.minutesLeft > -1000) {
      Generating(0, c.minutesLeft);
    } else {
      Profile().pombletoniumCanisters[0] = 120;
      Profile().canisterStartTime[0] = -1;
    }
    // Read before the skip, so that a refused one can be shown to leave the time untouched.
    const std::int64_t start = Profile().canisterStartTime[0];
    Canisters().Skip(0);
    EXPECT_EQ(Profile().virezeMoney, c.money - c.paid);
    if (c.paid > 0) {
      EXPECT_LE(Profile().canisterStartTime[0], Now());  // collectable at once
      EXPECT_TRUE(host.Called("UpdateVirezeMoney"));
    } else {
      EXPECT_EQ(Profile().canisterStartTime[0], start);
    }
    // Compares in both directions: the mini store must open in the one case that is short of money
    // and stay away in the others, the idle one included.
    EXPECT_EQ(host.Called("MiniStore out 30"), std::string(c.store) == "MiniStore out 30");
  }
  // A price per half hour that would run below nothing is held at nothing.
  sku->settings.pombletoniumCanisterData = PombletoniumCanisterData{240, 100, 60};
  UseSettings();
  // 60 minutes left means 180 waited, or six half hours: 100 - 6 * 60 = -260, which has to come
  // out as 0.
  Generating(0, 60);
  EXPECT_EQ(Canisters().GetSkipCost(0), 0);
}

TEST_F(PombletoniumPopupTest, ACollectionPaysByItsRoll) {
  struct Roll {
    float roll;
    std::int32_t stones;
  };
  // The rolls sit on both sides of the steps, such as 0.39 and 0.41 around the one from 6 to 7.
  // Both ends count too, since a roll of exactly 1 must still pay the top amount.
  for (const Roll& r : {Roll{0.0f, 6}, Roll{0.39f, 6}, Roll{0.41f, 7}, Roll{0.75f, 8}, Roll{0.9f, 9}, Roll{0.97f, 10},
                        Roll{0.995f, 15}, Roll{1.0f, 15}})
    EXPECT_EQ(PombletoniumPopup::RederertonesForRoll(r.roll), r.stones) << r.roll;

  // The engine's seeded random source decides a real collection.
  engine::Random::InitState(7);
  const std::int32_t expected = PombletoniumPopup::RederertonesForRoll(engine::Random::value());
  // Seeding again rewinds the source, so the collection draws the same number that was read for
  // the expected amount. Any other draw from it between here and the roll would break the match.
  engine::Random::InitState(7);
  Canisters().Show();
  Generating(0, -1);
  const std::int32_t before = Profile().redereRtones;
  Tap(Button(0, "CollectButton"));
  EXPECT_EQ(Profile().redereRtones, before + expected);
  // An empty canister without a timer is idle again, so a second collection would pay nothing.
  EXPECT_EQ(Profile().pombletoniumCanisters[0], 0);
  EXPECT_EQ(Profile().canisterStartTime[0], -1);
  ASSERT_EQ(Named("GainedRederertones").size(), 1u);
  EXPECT_EQ(Named("GainedRederertones")[0].Get("gained_by"), "pombletonium canister claimed: 0");
  EXPECT_TRUE(host.Called("UpdatedRederertones"));
  EXPECT_TRUE(Canisters().IsShown());
}

// The same fixture with the tutorial still to run, which changes both what a collection pays and
// when the popup may close.
class PombletoniumTutorialTest : public PombletoniumPopupTest {
 protected:
  bool KeepTutorial() const override { return true; }
};

TEST_F(PombletoniumTutorialTest, TheTutorialsFirstCollectionPaysSevenAndOnlyThenThePopupCloses) {
  ASSERT_TRUE(Profile().ShouldRunTutorial(TutorialType::Pombletonium));
  Canisters().Show();
  Profile().redereRtones = 0;
  Canisters().Hide();
  // Hide is refused here, so a test that needs the popup closed in the tutorial has to collect
  // first.
  EXPECT_TRUE(Canisters().IsShown()) << "no closing before the first Rederertones";
  Generating(0, -1);
  Canisters().Collect(0);
  // The random source is not seeded in this test, so the seven has to be a fixed amount and not
  // the result of a roll.
  EXPECT_EQ(Profile().redereRtones, 7);
  EXPECT_FALSE(Canisters().IsShown());
  EXPECT_TRUE(host.Called("HidePombletoniumPopup"));
  EXPECT_TRUE(host.Called("ClosedPombletonium"));
}

TEST_F(PombletoniumPopupTest, OnlyACanisterWhoseTimeHasComePays) {
  struct Case {
    const char* name;
    std::int32_t units;
    std::int64_t start;  // relative to now; 0 means no timer
    bool pays;
  };
  // The never started case guards the -1 mark: as a number it lies before now, so comparing times
  // alone would pay it out. The empty case shows that a time in the past is not enough without
  // units.
  const Case cases[] = {{"generating", 500, 30 * kMinute, false},
                        {"full but never started", 500, 0, false},
                        {"empty", 0, -kMinute, false},
                        {"due", 500, -kMinute, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile().pombletoniumCanisters[0] = c.units;
    Profile().canisterStartTime[0] = c.start == 0 ? -1 : Now() + c.start;
    const std::int32_t before = Profile().redereRtones;
    Canisters().Collect(0);
    // Checks only that the stones went up, because the amount depends on an unseeded roll.
    EXPECT_EQ(Profile().redereRtones > before, c.pays);
    EXPECT_EQ(Profile().pombletoniumCanisters[0], c.pays ? 0 : c.units);
  }
}

TEST_F(PombletoniumPopupTest, TheSecondCanisterIsUnlockedForExactlyFourHundredOnce) {
  Canisters().Show();
  // One below the price of 400, so the mini store is asked for exactly 1.
  Profile().virezeMoney = 399;
  Canisters().PurchaseCanister(1);
  EXPECT_EQ(host.calls.back(), "MiniStore out 1");
  EXPECT_FALSE(Profile().purchasedFirstExtraCanister);

  Profile().virezeMoney = 400;
  // Taken just before the tap, so that the count afterwards shows a single save for the whole
  // purchase.
  const int saves = ui->player->SaveCount();
  Tap(Button(1, "PurchaseButton"));
  EXPECT_EQ(Profile().virezeMoney, 0);
  EXPECT_TRUE(Profile().purchasedFirstExtraCanister);
  EXPECT_EQ(Profile().pombletoniumCanisters[1], PlayerProfileData::CANISTER_CAPACITY);
  EXPECT_LE(Profile().canisterStartTime[1], Now());
  // Together with the line above this rules out the -1 of a canister without a timer: the new
  // canister is full and due at once.
  EXPECT_GT(Profile().canisterStartTime[1], 0);
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  const auto unlocks = Named("UnlockCanister");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].Get("canister_cost"), "400");
  EXPECT_EQ(unlocks[0].Get("no_unlocked"), "1");
  EXPECT_EQ(unlocks[0].Get("MMorIAP"), "MM");
  EXPECT_EQ(Canisters().containerStates[1], ContainerState::COLLECTABLE);

  // A late second tap takes nothing more.
  Profile().virezeMoney = 500;
  // 500 would pay for the canister again, so the refusal must come from its being owned and not
  // from a lack of money.
  Canisters().PurchaseCanister(1);
  EXPECT_EQ(Profile().virezeMoney, 500);
  EXPECT_EQ(Named("UnlockCanister").size(), 1u);
}

TEST_F(PombletoniumPopupTest, TheThirdCanisterIsBoughtInTheStoreAndBothLockedOnesObeyTheTutorialGate) {
  struct Case {
    std::int32_t mask;
    bool interactable;
  };
  // With the mask at 0 both locked canisters can be bought. With the Pombletonium option in it
  // both are barred.
  for (const Case& c : {Case{0, true}, Case{static_cast<std::int32_t>(UIClickOptions::Pombletonium), false}}) {
    SCOPED_TRACE(c.mask);
    host.mask = c.mask;
    // Emptied in each round, so that the two Purchase triggers counted below, one for each locked
    // canister, belong to this opening.
    triggers.clear();
    Canisters().Show();
    EXPECT_EQ(Canisters().containerStates[2], ContainerState::LOCKED);
    EXPECT_EQ(Count("Container:Purchase"), 2);
    EXPECT_EQ(Canisters().containerCost[1]->text(), "400");
    // The third canister costs real money, so its label carries the store's localized price, while
    // the second has a fixed price in virezeMoney.
    EXPECT_EQ(Canisters().containerCost[2]->text(), ui->GetLocalizedProductPrice("qorb_3rdcanister"));
    EXPECT_EQ(Canisters().containerButtons[1]->interactable(), c.interactable);
    EXPECT_EQ(Canisters().containerButtons[2]->interactable(), c.interactable);
    root_test::Journal().clear();
    Canisters().PurchaseCanister(2);
    // PurchaseCanister is called directly, past the button, so the gate has to hold in the method
    // as well as in the button's state.
    EXPECT_EQ(Noted("Buy qorb_3rdcanister"), c.interactable);
    Canisters().Hide();
  }
  // The store's fill shows as soon as its success arrives.
  host.mask = 0;
  Canisters().Show();
  Profile().purchasedSecondExtraCanister = true;
  Profile().FillCanister(2);
  // The flag and the fill are in the profile before the event is raised, because the popup must
  // find them there when it hears of the success.
  ui->OnPurchaseSuccessEvent("qorb_3rdcanister", "EUR", "1,99 €", nullptr);
  EXPECT_EQ(Canisters().containerStates[2], ContainerState::COLLECTABLE);
}

TEST_F(PombletoniumPopupTest, RestoringPurchasesIsOfferedOnApplesPlatformsOnly) {
  struct Case {
    engine::RuntimePlatform platform;
    bool offered;
  };
  for (const Case& c : {Case{engine::RuntimePlatform::Android, false}, Case{engine::RuntimePlatform::IPhonePlayer, true},
                        Case{engine::RuntimePlatform::OSXPlayer, true}}) {
    SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
    engine::Application::SetPlatform(c.platform);
    // Dropping the popup makes Canisters() build a new one, which then meets the platform just
    // set.
    canisters.reset();
    Canisters().Show();
    RedererBallButton* restore =
        FindUtil::Child<RedererBallButton>(FindUtil::Child(hubRoot, "PombletoniumPopup"), "RestorePurchases");
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->gameObject()->activeSelf(), c.offered);
    if (c.offered) {
      // Emptied so that the two entries below can only come from this round's tap.
      root_test::Journal().clear();
      Tap(restore);
      EXPECT_TRUE(Noted("ShowProcessPurchase"));
      EXPECT_TRUE(Noted("RestorePurchases"));
    }
  }
  // The platform is process-wide state and would otherwise carry over into later tests.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

TEST_F(PombletoniumPopupTest, AnEarnedSpeedUpMovesEveryRunningCanisterOnByItsMinutes) {
  Profile().purchasedFirstExtraCanister = true;
  Generating(0, 100);
  Generating(1, -5);  // already collectable: moved on all the same
  Profile().canisterStartTime[2] = -1;
  Canisters().Show();
  Frames(1);
  ASSERT_TRUE(Canisters().pombletoniumWatchAdObject->activeSelf());
  EXPECT_EQ(Canisters().pombletoniumWatchAdTime->text(), "-30 MINS");
  // A copy, so it keeps the old times while the popup changes the profile.
  const auto starts = Profile().canisterStartTime;
  const int saves = ui->player->SaveCount();
  // The answer is queued before the tap, so the advertisement finds its result waiting. The frames
  // that follow let the popup carry on after it.
  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
  Tap(FindUtil::Child<RedererBallButton>(FindUtil::Child(hubRoot, "PombletoniumPopup"), "WatchAdButton"));
  Frames(2);
  EXPECT_EQ(Profile().canisterStartTime[0], starts[0] - 30 * kMinute);
  EXPECT_EQ(Profile().canisterStartTime[1], starts[1] - 30 * kMinute);
  // The idle canister must keep its -1. Taking 30 minutes from it would turn the mark into a
  // meaningless time.
  EXPECT_EQ(Profile().canisterStartTime[2], -1);
  // One save covers both moved canisters.
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_EQ(Profile().PombletoniumAdWatchCount(), 1);
  EXPECT_EQ(Named("WatchAd").at(0).Get("reason"), "reduce pombletonium time");

  // Refused: nothing moves. The cap used up: the next-advertisement timer instead.
  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(false));
  Canisters().ReduceTime();
  Frames(2);
  EXPECT_EQ(Profile().canisterStartTime[0], starts[0] - 30 * kMinute);
  // With the watch earned above this makes two, the cap from SetUp, so the button gives way to the
  // timer.
  Profile().ConsumePombletoniumAdWatch();
  Frames(1);
  EXPECT_FALSE(Canisters().pombletoniumWatchAdObject->activeSelf());
  EXPECT_TRUE(Canisters().pombletoniumNextAdObject->activeSelf());
  EXPECT_FALSE(Canisters().pombletoniumNextAdTime->text().empty());
  // Nothing generating: neither button.
  Profile().canisterStartTime[0] = Now() - 1;
  // Canister 0 is now due, canister 1 was due from the start and canister 2 is idle, so there is
  // no wait left to shorten.
  Frames(1);
  EXPECT_FALSE(Canisters().pombletoniumWatchAdObject->activeSelf());
  EXPECT_FALSE(Canisters().pombletoniumNextAdObject->activeSelf());
}

TEST_F(PombletoniumPopupTest, EachCanisterShowsItsFillTimerAndPriceAndWritesOnlyChanges) {
  struct Case {
    std::int32_t units;
    const char* count;
    float fill;
    float wave;
  };
  // 120 of 500 units is a fill of 0.24. The wave moves at 0.5 in a partly filled canister and lies
  // flat in an empty one.
  for (const Case& c : {Case{120, "120/500", 0.24f, 0.5f}, Case{0, "0/500", 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.count);
    Profile().pombletoniumCanisters[0] = c.units;
    Profile().canisterStartTime[0] = -1;
    Canisters().Show();
    EXPECT_EQ(Shown(0).pombletoniumCount->text(), c.count);
    EXPECT_FLOAT_EQ(Shown(0).fillMaterial->GetFloat("Fill"), c.fill);
    EXPECT_FLOAT_EQ(Shown(0).fillMaterial->GetFloat("WaveAmplitude"), c.wave);
  }
  // Each fill image has its own copy of the layout's material.
  EXPECT_NE(Shown(0).fillMaterial, Shown(1).fillMaterial);
  EXPECT_EQ(Shown(0).pombletoniumFillAmount->material(), Shown(0).fillMaterial);
  EXPECT_EQ(Shown(0).fillMaterial->shaderName(), "UI/CanisterFill");

  Generating(0, 90);
  // Emptied so that the single Generating trigger counted below is the one caused by this change
  // of state.
  triggers.clear();
  Frames(1);
  EXPECT_EQ(Count("Container:Generating"), 1);
  const std::string timer = Shown(0).pombletoniumTimer->text();
  // Time may pass between setting the timer and reading it, so a lag of up to ten seconds is
  // accepted.
  EXPECT_TRUE(timer == "01:30:00" || timer.starts_with("01:29:5")) << timer;
  EXPECT_EQ(Shown(0).pombletoniumSkipCost->text(), "50");  // 150 minutes waited: five half hours off
  EXPECT_FLOAT_EQ(Shown(0).fillMaterial->GetFloat("Fill"), 1.0f);
  // Frames within one second change nothing shown: no trigger, no text written.
  const int writes = Canisters().textWrites;
  for (int i = 0; i < 3; ++i) Canisters().Update();
  // Writing the same text again would look no different, so only the counter can reveal it.
  EXPECT_EQ(Canisters().textWrites, writes);
  EXPECT_EQ(Count("Container:Generating"), 1);
  // Its time comes: one trigger, and the layout offers the collect button.
  Profile().canisterStartTime[0] = Now() - 1;
  Frames(10);
  EXPECT_EQ(Count("Container:Collectable"), 1);
  EXPECT_TRUE(Button(0, "CollectButton")->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Button(0, "SkipButton")->gameObject()->activeInHierarchy());
}

TEST_F(PombletoniumPopupTest, AFrameThatChangesNothingShownAllocatesNothing) {
  Profile().purchasedFirstExtraCanister = true;
  // One canister runs a timer and the other is partly filled and idle, so the measured frames pass
  // through both kinds of display.
  Generating(0, 90);
  Profile().pombletoniumCanisters[1] = 120;
  Profile().canisterStartTime[1] = -1;
  Canisters().Show();
  sku->rewards.jackpots = {CountingSet("standard")};
  UseSettings();
  ASSERT_TRUE(Daily().Reveal());  // the daily panel open beside it, a ball picked
  Daily().OnSelectPomble(3);
  // These frames run before the counter exists, so texts and states written for the first time are
  // not counted.
  Frames(3);
  QuorbitTest::AllocationCounter allocations;
  for (int i = 0; i < 5; ++i) {
    Canisters().Update();
    Daily().Update();
  }
  EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(PombletoniumPopupTest, OpeningSpeaksOnceRemindsAndGlowsAndTheBackKeyCloses) {
  Profile().levelIndex = 6;
  // 450 covers the 400 that the second canister costs, and the glow of a purchase button is
  // expected below.
  Profile().virezeMoney = 450;
  // Starts at zero, so any positive value after the opening shows that the popup wrote it.
  Profile().lastSeenPombletoniumPopupPip = 0;
  sku->settings.canisterReminderDelay = 4;
  UseSettings();
  Generating(0, 60);
  const int saves = ui->player->SaveCount();
  Canisters().Show();
  EXPECT_TRUE(Canisters().IsShown());
  EXPECT_TRUE(host.Called("OpenedPombletonium"));
  EXPECT_TRUE(host.Called("Helper FirstTriggerCanister Zelbo"));
  EXPECT_TRUE(Profile().seenReturnTutorials.contains(std::string("FirstTriggerCanister")));
  // The spoken helper and the pip time both change during the opening, yet a single save is made.
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_GT(Profile().lastSeenPombletoniumPopupPip, 0);
  EXPECT_TRUE(Triggered("PurchaseButton:Glow"));
  EXPECT_TRUE(Canisters().OnGoBack());
  EXPECT_FALSE(Canisters().IsShown());
  // With nothing open, the back key is reported as not handled.
  EXPECT_FALSE(Canisters().OnGoBack());

  // Without this the helper call of the first opening would still be in the list, and the check
  // for silence would fail.
  host.calls.clear();
  Canisters().Show();
  EXPECT_FALSE(host.Called("Helper FirstTriggerCanister Zelbo")) << "spoken once";
  Tap(FindUtil::Child<RedererBallButton>(FindUtil::Child(hubRoot, "PombletoniumPopup"), "CloseButton"));
  EXPECT_FALSE(Canisters().IsShown());
}

TEST_F(PombletoniumPopupTest, AFailingSpeedUpChangesNothingAndTheNextOneStillRuns) {
  Generating(0, 100);
  Canisters().Show();
  const auto start = Profile().canisterStartTime[0];
  adHandler->rewarded.push_back(
      engine::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("no fill"))));
  Canisters().ReduceTime();
  Frames(2);
  // The exception must end inside the popup: no time moves and no watch is used up.
  EXPECT_EQ(Profile().canisterStartTime[0], start);
  EXPECT_EQ(Profile().PombletoniumAdWatchCount(), 0);
  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
  // Works only if the failed run also cleared the mark of a running advertisement. Left set, it
  // would block this call.
  Canisters().ReduceTime();
  Frames(2);
  EXPECT_EQ(Profile().canisterStartTime[0], start - 30 * kMinute);
}

TEST_F(PombletoniumPopupTest, ThePopupMayGoWhileItsAdvertisementRunsOrFromItsOwnCallbacks) {
  Generating(0, 100);
  Canisters().Show();
  // Keeps the advertisement unfinished until SetResult, so the popup can be destroyed while it
  // waits.
  engine::TaskCompletionSource<bool> watching;
  adHandler->rewarded.push_back(watching.Task());
  Canisters().ReduceTime();
  Canisters().ReduceTime();  // one at a time
  const auto start = Profile().canisterStartTime[0];
  canisters.reset();
  // The watch was earned, but the popup is gone, so the waiting code must touch neither it nor the
  // profile and must record no event.
  watching.SetResult(true);
  Frames(2);
  EXPECT_EQ(Profile().canisterStartTime[0], start);
  EXPECT_TRUE(Named("WatchAd").empty());

  // The close notification ends the popup; so does the Rederertones notification of a collection.
  Canisters().Show();
  // The callback destroys the popup from inside Hide, so Hide may not use a member after it has
  // told the host.
  host.onClosed = [this] { canisters.reset(); };
  Canisters().Hide();
  EXPECT_EQ(canisters, nullptr);
  // Removed so that it cannot end the next popup too early.
  host.onClosed = nullptr;
  Generating(0, -1);
  Canisters().Show();
  host.onRederertones = [this] { canisters.reset(); };
  Canisters().Collect(0);
  EXPECT_EQ(canisters, nullptr);
  // The profile outlives the popup and shows that the collection took effect although the popup
  // went during it.
  EXPECT_EQ(Profile().pombletoniumCanisters[0], 0);
}

}  // namespace
}  // namespace daily_canister_test
