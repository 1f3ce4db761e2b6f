// The daily pick-a-ball panel over the shipped layout: what a pick pays and shows, when the next
// reward falls due, the jackpot, the extra attempts bought with advertisements, the back key, the
// set a later reveal shows, settings it cannot use, and callbacks that end the panel.
#include "tests/economy/DailyCanisterFixture.h"

#include <fstream>
#include <sstream>

#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/ObjectLifetime.h"
#include "src/backend/settings/RewardPackage.h"

namespace daily_canister_test {
namespace {

class DailyRewardUITest : public DailyCanisterTest {
 protected:
  void SetUp() override {
    DailyCanisterTest::SetUp();
    if (HasFatalFailure()) return;
    sku->rewards.jackpots = {CountingSet("standard")};
    UseSettings();
    // Ball 3 hides tier 4, ball 1 the jackpot.
    Profile().dailyRewards = {0, 1, 4, 3, 2, 5, 6, 7, 8};
    Profile().dailyRewardTime = Now() - 1;
  }
  void Open() {
    ASSERT_TRUE(Daily().Reveal());
    Frames(1);
  }
  bool Shown(const engine::Ref<RedererBallButton>& b) const { return b && b->gameObject()->activeInHierarchy(); }
};

TEST_F(DailyRewardUITest, AFreshPickPaysItsTierAndOneBasicPowerupThenLocksTheBallsAndSaves) {
  Open();
  EXPECT_FALSE(Shown(Daily().confirmButton));
  const std::int32_t money = Profile().virezeMoney;
  const std::int32_t radar = Profile().GetPowerupCount(PowerUpType::Radar);
  const int saves = ui->player->SaveCount();
  ScopedSoundRecorder sounds;
  Tap(Ball(2));

  EXPECT_EQ(sounds.Count(Sound::Fx::PlaceBuilding), 1u);
  EXPECT_EQ(sounds.Count(Sound::Fx::Jackpot), 0u);
  EXPECT_EQ(Profile().virezeMoney, money + 14);  // tier 4
  EXPECT_EQ(Profile().GetPowerupCount(PowerUpType::Radar), radar + 1);
  EXPECT_TRUE(Profile().dailyRewardsOpened[2]);
  EXPECT_TRUE(Shown(Daily().confirmButton));
  for (int i = 0; i < DailyRewardUI::kBallCount; ++i) EXPECT_FALSE(Ball(i)->interactable()) << i;
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_TRUE(Ball(2)->IsFocused());
  EXPECT_TRUE(Triggered("RewardPrefab (3):OpenStandard"));
  EXPECT_TRUE(Triggered("BonusReward1:OpenStandard"));
  EXPECT_EQ(BallItems(2), std::vector<std::string>{"14"});

  const auto claims = Named("ClaimedDailyReward");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].Get("pomble_chosen"), "3");
  EXPECT_EQ(claims[0].Get("was_jackpot"), "false");
  EXPECT_EQ(claims[0].Get("reward"), "VirezeMoney:14");  // the bonus is not part of it
  bool bonusReason = false;
  for (const auto& e : Named("GainedPowerup")) bonusReason |= e.Get("gained_by") == "daily reward bonus 1";
  EXPECT_TRUE(bonusReason);

  // A second tap on a locked or opened ball pays nothing.
  Tap(Ball(2));
  Daily().OnSelectPomble(4);
  EXPECT_EQ(Profile().virezeMoney, money + 14);
  EXPECT_EQ(Named("ClaimedDailyReward").size(), 1u);
}

TEST_F(DailyRewardUITest, TheNextRewardFallsDueAtTheFirstWholeDayAfterTheOldDueTimeThatIsNotPast) {
  struct Case {
    const char* name;
    std::int64_t ago;
    std::int64_t days;
  };
  const Case cases[] = {{"three days and an hour ago", 3 * kDay + kHour, 4}, {"a tick ago", 1, 1},
                        {"a minute short of a day ago", kDay - kMinute, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile().dailyRewardsOpened = {};
    daily.reset();
    const std::int64_t due = Now() - c.ago;
    Profile().dailyRewardTime = due;
    Open();
    Tap(Ball(3));
    EXPECT_EQ(Profile().dailyRewardTime, due + c.days * kDay);
    EXPECT_GE(Profile().dailyRewardTime, Now());
  }
}

TEST_F(DailyRewardUITest, TheJackpotStartsANewCycleAndEndsTheAttempts) {
  Open();
  const std::int32_t stones = Profile().redereRtones;
  ScopedSoundRecorder sounds;
  Tap(Ball(0));
  EXPECT_EQ(sounds.Count(Sound::Fx::Jackpot), 1u);
  EXPECT_EQ(sounds.Count(Sound::Fx::PlaceBuilding), 0u);
  EXPECT_EQ(Profile().redereRtones, stones + 5);
  EXPECT_TRUE(Triggered("RewardPrefab (1):OpenJackpot"));
  EXPECT_TRUE(Daily().jackpotFx->activeSelf());
  for (int i = 0; i < DailyRewardUI::kBallCount; ++i) EXPECT_FALSE(Ball(i)->IsFocused()) << i;
  EXPECT_EQ(Profile().currentJackpot, 1);
  for (bool opened : Profile().dailyRewardsOpened) EXPECT_FALSE(opened);
  EXPECT_EQ(Named("ClaimedDailyReward").at(0).Get("was_jackpot"), "true");
  // No advertisement is offered for the rest of the showing, and asking for one does nothing.
  Frames(2);
  EXPECT_FALSE(Daily().adWatchButton->gameObject()->activeSelf());
  Daily().WatchAdForAnotherAttempt();
  Frames(2);
  EXPECT_FALSE(Noted("WatchRewarded 2")) << "no advertisement after a jackpot";
  // The bonus of that showing is still paid, drawn with the cycle it was opened in.
  EXPECT_EQ(Daily().claimedBonusCount, 1);
  EXPECT_EQ(Daily().dailyRewardIndex, 0);
}

TEST_F(DailyRewardUITest, EachBonusIsDrawnWithItsSlotAndTheCyclesSeed) {
  PowerupWeightings basic;
  for (const char* type : {"Radar", "SpikeBallStorm", "SupplyCrate", "HeartStopper", "Alchemy"}) basic.weightings[type] = 1;
  sku->rewards.randomPowerupWeightingSets["Basic"] = basic;
  UseSettings();
  Profile().currentJackpot = 2;
  Profile().powerUpsCount.clear();
  // Slot s of cycle c draws with seed s + 3c: the same bonus whenever the same showing is replayed.
  std::map<PowerUpType, std::int32_t> expected;
  for (int slot = 0; slot < 3; ++slot)
    expected[RewardPackage({{"PowerUp:Random:Basic", 1}}, slot + 3 * 2).powerups.begin()->first] += 1;
  Open();
  Tap(Ball(2));
  for (int attempt = 1; attempt <= 2; ++attempt) {
    Frames(1);
    adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
    Daily().WatchAdForAnotherAttempt();
    Frames(2);
    Tap(Ball(3 + attempt));
  }
  for (const auto& [type, count] : expected) EXPECT_EQ(Profile().GetPowerupCount(type), count);
}

TEST_F(DailyRewardUITest, TwoEarnedAdvertisementsGiveTwoMorePicksAndARefusedOneStillCounts) {
  Open();
  Tap(Ball(2));
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Frames(1);
    ASSERT_TRUE(Daily().adWatchButton->gameObject()->activeSelf());
    adHandler->rewarded.push_back(engine::Task<bool>::FromResult(true));
    Tap(Daily().adWatchButton.Get());
    Frames(2);
    EXPECT_TRUE(Daily().selectingPomble);
    EXPECT_FALSE(Shown(Daily().confirmButton));
    EXPECT_TRUE(Ball(3 + attempt)->interactable());
    EXPECT_FALSE(Daily().adWatchButton->gameObject()->activeSelf()) << "not while a pick is open";
    Tap(Ball(3 + attempt));
  }
  EXPECT_EQ(Daily().claimedCount, 3);
  for (const char* slot : {"BonusReward1:OpenStandard", "BonusReward2:OpenStandard", "BonusReward3:OpenStandard"})
    EXPECT_TRUE(Triggered(slot)) << slot;
  EXPECT_EQ(Profile().GetPowerupCount(PowerUpType::Radar), 3);
  Frames(2);
  EXPECT_FALSE(Daily().adWatchButton->gameObject()->activeSelf()) << "never a third";
  EXPECT_EQ(Named("WatchAd").size(), 2u);
  EXPECT_EQ(Named("WatchAd").at(0).Get("reason"), "getting another daily reward attempt");

  // Another showing: a refused advertisement brings the confirm button back and still counts.
  daily.reset();
  Profile().dailyRewardsOpened = {};
  Open();
  Tap(Ball(2));
  Frames(1);
  adHandler->rewarded.push_back(engine::Task<bool>::FromResult(false));
  Tap(Daily().adWatchButton.Get());
  Frames(2);
  EXPECT_TRUE(Shown(Daily().confirmButton));
  EXPECT_FALSE(Daily().selectingPomble);
  EXPECT_EQ(Daily().dailyRewardAdWatchCount, 1);
  EXPECT_EQ(Named("WatchAd").back().Get("earned_reward"), "false");
}

TEST_F(DailyRewardUITest, AFailingAdvertisementCountsAsRefusedAndThePanelCanStillBeClosed) {
  Open();
  Tap(Ball(2));
  Frames(1);
  adHandler->rewarded.push_back(
      engine::Task<bool>::FromException(std::make_exception_ptr(std::runtime_error("no fill"))));
  Tap(Daily().adWatchButton.Get());
  Frames(2);
  EXPECT_TRUE(Shown(Daily().confirmButton));
  EXPECT_FALSE(Daily().selectingPomble);
  EXPECT_EQ(Daily().dailyRewardAdWatchCount, 1);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "no fill"));
  EXPECT_TRUE(Daily().OnGoBack());
}

TEST_F(DailyRewardUITest, BallsShowEachRewardKindAndInfiniteLivesInWholeHours) {
  JackPotRewards mixed;
  mixed.rewards = {{"VirezeMoney", 120}, {"Lives", 2}, {"InfiniteLifeTime", 120}, {"PowerUp:Radar", 3}};
  sku->rewards.jackpots[0].jackPotRewards[4] = mixed;
  UseSettings();
  Open();
  Tap(Ball(2));
  // In the order the panel lists them: money, stones, pombletonium, lives, unlimited lives, powerups.
  EXPECT_EQ(BallItems(2), (std::vector<std::string>{"120", "2", "2 HRS", "3"}));
}

TEST_F(DailyRewardUITest, TheBackKeyClosesOnlyAfterAPickAndTheGainsAreAnimatedOnClose) {
  Open();
  EXPECT_FALSE(Daily().OnGoBack());
  EXPECT_TRUE(Daily().IsShown());
  Tap(Ball(2));
  EXPECT_TRUE(Daily().OnGoBack());
  EXPECT_FALSE(Daily().IsShown());
  EXPECT_FALSE(Daily().panel->activeSelf());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"CheckRevealPopups", "UpdatePips"}));
  // The ball's money, then the bonus powerup, in one sequence on the play panel.
  engine::Transform* popups = FindUtil::Child(hubRoot, "SceneRewards");
  engine::Transform* container = FindUtil::Child(popups, "RewardContainer");
  auto names = [container] {
    std::vector<std::string> out;
    for (int i = 0; i < container->childCount(); ++i) out.push_back(container->GetChild(i)->gameObject()->name());
    return out;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"VirezeMoney(Clone)"});
  Frames(65);
  EXPECT_EQ(names(), (std::vector<std::string>{"VirezeMoney(Clone)", "PowerUp(Clone)"}));
  EXPECT_FALSE(Daily().OnGoBack());
  Daily().Close();  // a second close does nothing
  EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(DailyRewardUITest, ALaterRevealShowsTheOpenedBallsOfTheSetTheClaimPaid) {
  sku->rewards.jackpots = {CountingSet("first", 10), CountingSet("second", 100), CountingSet("third", 1000)};
  UseSettings();
  Profile().currentJackpot = 4;  // the second set
  Open();
  const std::int32_t money = Profile().virezeMoney;
  Tap(Ball(2));
  EXPECT_EQ(Profile().virezeMoney, money + 104);
  Daily().Close();
  daily.reset();
  Open();
  EXPECT_TRUE(Ball(2)->IsFocused());
  EXPECT_FALSE(Ball(3)->IsFocused());
  EXPECT_EQ(BallItems(2), std::vector<std::string>{"104"});
  EXPECT_TRUE(Ball(3)->interactable());
  // The opened ball only takes the focus.
  Tap(Ball(2));
  EXPECT_EQ(Profile().virezeMoney, money + 104);
}

TEST_F(DailyRewardUITest, SettingsWithoutAUsableSetLeaveThePanelClosedWithOneWarning) {
  struct Case {
    const char* name;
    std::vector<JackPotData> sets;
  };
  JackPotData shortSet = CountingSet("short");
  shortSet.jackPotRewards.resize(5);  // the balls hide tiers up to 8
  const Case cases[] = {{"no set", {}}, {"a set without tier 8", {shortSet}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sku->rewards.jackpots = c.sets;
    UseSettings();
    daily.reset();
    log.sink().entries.clear();
    EXPECT_FALSE(Daily().Reveal());
    EXPECT_FALSE(Daily().IsShown());
    EXPECT_FALSE(Daily().panel->activeSelf());
    EXPECT_EQ(log.sink().Count(engine::LogType::Warning), 1u);
  }
  // Nor does a panel without its layout report itself shown.
  sku->rewards.jackpots = {CountingSet("standard")};
  UseSettings();
  DailyRewardUI bare;
  bare.Init(nullptr, &host, adHandler);
  bare.SetPlayer(ui->player);
  EXPECT_FALSE(bare.Reveal());
  EXPECT_FALSE(bare.OnGoBack());
}

TEST_F(DailyRewardUITest, ThePanelMayGoWhileItsAdvertisementRunsOrWhileItsCloseRunsTheHubsCheck) {
  Open();
  Tap(Ball(2));
  Frames(1);
  engine::TaskCompletionSource<bool> watching;
  adHandler->rewarded.push_back(watching.Task());
  Tap(Daily().adWatchButton.Get());
  EXPECT_FALSE(Shown(Daily().confirmButton));
  Daily().OnSelectPomble(5);  // a tap that was already on its way: no pick is open
  EXPECT_EQ(Daily().claimedCount, 1);
  daily.reset();
  watching.SetResult(true);
  Frames(2);
  EXPECT_TRUE(Named("WatchAd").empty());

  // The hub's check, run by the close, ends the panel: the pips are not asked of what is gone.
  Profile().dailyRewardsOpened = {};
  Open();
  Tap(Ball(3));
  host.calls.clear();
  host.onCheck = [this] { daily.reset(); };
  Tap(Daily().confirmButton.Get());
  EXPECT_EQ(daily, nullptr);
  EXPECT_EQ(host.calls, std::vector<std::string>{"CheckRevealPopups"});
}

TEST_F(DailyRewardUITest, TheShippedSettingsHoldOneSetOfNineTiersTheBonusSetAndEveryScenesChest) {
  std::ifstream in(std::string(QUORBIT_SOURCE_DIR) + "/data/Data/Settings/SkuSettings.json");
  std::stringstream text;
  text << in.rdbuf();
  const Sku shipped = SkuSettings::Parse(text.str());
  ASSERT_FALSE(shipped.rewards.jackpots.empty());
  for (const JackPotData& set : shipped.rewards.jackpots) {
    EXPECT_EQ(set.jackPotRewards.size(), 9u) << set.jackpotId;
    for (const JackPotRewards& tier : set.jackPotRewards) EXPECT_FALSE(tier.rewards.empty()) << set.jackpotId;
  }
  EXPECT_TRUE(shipped.rewards.randomPowerupWeightingSets.count("Basic"));
  for (const char* scene : {"VirezeTownHall", "ParkPath", "VillageMarket", "BananaFarm", "OnTheBeach", "SurfsUp",
                            "Shipwrecked", "Vuvarovavo"})
    EXPECT_TRUE(shipped.rewards.sceneDailyRewards.count(scene)) << scene;
  const PombletoniumCanisterData canister = shipped.settings.CanisterDataOrDefault();
  EXPECT_EQ(canister.canisterMinutes, 240);
  EXPECT_EQ(canister.canisterCostTotal, 100);
  EXPECT_EQ(canister.canisterCostPerHalfHour, 10);
  // Every tier of the shipped set can be granted (each atom is one the reward grammar knows).
  SkuSettings::SetInstance(std::make_shared<Sku>(shipped));
  for (const JackPotRewards& tier : shipped.rewards.jackpots[0].jackPotRewards)
    EXPECT_NO_THROW(RewardPackage(tier.rewards, 0));
}

}  // namespace
}  // namespace daily_canister_test
