// The round machine: the transition table, the override, entry and exit order, the countdowns
// and the states that wait; states replaced or levels dropped from inside a state's own call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/level/states/ILevelState.h"

namespace Quorbit::leveltest {
namespace {

using S = LevelStateType;

// Records the level's enter and exit events as text, in the order they fire. Entries hold the
// enum's number, so expected strings such as "exit 8" change if LevelStateType is renumbered.
class LevelStatesTest : public LevelFixture {
 protected:
  LevelStatesTest() {
    // A level that is never won by the board's test after MoveRedererUp.
    levelData.victoryConditions = {VictoryCondition::PopXRederer};
    levelData.victoryCounts = {1000};
    levelData.victoryPombleTypes = {PombleType::None};
    level.currentVictoryCounts = {0};
    level.EnterState.Add([this](S t) { log.push_back("enter " + std::to_string(static_cast<int>(t))); });
    level.ExitState.Add([this](S t) { log.push_back("exit " + std::to_string(static_cast<int>(t))); });
  }
  std::vector<std::string> log;
};

TEST_F(LevelStatesTest, TransitionTable) {
  struct Case {
    S current;
    S expected;
    // Prepares the level for the row; left empty when a newly built level already gives the
    // expected answer.
    std::function<void(Level&)> setup;
  };
  // Rows that share a current state show which flags decide. From MoveRedererUp, updateTowers
  // alone gives UpdateShowTower, and adding tutorialHaltShotUpdate puts the halt in front of it.
  // From RoundOver, a WON level with an active pomble goes to ClearRederer; without one, level 5
  // goes to GameWon and level 6 to GoldenPombleTimeIntro, the same split that ClearRederer makes
  // afterwards.
  const std::vector<Case> cases{
      {S::None, S::None, {}},
      {S::ClearRederer, S::GameWon, [](Level& l) { l.levelIndex = 5; }},
      {S::ClearRederer, S::GoldenPombleTimeIntro, [](Level& l) { l.levelIndex = 6; }},
      {S::GameLost, S::None, {}},
      {S::GameWon, S::None, {}},
      {S::MergeShot, S::WaitForShot, {}},
      {S::MoveRedererIntro, S::ShowWinConditionsIntro, {}},
      {S::MoveRedererUp, S::RoundOver, {}},
      {S::MoveRedererUp, S::UpdateShowTower, [](Level& l) { l.updateTowers = true; }},
      {S::MoveRedererUp, S::TutorialHaltShotUpdate, [](Level& l) { l.updateTowers = l.tutorialHaltShotUpdate = true; }},
      {S::ProcessEndOfRound, S::MoveRedererUp, {}},
      {S::ProcessPowerup, S::MoveRedererUp, {}},
      {S::ProcessShot, S::ProcessEndOfRound, {}},
      {S::RoundOver, S::RoundStart, {}},
      {S::RoundOver, S::GameLost, [](Level& l) { l.gameOver = GameOverType::LOST; }},
      {S::RoundOver, S::ClearRederer, [](Level& l) { l.gameOver = GameOverType::WON; l.redererActiveCount = 1; }},
      {S::RoundOver, S::GameWon, [](Level& l) { l.gameOver = GameOverType::WON; l.levelIndex = 5; }},
      {S::RoundOver, S::GoldenPombleTimeIntro, [](Level& l) { l.gameOver = GameOverType::WON; l.levelIndex = 6; }},
      {S::TutorialHaltRoundStart, S::RoundStart, {}},
      {S::RoundStart, S::WaitForShot, {}},
      {S::ShowWinConditionsIntro, S::RoundStart, {}},
      {S::ShowWinConditionsIntro, S::TutorialHaltRoundStart, [](Level& l) { l.tutorialHaltRoundStart = true; }},
      {S::UpdateShowTower, S::RoundOver, {}},
      {S::TutorialHaltShotUpdate, S::UpdateShowTower, {}},
      {S::WaitForShot, S::ProcessShot, {}},
  };
  for (const Case& c : cases) {
    // A new level for each row keeps one row's flags from deciding the next.
    Level fresh(nullptr, levelDataShared, 0, false);
    if (c.setup) c.setup(fresh);
    EXPECT_EQ(fresh.GetNextStateType(c.current), c.expected) << static_cast<int>(c.current);
  }
}

TEST_F(LevelStatesTest, AnOverrideWinsOnceAndGoToStateLeavesItPending) {
  level.OnStateEntered(S::MergeShot);
  level.NextStateTypeOverride = S::RoundStart;
  level.GoToState(S::TutorialHaltShotUpdate);
  EXPECT_EQ(level.CurrentStateType(), S::TutorialHaltShotUpdate);
  ASSERT_TRUE(level.NextStateTypeOverride.has_value());
  // The table would lead from TutorialHaltShotUpdate to UpdateShowTower; the pending override
  // replaces that answer and is used up.
  level.FinishedState();
  EXPECT_EQ(level.CurrentStateType(), S::RoundStart);
  EXPECT_FALSE(level.NextStateTypeOverride.has_value());
  level.FinishedState();
  EXPECT_EQ(level.CurrentStateType(), S::WaitForShot);
  // An override of None is a value: it stops the machine, unlike no override.
  level.NextStateTypeOverride = S::None;
  level.FinishedState();
  EXPECT_EQ(level.CurrentStateType(), S::None);
  EXPECT_EQ(level.CurrentState(), nullptr);
}

TEST_F(LevelStatesTest, AnOverrideSetWhileTheStateIsLeftDecidesThatTransition) {
  level.OnStateEntered(S::ProcessEndOfRound);
  // The override is set from inside the exit event, so the test passes only if FinishedState
  // raises ExitState before it picks the next state. The table alone would give MoveRedererUp.
  level.ExitState.Add([this](S t) {
    if (t == S::ProcessEndOfRound) level.NextStateTypeOverride = S::WaitForShot;
  });
  log.clear();
  level.FinishedState();
  EXPECT_EQ(level.CurrentStateType(), S::WaitForShot);
  EXPECT_EQ(log, (std::vector<std::string>{"exit 8", "enter 18"}));
}

TEST_F(LevelStatesTest, RoundOverLastsOneStepWhileRunningAndThreeSecondsWhenWon) {
  level.OnStateEntered(S::RoundOver);
  level.UpdateState(0.01f);
  EXPECT_EQ(level.CurrentStateType(), S::RoundStart);

  level.levelIndex = 5;
  level.gameOver = GameOverType::WON;
  level.OnStateEntered(S::RoundOver);
  int steps = 0;
  // The cap turns a state that does not finish into a failed check instead of a hang.
  while (level.CurrentStateType() == S::RoundOver && steps < 1000) {
    level.UpdateState(0.1f);
    ++steps;
  }
  // Three seconds in steps of 0.1 s make 30 steps; one either way allows for rounding in the
  // summed floats.
  EXPECT_NEAR(steps, 30, 1);
  // No pomble was active in the last step: no clearing.
  EXPECT_EQ(level.CurrentStateType(), S::GameWon);
}

TEST_F(LevelStatesTest, AWonLevelWithActivePomblesClearsThemFirst) {
  level.levelIndex = 5;
  AddPomble(PombleType::Red, {0.0f, 100.0f});
  RebuildGrid();
  level.gameOver = GameOverType::WON;
  level.OnStateEntered(S::RoundOver);
  for (int i = 0; i < 40 && level.CurrentStateType() == S::RoundOver; ++i) level.UpdateState(0.1f);
  EXPECT_EQ(level.CurrentStateType(), S::ClearRederer);
  for (int i = 0; i < 10 && level.CurrentStateType() == S::ClearRederer; ++i) level.UpdateState(0.1f);
  EXPECT_FALSE(level.rederer[0]->active);
  EXPECT_EQ(level.CurrentStateType(), S::GameWon);
}

TEST_F(LevelStatesTest, ClearingTakesPowerupCarriersOnEntryAndLeavesPomblesAboveTheScreen) {
  level.levelIndex = 5;  // no bonus round: its field would replace the board being checked
  PombleSetup carrier;
  carrier.position = {0.0f, 200.0f};
  carrier.powerUp = PowerUpType::Maelstrom;
  AddPomble(carrier);
  carrier.position = {100.0f, 200.0f};
  AddPomble(carrier);
  AddPomble(PombleType::Red, {-100.0f, 200.0f});
  AddPomble(PombleType::Red, {0.0f, -1000.0f});  // above the board's area
  // Indexes follow the order of adding: 0 and 1 are carriers, 2 is plain, 3 is above the board.
  // Entry deactivates the carriers before an update has run; the plain pomble goes in the first
  // update.
  level.OnStateEntered(S::ClearRederer);
  EXPECT_FALSE(level.rederer[0]->active);
  EXPECT_FALSE(level.rederer[1]->active);
  EXPECT_TRUE(level.rederer[2]->active);
  level.UpdateState(0.01f);
  EXPECT_FALSE(level.rederer[2]->active);
  // The second update finishes the state although pomble 3 is still active, so a pomble out of
  // reach cannot hold up the win.
  level.UpdateState(0.01f);
  EXPECT_TRUE(level.rederer[3]->active);
  EXPECT_NE(level.CurrentStateType(), S::ClearRederer);
}

TEST_F(LevelStatesTest, ShotCountsOnEntryAndWaitsForTheShotPowerupDoesNot) {
  level.OnStateEntered(S::ProcessShot);
  EXPECT_EQ(level.attemptsMade, 1);
  level.rtdActive = true;  // a timed damage effect is still ticking
  // Process is called directly because UpdateState also runs the entity step, which would find no
  // ticking effect and end the wait being checked.
  level.currentState->Process(0.1f);
  EXPECT_EQ(level.CurrentStateType(), S::ProcessShot);
  level.UpdateState(0.1f);  // the entity step finds nothing ticking
  level.UpdateState(0.1f);
  EXPECT_EQ(level.CurrentStateType(), S::ProcessEndOfRound);

  level.OnStateEntered(S::ProcessPowerup);
  EXPECT_EQ(level.attemptsMade, 1);
  level.UpdateState(0.6f);  // the delay runs out, nothing else in this step
  EXPECT_EQ(level.CurrentStateType(), S::ProcessPowerup);
  level.UpdateState(0.01f);
  EXPECT_EQ(level.CurrentStateType(), S::MoveRedererUp);
}

TEST_F(LevelStatesTest, CountdownsAndHalts) {
  struct Case {
    S state;
    int steps;  // of 0.1 s until it finishes; 0: waits
  };
  for (const Case c : {Case{S::ShowWinConditionsIntro, 1}, Case{S::RoundStart, 5}, Case{S::MergeShot, 5},
                       Case{S::TutorialHaltRoundStart, 0}, Case{S::TutorialHaltShotUpdate, 0}, Case{S::WaitForShot, 0}}) {
    level.OnStateEntered(c.state);
    int steps = 0;
    // Twenty steps are 2 s, four times the longest countdown listed, so a state still current
    // afterwards counts as waiting.
    while (level.CurrentStateType() == c.state && steps < 20) {
      level.UpdateState(0.1f);
      ++steps;
    }
    if (c.steps == 0) {
      EXPECT_EQ(level.CurrentStateType(), c.state);
    } else {
      EXPECT_NEAR(steps, c.steps, 1) << static_cast<int>(c.state);
    }
  }
}

TEST_F(LevelStatesTest, EndOfRoundWalkPausesAfterReportingEntitiesAtEvenPositions) {
  for (int i = 0; i < 4; ++i) {
    Pomble& p = AddPomble(PombleType::Red, {static_cast<float>(i * 80 - 200), 100.0f});
    StunInfo stun;
    // The stun serves as a visit counter: round-over work takes one off, so a remaining 1 means
    // one visit and a 2 would mean a skipped pomble.
    stun.duration = 2;
    p.ApplyStun(stun);
  }
  level.OnStateEntered(S::ProcessEndOfRound);
  // Pauses after positions 0 and 2, goes straight on after 1 and 3: three steps.
  int steps = 0;
  // Step one handles position 0 and pauses, step two handles 1 and 2 and pauses, step three
  // handles 3 and finishes.
  while (level.CurrentStateType() == S::ProcessEndOfRound && steps < 10) {
    level.currentState->Process(0.01f);
    ++steps;
  }
  EXPECT_EQ(steps, 3);
  // Every pomble's round-over work ran exactly once.
  for (const auto& p : level.rederer) EXPECT_EQ(p->stunInfo->duration, 1);
  EXPECT_EQ(level.CurrentStateType(), S::MoveRedererUp);
}

TEST_F(LevelStatesTest, AStateReplacedFromItsOwnStepAndALevelDroppedByAHandler) {
  // A handler that moves the machine on while RoundStart is finishing from its own Process.
  level.EnterState.Add([this](S t) {
    // The nested GoToState replaces the state while RoundStart's Process is still on the stack, so
    // code after the transition may not assume that the old state is current.
    if (t == S::WaitForShot) level.GoToState(S::MergeShot);
  });
  level.OnStateEntered(S::RoundStart);
  // Ten steps are 1 s. RoundStart ends after about 0.5 s; when MergeShot ends about 0.5 s later,
  // the table's WaitForShot makes the handler return to MergeShot.
  for (int i = 0; i < 10; ++i) level.UpdateState(0.1f);
  EXPECT_EQ(level.CurrentStateType(), S::MergeShot);

  auto owned = std::make_unique<Level>(nullptr, levelDataShared, 1, false);
  owned->SetDisplayFactory(factory);
  // The reset runs inside the ExitState event, so the level and the event it owns are destroyed
  // while UpdateState is still running. Code that follows the event must not touch the level's
  // members.
  owned->ExitState.Add([&owned](S) { owned.reset(); });
  owned->OnStateEntered(S::ShowWinConditionsIntro);
  // 0.2 s is past this state's countdown of about 0.1 s, so one update triggers the exit.
  owned->UpdateState(0.2f);
  EXPECT_EQ(owned, nullptr);
}

}  // namespace
}  // namespace Quorbit::leveltest
