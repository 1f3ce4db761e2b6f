/*
 * Checks the profile's rules for rewards, timed windows, goals, scenes and reward parsing against
 * exact expected values. Each case builds a fresh PlayerProfileData, sets its fields directly,
 * calls the rule and reads the fields back. Time comes from the fixture, which sets the server
 * time to kNow and moves it only through SetNow, so results can be compared to the tick. Remote
 * settings exist only after InstallSku. The returned Sku is shared with the settings, so a test
 * can change it afterwards and the profile sees the change.
 */
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/Exceptions.h"
#include "tests/foundation/CountingNew.h"
#include "tests/player/ProfileTestSupport.h"

namespace Quorbit {
namespace {

using ProfileRulesTest = ProfileTest;

// The expected totals include what a new profile already holds: 50 money and 5 lives, so 10 more
// money gives 60 and 3 more lives give 8. The event list is compared in order, which fixes the
// order in which the parts are applied. The lives part sends no event in this list.
TEST_F(ProfileRulesTest, AwardRewardAppliesEachPartInOrder) {
  auto sku = InstallSku();
  sku->settings.pombletoniumCanisterData = PombletoniumCanisterData{30, 0, 0};
  PlayerProfileData p;
  p.lastLifeRegen = kNow;
  RewardPackage reward;
  reward.virezeMoney = 10;
  reward.pomblestones = 2;
  reward.lives = 3;
  reward.pombletonium = 700;  // one canister: 500 taken, 200 lost
  reward.powerups[PowerUpType::Radar] = 2;
  // A powerup with a count of zero must leave no trace: no entry in powerUpsCount and no
  // GainedPowerup event, hence the single powerup event expected below.
  reward.powerups[PowerUpType::Phoenix] = 0;
  p.AwardReward(&reward, "gift");
  EXPECT_EQ(p.virezeMoney, 60);
  EXPECT_EQ(p.redereRtones, 2);
  EXPECT_EQ(p.lives, 8);  // uncapped
  EXPECT_EQ(p.pombletoniumCanisters[0], 500);
  EXPECT_EQ(p.GetPowerupCount(PowerUpType::Radar), 2);
  EXPECT_EQ(p.powerUpsCount.count(PowerUpType::Phoenix), 0u);
  std::vector<std::string> names;
  for (const auto& e : analytics->Events()) names.push_back(e.name + ":" + e.Get("gained_by"));
  EXPECT_EQ(names, (std::vector<std::string>{"GainedVirezeMoney:gift", "GainedRederertones:gift",
                                             "GainedPombletonium:gift", "GainedPowerup:gift"}));
  // Analytics reports the 700 that the reward offered, not the 500 that fitted into the canister.
  EXPECT_EQ(analytics->Named("GainedPombletonium")[0].Get("amount_gained"), "700");
  EXPECT_EQ(analytics->Named("GainedPowerup")[0].Get("powerup_type"), "Radar");
  // Unlike a reward, AddLives applies the cap of 5, even when that lowers the count: 8 + 1 ends at
  // 5.
  p.AddLives(1);
  EXPECT_EQ(p.lives, 5);
  p.AwardReward(nullptr, "none");  // nothing
  EXPECT_EQ(p.virezeMoney, 60);
}

// Two gifts of 1.5 billion take a wallet of 50 to the counter's limit, not below zero; the same
// for stones, lives and powerups.
TEST_F(ProfileRulesTest, HugeRewardsStopAtTheCountersLimit) {
  InstallSku();
  PlayerProfileData p;
  p.lastLifeRegen = kNow;
  RewardPackage gift;
  gift.virezeMoney = 1'500'000'000;
  gift.pomblestones = 1'500'000'000;
  gift.lives = 1'500'000'000;
  // Minutes have to be widened to 64 bits before they are turned into ticks, since 2 billion of
  // them leave no room in 32 bits for the multiplication. The check below asks only that the end
  // lies after now, not for an exact end.
  gift.infiniteLifeTime = 2'000'000'000;
  gift.powerups[PowerUpType::Radar] = 1'500'000'000;
  p.AwardReward(&gift, "gift");
  // The second gift is the one that passes the limit: 50 + 1,500,000,000 still fits in 32 bits,
  // but another 1,500,000,000 would make 3,000,000,050, above 2,147,483,647.
  p.AwardReward(&gift, "gift");
  EXPECT_EQ(p.virezeMoney, 2147483647);
  EXPECT_EQ(p.redereRtones, 2147483647);
  EXPECT_EQ(p.lives, 2147483647);
  EXPECT_EQ(p.GetPowerupCount(PowerUpType::Radar), 2147483647);
  EXPECT_GT(p.infiniteLivesTicks, kNow);
}

TEST_F(ProfileRulesTest, InfiniteLifeMinutesStartFromTheLaterOfTheirEndAndNow) {
  struct Row {
    std::int64_t endBefore;
    std::int32_t minutes;
    std::int64_t endAfter;
  };
  // An end in the past counts as now, so 30 minutes run from kNow. An end 10 minutes ahead is
  // extended to 40. Zero minutes still pull a past end up to now.
  const Row rows[] = {{kNow - kDay, 30, kNow + 30 * kMinute},
                      {kNow + 10 * kMinute, 30, kNow + 40 * kMinute},
                      {kNow - kDay, 0, kNow}};
  for (const Row& row : rows) {
    PlayerProfileData p;
    p.infiniteLivesTicks = row.endBefore;
    RewardPackage reward;
    reward.infiniteLifeTime = row.minutes;
    p.AwardReward(&reward, "x");
    EXPECT_EQ(p.infiniteLivesTicks, row.endAfter);
  }
}

TEST_F(ProfileRulesTest, RemoveAdsRewardSetsClearsOrLeavesTheFlag) {
  // removeAds has three states: 1 sets the flag, -1 clears it and 0 means the reward says nothing
  // about ads. The last row starts from true so that treating 0 as "off" would show.
  for (auto [removeAds, before, after] : {std::tuple{1, false, true}, {-1, true, false}, {0, true, true}}) {
    PlayerProfileData p;
    p.removeInterstitialAds = before;
    RewardPackage reward;
    reward.removeAds = removeAds;
    p.AwardReward(&reward, "x");
    EXPECT_EQ(p.removeInterstitialAds, after) << removeAds;
  }
}

TEST_F(ProfileRulesTest, CanisterPoursReachTheGoals) {
  PlayerProfileData p;
  auto goal = std::make_unique<TestCountingGoal>();
  // The profile takes ownership of the goal, so the raw pointer stays usable only while p keeps it
  // in its slot.
  TestCountingGoal* counter = goal.get();
  p.dailyGoals[0] = std::move(goal);
  p.purchasedFirstExtraCanister = true;
  // Canister 0 has room for 180 of the 400, and the other 220 flow into canister 1, which the
  // purchase flag above makes usable.
  p.pombletoniumCanisters = {320, 0, 0, 0, 0};
  p.AddPombletoniumToCanister(400);
  EXPECT_EQ(p.pombletoniumCanisters[1], 220);
  EXPECT_EQ(counter->currentCount, 400);  // 180 + 220, the amounts actually poured

  p.FillCanister(2);
  EXPECT_EQ(p.pombletoniumCanisters[2], 500);
  EXPECT_EQ(p.canisterStartTime[2], kNow - 1);
  // The profile has five canisters, 0 to 4. An index outside that range must be logged as an error
  // rather than used to reach into the arrays.
  p.FillCanister(5);  // no such canister
  p.FillCanister(-1);
  EXPECT_TRUE(logs->Contains(engine::LogType::Error, "no canister 5"));
}

TEST_F(ProfileRulesTest, PombletoniumAdWindowAdvancesInWholePeriods) {
  auto sku = InstallSku();
  // The last two values govern this window: 2 watches per period of 4 hours. The first two belong
  // to the bonus ads tested next.
  sku->settings.adLimiters = AdLimiters{0, 0, 2, 4};
  PlayerProfileData p;
  EXPECT_TRUE(p.IsPombletoniumAdWatchAvailable());
  EXPECT_EQ(p.PombletoniumAdWatchTime(), kNow - 1 + 4 * kHour);  // a period minus a tick
  p.ConsumePombletoniumAdWatch();
  p.ConsumePombletoniumAdWatch();
  EXPECT_FALSE(p.IsPombletoniumAdWatchAvailable());
  // The window began at kNow - 1 tick, and 180 periods of 4 hours are exactly 30 days. One hour
  // later the 181st period is running, so the end is kNow + 30 days + 4 hours - 1 tick. The three
  // checks on end pin this down: whole periods from the start, not yet over, and not a period too
  // far.
  SetNow(kNow + 30 * kDay + kHour);  // far later: one step, whole periods from the first start
  EXPECT_TRUE(p.IsPombletoniumAdWatchAvailable());
  EXPECT_EQ(p.PombletoniumAdWatchCount(), 0);
  const std::int64_t end = p.PombletoniumAdWatchTime();
  EXPECT_EQ((end - (kNow - 1)) % (4 * kHour), 0);
  EXPECT_GE(end, kNow + 30 * kDay + kHour);
  EXPECT_LT(end - 4 * kHour, kNow + 30 * kDay + kHour);

  // A window of no length ends now instead of looping for ever.
  sku->settings.adLimiters = AdLimiters{0, 0, 2, 0};
  SetNow(end + 1);
  // The watch is consumed before the time is read, so the count of 1 also shows that reading a
  // window which ends at this very instant does not wipe the count.
  p.ConsumePombletoniumAdWatch();
  EXPECT_EQ(p.PombletoniumAdWatchTime(), end + 1);
  EXPECT_EQ(p.PombletoniumAdWatchCount(), 1);
}

TEST_F(ProfileRulesTest, BonusAdWindowCountsDownItsTimeLeft) {
  auto sku = InstallSku();
  sku->settings.adLimiters = AdLimiters{1, 4, 0, 0};
  PlayerProfileData p;
  EXPECT_TRUE(p.hasBonusAdInventory());
  p.UseBonusAd(1);
  // This returns the ticks left, not a point in time as PombletoniumAdWatchTime does, so kNow
  // plays no part in the expected value.
  EXPECT_EQ(p.GetBonusAdRefreshTime(), 4 * kHour);
  EXPECT_FALSE(p.hasBonusAdInventory());
  SetNow(kNow + 4 * kHour);  // exactly 0 left keeps the count
  EXPECT_EQ(p.GetBonusAdRefreshTime(), 0);
  EXPECT_EQ(p.BonusAdCount(), 1);
  SetNow(kNow + 5 * kHour);
  EXPECT_TRUE(p.hasBonusAdInventory());
  EXPECT_EQ(p.BonusAdCount(), 0);
}

TEST_F(ProfileRulesTest, AdWatchPrizeIsOncePerDaySinceTheStart) {
  PlayerProfileData p;  // started now
  // On day 0 a fresh profile must not look as if it had already claimed that day's prize.
  EXPECT_FALSE(p.HasClaimedAdWatchPrize());
  EXPECT_EQ(p.GetNextAdWatchPrize().virezeMoney, 0);  // no prize list: an empty package
  EXPECT_EQ(p.GetNextAdWatchPrize().genericItem, 0);

  auto sku = InstallSku();
  for (int i = 0; i < 5; ++i)
    sku->rewards.randomAdWatchPrizes.push_back({RewardData{"VirezeMoney", 10 * (i + 1)}, 1});
  // Days are counted in whole 24-hour steps from the profile's start, not by calendar date. Both 3
  // days 1 hour and 3 days 20 hours are day 3, which serves as the seed of the draw and is what
  // claiming stores. On day 4 the stored 3 is out of date and a prize is open again.
  SetNow(kNow + 3 * kDay + kHour);
  const std::int32_t prize = p.GetNextAdWatchPrize().virezeMoney;
  SetNow(kNow + 3 * kDay + 20 * kHour);
  EXPECT_EQ(p.GetNextAdWatchPrize().virezeMoney, prize);  // the same all day
  EXPECT_EQ(p.GetNextAdWatchPrize().seed, 3);
  p.ClaimAdwatchPrize();
  EXPECT_EQ(p.adWatchPrizeCount, 3);
  EXPECT_TRUE(p.HasClaimedAdWatchPrize());
  SetNow(kNow + 4 * kDay);
  EXPECT_FALSE(p.HasClaimedAdWatchPrize());
}

TEST_F(ProfileRulesTest, PlayModeRewardDayMovesOnInWholeDays) {
  PlayerProfileData p;
  // The caller passes the time in, so this test never needs SetNow.
  EXPECT_EQ(p.GetPlayModeRewardCount(kNow), 0);  // first call stores the time
  EXPECT_EQ(p.playModePombleRewardTime, kNow);
  // Yesterday 09:00, asked at 08:00 today: counters reset, time today 09:00.
  p.playModePombleRewardTime = kNow - kDay;
  p.playModePombleRewardCount = 4;
  p.currentPlayModePopCount = 12;
  EXPECT_EQ(p.GetPlayModeRewardCount(kNow - kHour), 0);
  EXPECT_EQ(p.currentPlayModePopCount, 0);
  EXPECT_EQ(p.playModePombleRewardTime, kNow);
  p.IncreasePlayModeRewardCount();
  // The stored time is the end of the current reward day. One tick before it the count is kept.
  EXPECT_EQ(p.GetPlayModeRewardCount(kNow - 1), 1);
  // One tick past 100 days, kNow + 100 days is already over, so the stored time has to move 101
  // days to lie ahead again.
  EXPECT_EQ(p.GetPlayModeRewardCount(kNow + 100 * kDay + 1), 0);
  EXPECT_EQ(p.playModePombleRewardTime, kNow + 101 * kDay);
}

TEST_F(ProfileRulesTest, PlayActionsReachDailyGoalsThenTheRunningTeamGoal) {
  PlayerProfileData p;
  std::vector<TestCountingGoal*> goals;
  // Slot 1 stays empty on purpose: passing on an action has to skip slots without a goal.
  for (std::size_t slot : {0u, 2u}) {
    auto goal = std::make_unique<TestCountingGoal>();
    // TestCountingGoal records a name only while its list has spare capacity, so without this
    // reserve calls would stay empty. The nine actions below fit in 16.
    goal->calls.reserve(16);
    goals.push_back(goal.get());
    p.dailyGoals[slot] = std::move(goal);
  }
  auto team = std::make_unique<TestCountingGoal>();
  team->calls.reserve(16);
  TestCountingGoal* teamGoal = team.get();
  p.currentTeamGoal = std::move(team);
  p.DegradedPomble(PombleType::Red, false, false);
  p.DestroyedPomble(false, false);
  p.StripCamo();
  p.FirePowerup(PowerUpType::TackBlast, true);
  p.WinLevel();
  p.FireVireze(VirezeType::DartVireze);
  p.MergedVireze();
  p.Got100PointShot();
  p.ObtainedPombletonium(1);
  const std::vector<std::string> expected{"DegradedPomble", "DestroyedPomble", "StripCamo",
                                          "UsedPowerup",    "WinLevel",        "FireVireze",
                                          "MergedVireze",   "Got100PointShot", "ObtainedPombletonium"};
  EXPECT_EQ(goals[0]->calls, expected);
  EXPECT_EQ(goals[1]->calls, expected);
  EXPECT_EQ(teamGoal->calls, expected);  // no team event: the team goal counts
  EXPECT_FALSE(p.seenDedorezizizaEntries.contains(std::string_view("TackBlast")));

  // With a team event, the team goal stops the moment the event has ended.
  p.currentTeamEvent = PlayerProfileData::EventTeamDetails{std::string("evt7"), {}, {}, {}};
  auto sku = InstallSku();
  auto event = std::make_shared<TeamGoal>();
  event->id = "evt7";
  event->endDate = DateTime(kNow, DateTimeKind::Utc);
  sku->events.push_back(event);
  EXPECT_TRUE(p.HasTeamGoalEvent());  // the end instant is still running
  SetNow(kNow + 1);
  EXPECT_FALSE(p.HasTeamGoalEvent());
  // The goal's event id evt7 now matches no event in the settings. An event that can't be found
  // doesn't stop the team goal; only a found one that has ended does.
  event->id = "other";
  EXPECT_TRUE(p.HasTeamGoalEvent());
  p.currentTeamGoal.reset();
  EXPECT_FALSE(p.HasTeamGoalEvent());
}

TEST_F(ProfileRulesTest, PerPopChainAllocatesNothingOnceWarm) {
  PlayerProfileData p;
  // These goals get no reserve, so they count actions without storing names and add no allocations
  // of their own.
  p.dailyGoals[0] = std::make_unique<TestCountingGoal>();
  p.currentTeamGoal = std::make_unique<TestCountingGoal>();
  // The level passes the projectile's name it already holds.
  const std::string source = "DartVireze_fire_2";
  auto pop = [&p, &source] {
    p.DegradedPomble(PombleType::Ceramic, true, false);
    p.DestroyedPomble(PombleType::Ceramic, true, false, source);
    p.DestroyedPomble(true, false);
    p.IncreasePopCount(PombleType::Ceramic, source);
    p.BrokeShield();
  };
  // The first pop may allocate, for instance for the new totalPops entry. The counter is created
  // after it, so it sees only the 100 warm pops.
  pop();
  QuorbitTest::AllocationCounter counter;
  for (int i = 0; i < 100; ++i) pop();
  EXPECT_EQ(counter.Count(), 0u);
  // The key is the projectile's name without "_fire_2". Two calls in the chain receive the source,
  // yet the total rises by one per pop: 1 + 100 = 101.
  EXPECT_EQ(p.totalPops.at("DartVireze"), 101);
}

TEST_F(ProfileRulesTest, GoalSlotsOpenWithTheirScenes) {
  PlayerProfileData p;
  EXPECT_TRUE(p.IsGoalAvailable());  // slot 0, no goal, time -1
  p.dailyGoals[0] = std::make_unique<AchievableEvent>();
  EXPECT_FALSE(p.IsGoalAvailable());
  p.completedScenes.insert("ParkPath");
  EXPECT_TRUE(p.IsGoalSlotAvailable(1));
  EXPECT_FALSE(p.IsGoalSlotAvailable(2));
  EXPECT_FALSE(p.IsGoalSlotAvailable(3));
  // Slot 1 is open and empty, but its time lies one tick ahead, so it can't take a goal yet. Slot
  // 0 is occupied, which leaves nothing until OnTheBeach opens another slot.
  p.dailyGoalTime[1] = kNow + 1;
  EXPECT_FALSE(p.IsGoalAvailable());
  p.completedScenes.insert("OnTheBeach");
  EXPECT_TRUE(p.IsGoalAvailable());
  p.dailyGoals[0]->count = 5;
  p.dailyGoals[0]->currentCount = 5;
  EXPECT_TRUE(p.IsGoalClaimable());
}

TEST_F(ProfileRulesTest, SceneUnlocking) {
  struct Row {
    std::vector<std::string> completed, unlocked;
    const char* theme;
    const char* scene;
    bool unlockable;
  };
  const std::vector<std::string> jungle{"VirezeTownHall", "ParkPath", "VillageMarket", "BananaFarm"};
  // An unlocked scene that isn't completed blocks the next one, and a scene already unlocked can't
  // be unlocked again. Within the jungle the order is free: BananaFarm may come before
  // VillageMarket. The beach needs all four scenes of the jungle list, and then OnTheBeach comes
  // before SurfsUp.
  const Row rows[] = {
      {{"VirezeTownHall"}, {"VirezeTownHall"}, "Beach", "ParkPath", true},
      {{"VirezeTownHall"}, {"VirezeTownHall"}, "Jungle", "VillageMarket", false},
      {{"VirezeTownHall"}, {"VirezeTownHall", "ParkPath"}, "Jungle", "VillageMarket", false},
      {{"VirezeTownHall", "ParkPath"}, {"VirezeTownHall", "ParkPath"}, "Jungle", "BananaFarm", true},
      {{"VirezeTownHall", "ParkPath"}, {"VirezeTownHall", "ParkPath"}, "Jungle", "ParkPath", false},
      {{"VirezeTownHall", "ParkPath"}, {"VirezeTownHall", "ParkPath"}, "Beach", "OnTheBeach", false},
      {jungle, jungle, "Beach", "OnTheBeach", true},
      {jungle, jungle, "Beach", "SurfsUp", false},
      {jungle, jungle, "Volcano", "Crater", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.theme) + "/" + row.scene);
    PlayerProfileData p;
    // Removes what a new profile has unlocked from the start, so that the row alone decides.
    p.unlockedScenes.clear();
    for (const auto& s : row.completed) p.completedScenes.insert(s);
    for (const auto& s : row.unlocked) p.unlockedScenes.insert(s);
    EXPECT_EQ(p.IsSceneUnlockable(row.theme, row.scene), row.unlockable);
  }
}

TEST_F(ProfileRulesTest, PlacedPropsAreLookedUpBySlotSize) {
  PlayerProfileData p;
  p.savedSmallProps["ParkPath"].push_back({"Flower", 1});
  EXPECT_TRUE(p.HasPlacedProp("ParkPath", {"Flower", ThemeSlotSize::SMALL}));
  EXPECT_FALSE(p.HasPlacedProp("ParkPath", {"Flower", ThemeSlotSize::LARGE}));
  // Nothing was stored for the main slot here, yet ParkPath reports its StartingObject as placed.
  // An unknown scene answers false instead of failing.
  EXPECT_TRUE(p.HasPlacedProp("ParkPath", {"StartingObject", ThemeSlotSize::MAIN}));
  EXPECT_FALSE(p.HasPlacedProp("Nowhere", {"StartingObject", ThemeSlotSize::MAIN}));

  p.completedScenes.insert("ParkPath");
  p.unlockedScenes.insert("ParkPath");
  p.collectedTiers["ParkPath"] = 4;
  p.newProps["ParkPath"] = {"Flower"};
  p.ClearAllThemeData();
  EXPECT_EQ(Items(p.unlockedScenes), std::vector<std::string>{"VirezeTownHall"});
  EXPECT_TRUE(p.completedScenes.empty());
  // Clearing keeps the scene's keys and resets their values; at() would throw if the entry were
  // gone.
  EXPECT_EQ(p.collectedTiers.at("ParkPath"), 0);
  EXPECT_TRUE(p.savedSmallProps.at("ParkPath").empty());
  EXPECT_EQ(p.newProps.at("ParkPath"), std::vector<std::string>{"Flower"});  // kept
}

TEST_F(ProfileRulesTest, EncyclopediaUnlockAndLock) {
  PlayerProfileData p;
  p.UnlockAllDedoreziziza();
  EXPECT_EQ(p.seenDedorezizizaEntries.size(), 62u);  // "Layers" and the 61 keys
  EXPECT_FALSE(p.HasSeenDedorezizizaEntry("SupplyCrate"));
  EXPECT_TRUE(p.HasSeenDedorezizizaEntry("Metal"));
  EXPECT_TRUE(p.claimedDedorezizizaEntries.empty());
  p.claimedDedorezizizaEntries.insert("Red");
  p.LockAllDedoreziziza();
  EXPECT_EQ(Items(p.seenDedorezizizaEntries), std::vector<std::string>{"Layers"});
  EXPECT_TRUE(p.claimedDedorezizizaEntries.empty());
}

TEST_F(ProfileRulesTest, RewardPackageFromAtoms) {
  auto sku = InstallSku();
  sku->rewards.randomPowerupWeightingSets["set"].weightings = {{"Radar", 1}, {"Phoenix", 1}, {"Maelstrom", 1}};
  // Repeated VirezeMoney atoms add up, 50 + 25 = 75, while for RemoveAds the last atom wins, so 5
  // followed by 0 gives 0. sceneItem sets genericItem to 1 even with an amount of 0. "PowerUp:5"
  // names the same powerup as "PowerUp:Radar", so both land in one entry: 2 + 1 = 3.
  const RewardPackage package({{"VirezeMoney", 50}, {"VirezeMoney", 25}, {"Lives", -1}, {"RemoveAds", 5},
                               {"RemoveAds", 0}, {"sceneItem", 0}, {"PowerUp:Radar", 2}, {"PowerUp:5", 1}},
                              -1);
  EXPECT_EQ(package.virezeMoney, 75);
  EXPECT_EQ(package.lives, -1);
  EXPECT_EQ(package.removeAds, 0);
  EXPECT_EQ(package.genericItem, 1);
  EXPECT_EQ(package.powerups.at(PowerUpType::Radar), 3);
  // With equal weights for three powerups, unseeded draws would agree by chance one time in three.
  // Three rounds cut that to 1 in 27.
  for (int i = 0; i < 3; ++i) {
    const RewardPackage a({{"PowerUp:Random:set", 1}}, 17);
    const RewardPackage b({{"PowerUp:Random:set", 1}}, 17);
    EXPECT_EQ(a.powerups.begin()->first, b.powerups.begin()->first);
  }
  for (const char* bad : {"PowerUp", "PowerUp:Nothing", "PowerUp:Random", "PowerUp:Random:missing"})
    EXPECT_THROW(RewardPackage({{bad, 1}}, -1), ArgumentException) << bad;
  RewardPackage sum;
  // Add sums amounts but does not keep the receiver's own canister flag, so true is lost here.
  sum.canister = true;
  sum.Add(package);
  EXPECT_EQ(sum.virezeMoney, 75);
  EXPECT_FALSE(sum.canister);
}

}  // namespace
}  // namespace Quorbit
