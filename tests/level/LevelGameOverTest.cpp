// The decision after each round: the win and its credit, the two losses and their order, the
// hero-point rule, continuing a lost level, the bonus multiplier and the knock-back of leaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::leveltest {
namespace {

using S = LevelStateType;

// Sets up a level that needs 10 pops, has made none and allows 3 attempts, so a check neither wins
// nor loses until a test changes the counts. The three victory vectors and currentVictoryCounts
// run in parallel, one slot per condition, and have to stay the same length.
class LevelGameOverTest : public LevelFixture {
 protected:
  LevelGameOverTest() {
    AnalyticsManager::ResetForTests();
    levelData.victoryConditions = {VictoryCondition::PopXRederer};
    levelData.victoryCounts = {10};
    levelData.victoryPombleTypes = {PombleType::None};
    level.currentVictoryCounts = {0};
    level.numberOfAttempts = 3;
    level.OnGameOver.Add([this](bool won) { results.push_back(won); });
  }
  std::vector<bool> results;
};

// The new streak is built from the level's currentWinStreak, not from the profile. At level 4 a
// found streak of 2 ends as 0, while at level 5 it ends as 3. Lives go from 3 to 4, but 5 stays at
// 5.
TEST_F(LevelGameOverTest, AWinCreditsTheProfile) {
  struct Case {
    std::int32_t levelIndex;
    std::int32_t streakBefore;  // the streak the reveal found
    std::int32_t lives;
    std::int32_t expectedStreak;
    std::int32_t expectedLives;
  };
  for (const Case c : {Case{4, 2, 3, 0, 4}, Case{5, 2, 5, 3, 5}}) {
    PlayerProfileData profile;
    profile.levelIndex = c.levelIndex;
    profile.lives = c.lives;
    profile.loseStreak = 1;
    const std::int32_t money = profile.virezeMoney;
    Level won(&profile, levelDataShared, c.levelIndex, false);
    won.currentVictoryCounts = {10};
    won.currentWinStreak = c.streakBefore;
    std::vector<std::string> order;
    // Both handlers append to one vector, which makes their order testable: the save is requested
    // before the win is announced. The pointer comparison shows that the level passes on the very
    // profile it was built with.
    won.SavePlayerData.Add([&](PlayerProfileData* p) { order.push_back(p == &profile ? "save" : "save other"); });
    won.OnGameOver.Add([&](bool w) { order.push_back(w ? "won" : "lost"); });
    won.CheckWinConditions();
    EXPECT_TRUE(won.HasWonGame());
    EXPECT_EQ(order, (std::vector<std::string>{"save", "won"}));
    EXPECT_EQ(profile.winStreak, c.expectedStreak);
    EXPECT_EQ(profile.loseStreak, 0);
    EXPECT_EQ(profile.lives, c.expectedLives);
    EXPECT_EQ(profile.virezeMoney, money + 10);
    EXPECT_EQ(profile.pombletoniumCanisters[0], 50);
    EXPECT_EQ(profile.levelIndex, c.levelIndex + 1);
  }
}

// Each case has 3 attempts to spend. A timed level loses by a leak from a reach of 800 on, even
// with attempts left, and 799 is not yet a leak. A hero score of 301 holds back the loss for spent
// attempts, while 300 does not.
TEST_F(LevelGameOverTest, LossesAndTheirOrder) {
  struct Case {
    bool timed;
    float reach;
    std::int32_t attemptsMade;
    float heroScore;
    GameOverType result;
    GameLostType type;
  };
  const std::vector<Case> cases{
      {true, 800.0f, 3, 0.0f, GameOverType::LOST, GameLostType::LEAKED_REDERER},  // leak judged first
      {true, 799.0f, 3, 0.0f, GameOverType::LOST, GameLostType::OUT_OF_SHOTS},
      {true, 800.0f, 1, 0.0f, GameOverType::LOST, GameLostType::LEAKED_REDERER},
      {false, 900.0f, 1, 0.0f, GameOverType::NONE, GameLostType::OUT_OF_SHOTS},  // untimed: never leaks
      {false, 900.0f, 3, 0.0f, GameOverType::LOST, GameLostType::OUT_OF_SHOTS},
      {false, 100.0f, 3, 301.0f, GameOverType::NONE, GameLostType::OUT_OF_SHOTS},  // a hero award is due
      {false, 100.0f, 3, 300.0f, GameOverType::LOST, GameLostType::OUT_OF_SHOTS},  // exactly at it: none due
  };
  for (const Case& c : cases) {
    Level l(nullptr, levelDataShared, 10, false);
    l.SetDisplayFactory(factory);
    l.currentVictoryCounts = {0};
    l.numberOfAttempts = 3;
    // The level reads the same LevelData object that the fixture edits, so the flag still takes
    // effect although l has already been built.
    levelData.timedLevel = c.timed;
    auto p = std::make_unique<Pomble>();
    p->type = PombleType::Red;
    p->levelScale = 1.0f;
    p->Init(&l, 0, {0.0f, 0.0f});
    // The reach is measured at the pomble's edge, so its centre is placed one radius short of it.
    // Type and scale are set before Init, and the radius is read after it.
    p->SetHomePosition({0.0f, c.reach - p->Radius()});
    l.rederer.push_back(std::move(p));
    l.attemptsMade = c.attemptsMade;
    l.scoreHandler.heroScore = c.heroScore;
    l.CheckWinConditions();
    EXPECT_EQ(l.gameOver, c.result) << c.reach << " " << c.attemptsMade << " " << c.heroScore;
    // The lose type means something only after a loss, so the rows that expect NONE carry a filler
    // value that is not compared.
    if (c.result == GameOverType::LOST) {
      EXPECT_EQ(l.GetLoseType(), c.type) << c.reach;
    }
  }
  levelData.timedLevel = false;
}

// The condition looks at the list itself and not at the active flags: an inactive pomble still
// blocks the win until RemoveOldRederer takes it out. After that call p must not be used.
TEST_F(LevelGameOverTest, PopAllNeedsAnEmptyList) {
  levelData.victoryConditions = {VictoryCondition::PopAllRederer};
  levelData.victoryCounts = {0};
  Pomble& p = AddPomble(PombleType::Red, {0.0f, 100.0f});
  p.SetActive(false);
  level.CheckWinConditions();
  EXPECT_FALSE(level.IsGameOver());
  level.RemoveOldRederer();
  level.CheckWinConditions();
  EXPECT_TRUE(level.HasWonGame());
}

// Continuing clears the result and goes back to RoundStart but leaves attemptsMade at 3. Code that
// expects the counter to restart with the round would be wrong.
TEST_F(LevelGameOverTest, ContinuingALostLevelRestartsTheRound) {
  level.attemptsMade = 3;
  level.CheckWinConditions();
  ASSERT_TRUE(level.HasLostGame());
  EXPECT_EQ(results, std::vector<bool>{false});
  level.ContinueLevel();
  EXPECT_FALSE(level.IsGameOver());
  EXPECT_EQ(level.CurrentStateType(), S::RoundStart);
  EXPECT_EQ(level.attemptsMade, 3);
}

// The cases sit on both sides of each step: an empty board triples the purse, 1 to 150 pombles
// double it, and 151 leave it as it is. A purse of 5 therefore pays 15, 10, 10 and 5.
TEST_F(LevelGameOverTest, BonusMultiplierFollowsThePomblesLeft) {
  struct Case {
    int left;
    std::int32_t multiplier;
  };
  for (const Case c : {Case{0, 3}, Case{1, 2}, Case{150, 2}, Case{151, 1}}) {
    PlayerProfileData profile;
    Level l(&profile, levelDataShared, 10, false);
    l.yubVirezeMoney = 5;
    for (int i = 0; i < c.left; ++i) {
      auto p = std::make_unique<Pomble>();
      p->type = PombleType::Red;
      p->levelScale = 1.0f;
      p->Init(&l, i, {0.0f, 0.0f});
      l.rederer.push_back(std::move(p));
    }
    const std::int32_t money = profile.virezeMoney;
    const std::int32_t background = profile.backgroundIndex;
    // Called directly, without the victory check, because the pombles still on the board are what
    // the multiplier is worked out from.
    l.GameWon();
    EXPECT_EQ(l.goldenTimeMultiplier, c.multiplier) << c.left;
    EXPECT_EQ(profile.virezeMoney, money + 5 * c.multiplier);
    EXPECT_EQ(profile.backgroundIndex, background + 1);
  }
}

// Only the pomble at y 650 is pushed back, by 200, but the stun reaches further: the one at y 100
// is stunned too. The one at y -900 is left out of both.
TEST_F(LevelGameOverTest, LeakedPomblesAreKnockedBackAndStunned) {
  Pomble& leaked = AddPomble(PombleType::Red, {0.0f, 650.0f});
  Pomble& safe = AddPomble(PombleType::Red, {0.0f, 100.0f});
  Pomble& hidden = AddPomble(PombleType::Red, {0.0f, -900.0f});
  level.ShiftDownRederer(true);
  EXPECT_FLOAT_EQ(leaked.knockbackAmount, 200.0f);
  EXPECT_FLOAT_EQ(safe.knockbackAmount, 0.0f);
  EXPECT_TRUE(leaked.IsStunned());
  EXPECT_TRUE(safe.IsStunned());
  EXPECT_FALSE(hidden.IsStunned());
  EXPECT_EQ(leaked.stunInfo->from, "leaked_rederer");
}

TEST_F(LevelGameOverTest, BonusBoardPombleIdsComeFromTheLevelCounter) {
  AddPomble(PombleType::Red, {0.0f, 100.0f});  // id 0
  // The first argument is not the id: index 0 gets id 1, because the pomble added above already
  // took 0. The first flag makes a Golden pomble, the second a Pombletonium one, and with neither
  // set it is Blue.
  level.SpawnGameOverPomble(0, 0.0f, 0.0f, true, false);
  level.SpawnGameOverPomble(1, 10.0f, 0.0f, false, true);
  level.SpawnGameOverPomble(2, 20.0f, 0.0f, false, false);
  ASSERT_EQ(level.redererToAdd.size(), 3u);
  EXPECT_EQ(level.redererToAdd[0]->ID(), 1);
  EXPECT_EQ(level.redererToAdd[0]->type, PombleType::Golden);
  EXPECT_EQ(level.redererToAdd[1]->type, PombleType::Pombletonium);
  EXPECT_EQ(level.redererToAdd[2]->type, PombleType::Blue);
  EXPECT_EQ(level.idGen, 4);
}

}  // namespace
}  // namespace Quorbit::leveltest
