// The board's advance after a round (amounts, score, gaps, the reveal window) and the facts of
// the entity step other parts rely on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "level/LevelTestSupport.h"

namespace Quorbit::leveltest {
namespace {

using S = LevelStateType;

// Listens to the height and danger signals and keeps each value received, so tests can check how
// often a signal fired as well as what it carried.
class LevelBoardStepTest : public LevelFixture {
 protected:
  LevelBoardStepTest() {
    levelData.victoryConditions = {VictoryCondition::PopXRederer};
    levelData.victoryCounts = {1000};
    levelData.victoryPombleTypes = {PombleType::None};
    // Holds one running count for each victory condition, in the same order.
    level.currentVictoryCounts = {0};
    level.SetCurrentLevelHeight.Add([this](float h) { heights.push_back(h); });
    level.DangerZoneActivated.Add([this](bool v) { danger.push_back(v); });
    level.CriticalDangerZoneActivated.Add([this](bool v) { critical.push_back(v); });
  }
  std::vector<float> heights;
  std::vector<bool> danger;
  std::vector<bool> critical;
};

TEST_F(LevelBoardStepTest, AdvanceOfTheNearestMovablePomble) {
  struct Case {
    float y;
    bool timed;
    bool usedPowerup;
    float move;
    float score;
  };
  // Untimed, a pomble at 100 moves 300 and one at 300 moves 100, both ending at 400, while at 360
  // the remaining 40 gives no move. A timed level moves 50 even from 500, and nothing after a
  // powerup. Only the untimed moves score here, more for the longer one.
  for (const Case c : {Case{100, false, false, 300, 25}, Case{300, false, false, 100, 5}, Case{350, true, false, 50, 0},
                       Case{360, false, false, 0, 0}, Case{500, true, false, 50, 0}, Case{350, true, true, 0, 0}}) {
    // A new level for each case keeps score and movement from carrying over.
    Level fresh(nullptr, levelDataShared, 10, false);
    fresh.SetDisplayFactory(factory);
    fresh.currentVictoryCounts = {0};
    fresh.timedLevel = c.timed;
    fresh.usedPowerup = c.usedPowerup;
    auto p = std::make_unique<Pomble>();
    p->type = PombleType::Red;
    p->levelScale = 1.0f;
    p->Init(&fresh, 0, {0.0f, c.y});
    fresh.rederer.push_back(std::move(p));
    fresh.OnStateEntered(S::MoveRedererUp);
    EXPECT_FLOAT_EQ(fresh.rederer[0]->moveAmount, c.move) << c.y;
    EXPECT_FLOAT_EQ(fresh.scoreHandler.GetScore(), c.score) << c.y;
  }
}

// The frozen pomble is the nearest, and counting it would limit the move to 100. Instead near goes
// from 100 to 400, and far goes from -800 to 100, which shrinks the distance between them from 900
// to 300.
TEST_F(LevelBoardStepTest, GapsAreClosedAndFrozenPomblesPassedOver) {
  Pomble& frozen = AddPomble(PombleType::Red, {0.0f, 300.0f});
  FreezeInfo freeze;
  freeze.duration = 2;
  frozen.ApplyFreeze(freeze);
  Pomble& near = AddPomble(PombleType::Red, {100.0f, 100.0f});
  Pomble& far = AddPomble(PombleType::Red, {0.0f, -800.0f});  // 900 above the reference
  level.OnStateEntered(S::MoveRedererUp);
  EXPECT_FLOAT_EQ(frozen.moveAmount, 0.0f);
  EXPECT_FLOAT_EQ(near.moveAmount, 300.0f);
  EXPECT_FLOAT_EQ(far.moveAmount, 900.0f);
}

// All four move by the same 270, so their spacing is kept: the nearest goes from 280 to 550 and
// the top from -1000 to -730. The height is signalled once for the whole advance.
TEST_F(LevelBoardStepTest, TheRevealWindowBringsTheTopIntoView) {
  for (float y : {280.0f, -200.0f, -700.0f, -1000.0f}) AddPomble(PombleType::Red, {0.0f, y});
  level.OnStateEntered(S::MoveRedererUp);
  for (const auto& p : level.rederer) EXPECT_FLOAT_EQ(p->moveAmount, 270.0f);
  ASSERT_EQ(heights.size(), 1u);
  EXPECT_FLOAT_EQ(heights[0], -70.0f);
}

// With no pombles to measure from, the obstacle itself still advances, from -700 to -300.
TEST_F(LevelBoardStepTest, OnlyObstaclesStillCloseTheGap) {
  Obstacle& o = AddObstacle(3, {0.0f, -700.0f});
  level.OnStateEntered(S::MoveRedererUp);
  EXPECT_FLOAT_EQ(o.moveAmount, 400.0f);
}

TEST_F(LevelBoardStepTest, TheAdvanceTakesAtLeastASecondAndDropsPoppedPombles) {
  AddPomble(PombleType::Red, {0.0f, 300.0f});
  Pomble& popped = AddPomble(PombleType::Red, {100.0f, 300.0f});
  // Deactivating leaves the pomble in the list; the advance is what removes it.
  popped.SetActive(false);
  level.OnStateEntered(S::MoveRedererUp);
  int steps = 0;
  // The limit of 600 steps, ten seconds of game time, turns an advance that never ends into a
  // failed check instead of a hang.
  while (level.CurrentStateType() == S::MoveRedererUp && steps < 600) {
    level.UpdateState(1.0f / 60.0f);
    ++steps;
  }
  // Sixty steps of 1/60 second make the one-second minimum.
  EXPECT_GE(steps, 60);
  EXPECT_EQ(level.rederer.size(), 1u);
  EXPECT_NEAR(level.rederer[0]->GetHomePosition().y, 400.0f, 0.2f);
}

TEST_F(LevelBoardStepTest, DangerLinesAreReachedAtSixAndSevenHundredFifty) {
  Pomble& p = AddPomble(PombleType::Red, {0.0f, 0.0f});
  struct Case {
    float reach;
    bool danger, critical;
  };
  for (const Case c : {Case{599.0f, false, false}, Case{600.0f, true, false}, Case{750.0f, true, true}}) {
    // The lines are measured at the pomble's edge, so the radius is subtracted to put that edge
    // exactly at the reach. Exactly 600 already counts as danger, and 750 raises both signals.
    p.SetHomePosition({0.0f, c.reach - p.Radius()});
    danger.clear();
    critical.clear();
    level.ProcessEntities(0.01f);
    // Comparing the whole list also requires exactly one signal per step, sent even when the value
    // is false.
    EXPECT_EQ(danger, std::vector<bool>{c.danger}) << c.reach;
    EXPECT_EQ(critical, std::vector<bool>{c.critical}) << c.reach;
  }
  // The intro never warns.
  p.introAmount = 1000.0f;
  // The last case placed this pomble at 750, where an ordinary step did signal danger.
  level.OnStateEntered(S::MoveRedererIntro);
  danger.clear();
  level.UpdateState(0.01f);
  EXPECT_EQ(danger, std::vector<bool>{false});
}

// The excess is carried over: 9.95 + 0.1 leaves 0.05. Reaching exactly 10 gives 0, so the timer
// stays below 10.
TEST_F(LevelBoardStepTest, CamoTimerWrapsAtTen) {
  level.camoTimer = 9.95f;
  level.ProcessEntities(0.1f);
  EXPECT_NEAR(level.GetCamoTime(), 0.05f, 1e-4f);
  level.camoTimer = 9.5f;
  level.ProcessEntities(0.5f);
  EXPECT_FLOAT_EQ(level.GetCamoTime(), 0.0f);
}

TEST_F(LevelBoardStepTest, ShotsSpawnsAndTheGridInOneStep) {
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->arcCount = 0;  // no projectiles: only the queue is watched
  for (int i = 0; i < 2; ++i) {
    Level::QueuedShot shot;
    shot.shot.loadout = loadout;
    // Both shots fall due within the single 0.25 step, so removing the first must not cause the
    // second to be skipped.
    shot.fireIn = 0.1f;
    level.queuedShots.push_back(shot);
  }
  level.SpawnPomble(PombleType::Red, 0.0f, 100.0f, false, false, false, false);
  level.ProcessEntities(0.25f);
  EXPECT_TRUE(level.queuedShots.empty());
  // Spawned before the step: it joins at the step's start and counts.
  EXPECT_EQ(level.rederer.size(), 1u);
  EXPECT_EQ(level.GetCurrentPombleCount(), 1);
  EXPECT_EQ(level.collisionGrid.NumCollidable(), 1);

  // While the board advances the grid keeps its last build.
  level.OnStateEntered(S::WaitForShot);
  level.GoToState(S::MoveRedererUp);
  level.SpawnPomble(PombleType::Red, 100.0f, 100.0f, false, false, false, false);
  level.MarkDirty();
  level.UpdateState(0.01f);
  // Still 1 although a second pomble was spawned and the grid marked dirty; the rebuild waits
  // until the advance is over.
  EXPECT_EQ(level.collisionGrid.NumCollidable(), 1);
  level.GoToState(S::WaitForShot);
  level.UpdateState(0.01f);
  EXPECT_EQ(level.collisionGrid.NumCollidable(), 2);
}

TEST_F(LevelBoardStepTest, ClearingTheBoardReleasesEveryView) {
  AddPomble(PombleType::Red, {0.0f, 100.0f});
  AddObstacle(3, {0.0f, 200.0f});
  // No step follows, so this pomble is still waiting in redererToAdd, which must be cleared as
  // well.
  level.SpawnPomble(PombleType::Red, 0.0f, 100.0f, false, false, false, false);
  // Fills the grid first, since a count of zero at the end would otherwise prove nothing.
  RebuildGrid();
  level.ClearRedererAndObstacles();
  EXPECT_TRUE(level.rederer.empty());
  EXPECT_TRUE(level.redererToAdd.empty());
  EXPECT_TRUE(level.obstacles.empty());
  EXPECT_EQ(level.collisionGrid.NumCollidable(), 0);
}

}  // namespace
}  // namespace Quorbit::leveltest
