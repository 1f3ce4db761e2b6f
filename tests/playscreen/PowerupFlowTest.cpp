// The powerup tray and its usage rule, the hero bar, bonus time, the shot extras, the in-level
// store and the developer spawn menu.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/level/VirezeTypeProperties.h"
#include "tests/playscreen/FlowsFixture.h"

namespace playscreen_test {
namespace {

TEST_F(FlowsTest, TheTrayListsOwnedPowerupsInTypeOrderAfterTheStoreButton) {
  StartLevel(5);
  Profile().powerUpsCount.clear();
  Profile().powerUpsCount[PowerUpType::Radar] = 2;
  // An entry with a count of zero is in the map but must get no tray item.
  Profile().powerUpsCount[PowerUpType::Phoenix] = 0;
  Profile().powerUpsCount[PowerUpType::Alchemy] = 1;
  Play().BuildPowerups();
  const auto& items = Play().flows.trayItems;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].type, PowerUpType::Radar);
  EXPECT_EQ(items[1].type, PowerUpType::Alchemy);
  EXPECT_EQ(Play().flows.powerupContainer->childCount(), 3);  // the store button first
  // The toggle shows the sum over all powerups, 2 + 0 + 1 = 3, not the number of items.
  EXPECT_EQ(Play().flows.togglePowerupText->text(), "x3");
  EXPECT_TRUE(Shown(Play().togglePowerups));
}

TEST_F(FlowsTest, TheToggleShowsFromLevelFourWithPowerupsAndFromTenAlways) {
  struct Case {
    int index;
    bool owned, shown;
  };
  StartLevel(2);
  // The rows mark both limits: level 3 hides the toggle even with a powerup owned, level 4 shows
  // it only with one, and level 10 shows it with none.
  for (const Case c : {Case{4, false, false}, Case{4, true, true}, Case{10, false, true}, Case{3, true, false}}) {
    SCOPED_TRACE(c.index);
    Profile().powerUpsCount.clear();
    if (c.owned) Profile().powerUpsCount[PowerUpType::Radar] = 1;
    Play().levelIndex = c.index;
    Play().BuildPowerups();
    EXPECT_EQ(Shown(Play().togglePowerups), c.shown);
    if (!c.owned) {
      EXPECT_EQ(Play().flows.togglePowerupText->text(), "");
    }
  }
}

TEST_F(FlowsTest, AUsedUpPowerupStaysGreyAndATapOpensTheStore) {
  StartLevel(5);
  Profile().powerUpsCount.clear();
  Profile().powerUpsCount[PowerUpType::Radar] = 1;
  Play().BuildPowerups();
  Play().ActivatePowerUp(PowerUpType::Radar);
  EXPECT_EQ(Profile().GetPowerupCount(PowerUpType::Radar), 0);
  EXPECT_EQ(Events("PowerupUsed"), 1u);
  // UpdatePowerups refreshes the existing items without rebuilding the tray, so the spent powerup
  // is still item 0 and now reads "x0".
  Play().UpdatePowerups();
  const TrayItem& item = Play().flows.trayItems.at(0);
  EXPECT_EQ(item.count->text(), "x0");
  // Any red value under 1 counts as greyed, so the exact shade can change without breaking this
  // check.
  EXPECT_LT(item.icon->color().r, 1.0f);
  // Back to waiting, a tap on the empty item opens the store instead.
  DriveUntil(LevelStateType::WaitForShot);
  ASSERT_EQ(Play().level->CurrentStateType(), LevelStateType::WaitForShot);
  Play().ActivatePowerUp(PowerUpType::Radar);
  EXPECT_TRUE(Play().flows.powerupStore->IsOpen());
}

TEST_F(FlowsTest, UnchangedCountsRewriteNoText) {
  StartLevel(5);
  Profile().powerUpsCount.clear();
  Profile().powerUpsCount[PowerUpType::Radar] = 2;
  Play().BuildPowerups();
  engine::Text* count = Play().flows.trayItems.at(0).count.Get();
  // A text no count could produce: if the next update wrote to the label at all, even the same
  // "x2", the marker would be gone.
  count->SetText("marker");
  Play().UpdatePowerups();
  EXPECT_EQ(count->text(), "marker");  // the value did not change, so the text was not touched
  Profile().powerUpsCount[PowerUpType::Radar] = 3;
  Play().UpdatePowerups();
  EXPECT_EQ(count->text(), "x3");
}

TEST_F(FlowsTest, InstaMegasNeedsAPlainCharacterAmongTheNextShotsItCanReach) {
  StartLevel(5);
  Level& level = *Play().level;
  auto& queue = level.GetVirezesToLaunch();
  ASSERT_GE(queue.size(), 3u);
  VirezeType hero = VirezeType::NONE, mega = VirezeType::NONE, plain = VirezeType::NONE;
  // Takes the first hero and the first mega found among the values 0 to 199, so the test does not
  // depend on particular characters. The asserts below catch a search that found none.
  for (int t = 0; t < 200; ++t) {
    const auto type = static_cast<VirezeType>(t);
    if (VirezeTypeProperties::IsHero(type) && hero == VirezeType::NONE) hero = type;
    if (VirezeTypeProperties::IsMega(type) && mega == VirezeType::NONE) mega = type;
  }
  plain = VirezeType::DartVireze;
  ASSERT_NE(hero, VirezeType::NONE);
  ASSERT_NE(mega, VirezeType::NONE);
  queue[0] = hero;
  queue[1] = mega;
  // The one plain character stands third. With 2 attempts left only the hero and the mega can
  // still be launched, so the powerup is refused; with 3 the plain one is in reach and it is
  // accepted.
  queue[2] = plain;
  struct Case {
    int remaining;
    bool accepted;
  };
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.remaining);
    while (level.GetRemainingAttempts() > c.remaining) level.IncrementAttempts();
    while (level.GetRemainingAttempts() < c.remaining) level.AddExtraAttempts(1);
    EXPECT_EQ(Play().CheckPowerupUsage(PowerUpType::InstaMegas), c.accepted);
  }
  // The queue rule belongs to InstaMegas; Radar passes whatever the next shots are.
  EXPECT_TRUE(Play().CheckPowerupUsage(PowerUpType::Radar));
}

TEST_F(FlowsTest, TheHeroBarNeverLooksFullBeforeTheHero) {
  StartLevel(2);
  struct Case {
    float in, shown;
  };
  // 0.99 is held back to 0.95 so that the bar does not look full too early, 0.5 passes unchanged,
  // and 1.7 is cut to 1.
  for (const Case c : {Case{0.99f, 0.95f}, Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{1.7f, 1.0f}}) {
    Play().ShowFillAmount(c.in);
    EXPECT_FLOAT_EQ(Play().flows.scoreFillBar->fillAmount(), c.shown) << c.in;
  }
}

TEST_F(FlowsTest, BonusTimeOnLevelSixHidesItsCountdownAndSkipEndsTheBanner) {
  StartLevel(2);
  for (int index : {6, 7}) {
    Play().levelIndex = index;
    Play().ShowBonusTime();
    EXPECT_TRUE(Shown(Play().bonusTimeTitle));
    EXPECT_EQ(Play().flows.bonusTimeTimer->gameObject()->activeSelf(), index != 6) << index;
    Play().SetBonusTimer(4);
    // The number is written on level 6 as well, where the countdown is hidden, so SetBonusTimer
    // must cope with an inactive text.
    EXPECT_EQ(Play().flows.bonusTimeTimer->text(), "4");
    Play().BonusTimeSkipDelay();
    EXPECT_FALSE(Shown(Play().bonusTimeTitle));
  }
}

TEST_F(FlowsTest, GetMoreShotsAddsThreeOncePerLevelForAnEarnedAd) {
  StartLevel(2);
  const int remaining = Play().level->GetRemainingAttempts();
  Play().GetMoreShotsInGameClicked();
  ASSERT_TRUE(Play().flows.popup.IsOpen());
  EXPECT_FALSE(Shown(Play().flows.popup.cancelButton));
  // The ad's result has to be set up before onOkay, because that call starts the ad.
  Earn(true);
  Play().flows.popup.onOkay();
  Run(0.2);
  // The comparison uses the attempts counted at the start, so it holds for whatever number of
  // shots level 2 gives.
  EXPECT_EQ(Play().level->GetRemainingAttempts(), remaining + 3);
  EXPECT_EQ(Play().extraShotAdWatchCount, 1);
  EXPECT_FALSE(Play().flows.popup.IsOpen());
  EXPECT_EQ(analytics->Named("WatchAd").back().Get("reason"), "get more shots");
}

struct StoreCase {
  int money;
  bool bought;
};

TEST_F(FlowsTest, TheStoreSellsThreeAtTheCostOrAsksTheTopUpForTheShortfall) {
  // The rows are set before StartLevel because the store builds its list while the level screen is
  // being set up.
  InGamePowerupStore::rowsSource = [] {
    return std::vector<InGamePowerupStore::ShopRow>{{PowerUpType::Radar, 300},
                                                    {PowerUpType::Radar, 1},            // a second row: left out
                                                    {static_cast<PowerUpType>(77), 5},  // no powerup: skipped
                                                    {PowerUpType::Alchemy, 200}};
  };
  StartLevel(5);
  InGamePowerupStore& store = *Play().flows.powerupStore;
  ASSERT_EQ(store.powerupObjects.size(), 2u);
  // The first Radar row wins; had the second one replaced it, the cost would be 1.
  EXPECT_EQ(store.GetPowerupCost(PowerUpType::Radar), 300);
  for (const StoreCase c : {StoreCase{300, true}, StoreCase{299, false}}) {
    SCOPED_TRACE(c.money);
    Profile().virezeMoney = c.money;
    Profile().powerUpsCount[PowerUpType::Radar] = 1;
    int rebuilt = 0;
    auto rebuild = store.PurchasedPowerupsAction;
    // A counter stands in for the real rebuild. It captures rebuilt by reference, which ends with
    // this pass of the loop, so the original action must be put back afterwards.
    store.PurchasedPowerupsAction = [&] { ++rebuilt; };
    store.Reveal();
    store.ShowConfirmPanel(PowerUpType::Radar);
    store.AttemptPowerUpPurchase();
    store.PurchasedPowerupsAction = rebuild;
    if (c.bought) {
      EXPECT_EQ(Profile().virezeMoney, 0);
      // One was owned and a purchase adds three, hence 4, for the single cost of 300.
      EXPECT_EQ(Profile().GetPowerupCount(PowerUpType::Radar), 4);
      EXPECT_EQ(store.confirmPanelCount->text(), "4");
      EXPECT_EQ(rebuilt, 1);
    } else {
      EXPECT_EQ(Profile().GetPowerupCount(PowerUpType::Radar), 1);
      // The top-up is asked for the shortfall alone, 300 - 299 = 1, and nothing is granted or
      // rebuilt.
      EXPECT_EQ(MiniStore().reveals.back().neededMM, 1);
      EXPECT_EQ(rebuilt, 0);
    }
    EXPECT_TRUE(Shown(store.confirmPanel));
  }
  // True means the store took the back key. The second call returns false because the store has
  // nothing left to close.
  EXPECT_TRUE(store.OnGoBack());
  EXPECT_FALSE(store.OnGoBack());
}

TEST_F(FlowsTest, AnEmptyShopTableBuildsAnEmptyList) {
  StartLevel(2);
  EXPECT_TRUE(Play().flows.powerupStore->powerupObjects.empty());
}

// Points outside the level are dropped, so a guide at x 601 yields none even for the single point
// of "Pattern1". The pombles flag alone changes "Pattern3" from 33 points to 141, and an empty
// pattern name gives none.
TEST(SpawnPattern, PointsAroundTheGuideWithinTheLevel) {
  struct Case {
    const char* pattern;
    engine::Vector2 guide;
    bool pombles;
    std::size_t count;
  };
  const Case cases[] = {
      {"Pattern2", {550, 0}, true, 13}, {"Pattern3", {0, 0}, true, 141}, {"Pattern3", {0, 0}, false, 33},
      {"Pattern1", {0, 0}, true, 1},    {"", {0, 0}, true, 0},           {"Pattern1", {601, 0}, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(GameplayUI::SpawnPattern(c.pattern, c.guide, c.pombles).size(), c.count);
  }
}

TEST_F(FlowsTest, TheSpawnMenuGatesInputAndLeavingItReopensThem) {
  StartLevel(2);
  Play().OpenDebugSpawnMenu();
  EXPECT_FALSE(Play().allowDrag);
  EXPECT_FALSE(Play().allowShots);
  Play().DebugNotOKClicked();
  EXPECT_TRUE(Play().allowDrag && Play().allowShots && Play().allowSelection);
  // No type chosen: nothing spawns and the gates reopen.
  const std::size_t before = Play().level->Rederer().size();
  Play().OpenDebugSpawnMenu();
  Play().flows.debugSpawnPattern = "Pattern1";
  Play().flows.debugSpawnPombleType = -1;
  Play().DebugSpawnRederer();
  // Called by hand before counting, so that a target waiting to be added would show up in the
  // size.
  Play().level->AddNewRederer();
  EXPECT_EQ(Play().level->Rederer().size(), before);
  EXPECT_TRUE(Play().allowDrag);
  Play().flows.debugSpawnPombleType = 0;
  Play().DebugSpawnRederer();
  Play().level->AddNewRederer();
  // "Pattern1" is a single point, so one valid type adds exactly one target.
  EXPECT_EQ(Play().level->Rederer().size(), before + 1);
}

}  // namespace
}  // namespace playscreen_test

#include "engine/async/TaskCompletionSource.h"

namespace playscreen_test {
namespace {

TEST_F(FlowsTest, AnAdThatEndsAfterTheLevelWasReloadedRewardsNothing) {
  StartLevel(2);
  // Holds the ad open: the task stays unfinished until the test sets its result, which leaves time
  // to reload the level in between.
  engine::TaskCompletionSource<bool> pending;
  ads->rewarded.push_back(pending.Task());
  Play().GetMoreShotsInGameClicked();
  Play().flows.popup.onOkay();
  ui->LoadLevel(2);
  Run(3.0);
  ASSERT_NE(Play().level, nullptr);
  // Read after the reload, since the reward must not reach the new level's attempts.
  const int remaining = Play().level->GetRemainingAttempts();
  // The ad now ends as earned, yet the level that asked for it is gone, so neither the shots nor
  // the watch count may change.
  pending.TrySetResult(true);
  Run(0.2);
  EXPECT_EQ(Play().level->GetRemainingAttempts(), remaining);
  EXPECT_EQ(Play().extraShotAdWatchCount, 0);
  EXPECT_FALSE(Play().flows.popup.IsOpen());
}

}  // namespace
}  // namespace playscreen_test
