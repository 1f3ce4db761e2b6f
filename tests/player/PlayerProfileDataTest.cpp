/*
 * Exercises the game rules of a player profile: lives and their timer, canisters, pop counts,
 * encyclopedia entries, tutorial flags and the level loop. Time is handed in as ticks where lives
 * are concerned, so those results do not depend on the real clock. Settings and analytics are
 * global state, so the fixture resets both before and after each test and then routes analytics
 * into a recording sink. A test that needs remote settings installs its own Sku; the others run on
 * the built-in defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "src/backend/settings/SkuSettings.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

constexpr std::int64_t kMinute = PlayerProfileData::TICKS_PER_MINUTE;
// Far enough from zero that going back the longest span used here, 600 minutes, still gives a
// positive time.
constexpr std::int64_t kNow = 1'000'000 * kMinute;

class PlayerProfileDataTest : public ::testing::Test {
 protected:
  // The resets come first so that the enabled flag and the sink set after them stay in force for
  // the test.
  void SetUp() override {
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(sink);
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
  }
  // GoogleTest builds a new fixture for each test, so the sink starts empty and its events can be
  // counted exactly.
  std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
  PlayerProfileData profile;
};

TEST_F(PlayerProfileDataTest, NewProfileDefaults) {
  EXPECT_EQ(profile.levelIndex, 1);
  EXPECT_EQ(profile.lives, 5);
  EXPECT_EQ(profile.virezeMoney, 50);
  EXPECT_EQ(profile.activeTheme, "Jungle");
  const std::vector<VirezeType> towers(profile.unlockedTowers.begin(), profile.unlockedTowers.end());
  EXPECT_EQ(towers, (std::vector<VirezeType>{VirezeType::DartVireze, VirezeType::BombShooter, VirezeType::Arbelo}));
  EXPECT_EQ(std::vector<std::string>(profile.seenDedorezizizaEntries.begin(), profile.seenDedorezizizaEntries.end()),
            std::vector<std::string>{"Layers"});
  EXPECT_EQ(profile.canisterStartTime[4], -1);
}

// A life is due only once more than 60 minutes have passed: 60 gives none, 61 gives one. 230
// minutes hold three full hours, so 1 life becomes 4 and the timer moves to now, dropping the
// other 50 minutes. 600 minutes would give ten lives but stop at the cap of 5, and a player
// already at the cap leaves the timer alone.
TEST_F(PlayerProfileDataTest, LivesRegenerateOnePerFullHour) {
  struct Case {
    std::int32_t lives;
    std::int64_t minutesAgo;
    std::int32_t expectedLives;
    bool regenMoved;
  };
  const Case cases[] = {
      {3, 59, 3, false}, {3, 60, 3, false}, {3, 61, 4, true}, {1, 230, 4, true}, {4, 600, 5, true}, {5, 120, 5, false},
  };
  for (const Case& c : cases) {
    PlayerProfileData p;
    p.lives = c.lives;
    p.lastLifeRegen = kNow - c.minutesAgo * kMinute;
    EXPECT_EQ(p.GetCurrentLivesCount(kNow), c.expectedLives) << c.lives << " lives, " << c.minutesAgo << " min";
    // No case uses 0 minutes, so the timer can equal kNow only if the call moved it.
    EXPECT_EQ(p.lastLifeRegen == kNow, c.regenMoved) << c.minutesAgo;
  }
  const auto gained = sink->Named("GainedLife");
  // Three of the six cases gain lives, one event for each gain; the second is the step from 1 to
  // 4, hence the amount 3.
  ASSERT_EQ(gained.size(), 3u);
  EXPECT_EQ(gained[1].Get("amount"), "3");
  EXPECT_EQ(gained[1].Get("reason"), "life regen timer");
}

// The timer does not advance while lives are full, so here it is two hours old when a life is
// taken. The next check finds that time already elapsed and refills 4 to 5 at once.
TEST_F(PlayerProfileDataTest, LifeAtTheCapComesBackAtTheNextCheck) {
  profile.lastLifeRegen = kNow - 120 * kMinute;
  profile.RemoveLife(1, kNow);
  EXPECT_EQ(profile.lives, 4);
  EXPECT_EQ(profile.GetCurrentLivesCount(kNow), 5);
  EXPECT_EQ(profile.lastLifeRegen, kNow);
}

TEST_F(PlayerProfileDataTest, InfiniteLivesCoverUntilTheirEnd) {
  profile.lives = 0;
  profile.lastLifeRegen = kNow;
  profile.infiniteLivesTicks = kNow + 10 * kMinute;
  EXPECT_TRUE(profile.LifeRemaining(1, kNow));
  profile.RemoveLife(1, kNow);
  EXPECT_EQ(profile.lives, 0);
  // From the end moment on, lives are charged again.
  EXPECT_FALSE(profile.LifeRemaining(1, profile.infiniteLivesTicks));
  profile.RemoveLife(1, profile.infiniteLivesTicks);
  // Taking a life does not stop at zero. Adding 9 to -1 then makes 8, which is cut to the cap of
  // 5.
  EXPECT_EQ(profile.lives, -1);
  profile.AddLives(9);
  EXPECT_EQ(profile.lives, 5);
}

// A canister holds 500. Adding 400 to 320 makes 720, so 220 are left over: they are lost with one
// canister unlocked and go into the second when it is. The start time is set when a canister
// becomes full and stays -1 until then.
TEST_F(PlayerProfileDataTest, PombletoniumFillsTheFullestCanisterFirst) {
  auto sku = std::make_shared<Sku>();
  sku->settings.pombletoniumCanisterData = PombletoniumCanisterData{240, 0, 0};
  SkuSettings::SetInstance(sku);

  profile.pombletoniumCanisters = {320, 0, 0, 0, 0};
  profile.AddPombletoniumToCanister(400);
  EXPECT_EQ(profile.pombletoniumCanisters[0], 500);
  EXPECT_EQ(profile.pombletoniumCanisters[1], 0);  // the rest is lost: one canister unlocked
  EXPECT_GT(profile.canisterStartTime[0], 0);
  EXPECT_EQ(profile.canisterStartTime[1], -1);

  PlayerProfileData two;
  two.purchasedFirstExtraCanister = true;
  two.pombletoniumCanisters = {320, 0, 0, 0, 0};
  two.AddPombletoniumToCanister(400);
  EXPECT_EQ(two.pombletoniumCanisters[1], 220);
  EXPECT_EQ(two.canisterStartTime[1], -1);

  two.pombletoniumCanisters = {100, 450, 0, 0, 0};
  // The fullest canister that still has room is chosen, so 450 goes before 100; -1 means that none
  // has room.
  EXPECT_EQ(two.GetNextCanisterToFill(), 1);
  two.pombletoniumCanisters = {500, 500, 0, 0, 0};
  EXPECT_EQ(two.GetNextCanisterToFill(), -1);
  two.AddPombletoniumToCanister(50);  // every unlocked canister is full: nothing changes
  EXPECT_EQ(two.pombletoniumCanisters, (std::array<std::int32_t, 5>{500, 500, 0, 0, 0}));
  two.pombletoniumCanisters = {10, 0, 0, 0, 0};
  two.AddPombletoniumToCanister(-30);  // a negative amount must not drain a canister
  EXPECT_EQ(two.pombletoniumCanisters[0], 10);
}

// Each pop is counted twice, under its source and under its type, so three pops add up to six. A
// source that begins with an underscore is cut to an empty name and still counted.
TEST_F(PlayerProfileDataTest, PopsCountUnderTheSourceCutAtItsFirstUnderscoreAndTheType) {
  profile.IncreasePopCount(PombleType::Red, "DartVireze");
  profile.IncreasePopCount(PombleType::Red, "Dot_Fire_3");
  profile.IncreasePopCount(PombleType::Blue, "_lead");
  EXPECT_EQ((std::map<std::string, std::int32_t>(profile.totalPops.begin(), profile.totalPops.end())),
            (std::map<std::string, std::int32_t>{{"DartVireze", 1}, {"Dot", 1}, {"Red", 2}, {"Blue", 1}, {"", 1}}));
}

TEST_F(PlayerProfileDataTest, EncyclopediaEntries) {
  profile.DestroyedPomble(PombleType::Zebra, true, false, "x");
  profile.FireVireze(VirezeType::MegaDartVireze);
  profile.FirePowerup(PowerUpType::TackBlast, true);  // mini powerups are not entries
  profile.FirePowerup(PowerUpType::Radar, false);
  profile.BrokeShield();
  profile.BrokeFortify();
  EXPECT_EQ(std::set<std::string>(profile.seenDedorezizizaEntries.begin(), profile.seenDedorezizizaEntries.end()),
            (std::set<std::string>{"Layers", "Zebra", "Camo", "MegaDartVireze", "Radar", "Shielded", "Fortified"}));
}

TEST_F(PlayerProfileDataTest, TutorialFlags) {
  EXPECT_FALSE(profile.ShouldRunTutorial(TutorialType::None));
  EXPECT_TRUE(profile.ShouldRunTutorial(TutorialType::All));
  profile.SetTutorialAsSeen(TutorialType::Intro | TutorialType::DangerClose);
  EXPECT_FALSE(profile.ShouldRunTutorial(TutorialType::DangerClose));
  // A combined value still runs while at least one of its flags is unseen; DangerClose was seen,
  // Pombletonium was not.
  EXPECT_TRUE(profile.ShouldRunTutorial(TutorialType::DangerClose | TutorialType::Pombletonium));
  profile.SetTutorialAsSeen(TutorialType::All);
  EXPECT_FALSE(profile.ShouldRunTutorial(TutorialType::All));
  // All does not include DedorezizizaIntro, which has to be marked as seen on its own.
  EXPECT_TRUE(profile.ShouldRunTutorial(TutorialType::DedorezizizaIntro));
}

TEST_F(PlayerProfileDataTest, LoopedLevelIndexUsesTheRemoteLoopOrItsDefaults) {
  profile.levelIndex = 5001;
  EXPECT_EQ(profile.LoopedLevelIndex(), 1001);  // no settings: the defaults
  auto sku = std::make_shared<Sku>();
  sku->settings.levelLoop = LevelLoopData{100, 50, 100};
  SkuSettings::SetInstance(sku);
  // Past level 100 the index runs through the 50 levels 51 to 100 again and again: 101 gives 51,
  // 150 gives 100, and 151 starts over at 51.
  for (auto [index, expected] : {std::pair{100, 100}, {101, 51}, {149, 99}, {150, 100}, {151, 51}}) {
    profile.levelIndex = index;
    EXPECT_EQ(profile.LoopedLevelIndex(), expected) << index;
  }
  // A loop of no levels answers its end instead of dividing by zero.
  sku->settings.levelLoop = LevelLoopData{100, 100, 100};
  profile.levelIndex = 250;
  EXPECT_EQ(profile.LoopedLevelIndex(), 100);
  profile.levelIndex = 6;
  EXPECT_FALSE(profile.AreV2sUnlocked());
  profile.levelIndex = 7;
  EXPECT_TRUE(profile.AreV2sUnlocked());
}

}  // namespace
}  // namespace Quorbit
