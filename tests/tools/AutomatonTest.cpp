// The automated player on small fixture levels: the risk measure, the powerup rule, the
// time-out, trials and the shots a win records.
#include <gtest/gtest.h>

#include "AutomationTestSupport.h"
#include "level/LevelTestSupport.h"
#include "src/level/Pomble.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tools/automation/Strategies.h"

namespace Quorbit::toolstest {
namespace {

class AutomatonRisk : public leveltest::LevelFixture {};

// Tries exactly the points it is given.
class ListedPoints final : public Automaton {
 public:
  ListedPoints() : Automaton("Listed") {}
  // Hands out the listed points one by one and then an empty value, which ends the sequence. The
  // position sits behind a shared pointer, so copies of the returned function continue from the
  // same place. The function refers to this player and must not outlive it.
  ShotSequence ShotIterator() override {
    auto next = std::make_shared<std::size_t>(0);
    return [this, next]() -> std::optional<engine::Vector2> {
      if (*next >= points.size()) return std::nullopt;
      return points[(*next)++];
    };
  }
  // Doubles as a hook into the step: with the flag set, it calls Reset while the player is still
  // working on the level.
  float CurrentRisk(Level&) override {
    if (resetWhileStepping) Reset();
    return 0.0f;
  }
  std::vector<engine::Vector2> points;
  bool resetWhileStepping = false;
};

TEST_F(AutomatonRisk, VellquistRiskAndTheCautiousPowerupRule) {
  struct Case {
    float y;
    float risk;
    bool powerup;
  };
  // The risk is y / 800, and 0 for anything above the middle: 400 gives 0.5 and 721 gives 0.90125.
  // The cautious rule asks for more than 0.9, so 720, which gives exactly 0.9, does not fire.
  const Case cases[] = {
      {-300.0f, 0.0f, false}, {0.0f, 0.0f, false},   {400.0f, 0.5f, false},
      {720.0f, 0.9f, false},  {721.0f, 0.90125f, true}, {799.0f, 0.99875f, true},
  };
  Vellquist v;
  v.powerUpUsage = Automaton::PowerUpUsage::Cautious;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // The board is emptied for each case, or a lower pomble left from an earlier one could decide
    // the risk.
    level.rederer.clear();
    AddPomble(PombleType::Red, {0.0f, c.y});
    EXPECT_FLOAT_EQ(v.CurrentRisk(level), c.risk);
    EXPECT_EQ(v.ShouldFirePowerUp(level), c.powerup);
  }
  Quennith q;
  q.powerUpUsage = Automaton::PowerUpUsage::Cautious;
  // The board still holds the pomble at y 799 from the last case, so it is Quennith's own risk
  // that keeps the powerup back, not an empty level.
  EXPECT_FALSE(q.ShouldFirePowerUp(level));  // no risk, no powerup
  q.powerUpUsage = Automaton::PowerUpUsage::Always;
  EXPECT_TRUE(q.ShouldFirePowerUp(level));
  q.powerUpUsage = Automaton::PowerUpUsage::None;
  EXPECT_FALSE(q.ShouldFirePowerUp(level));
}

class AutomatonPlay : public AutomationFixture {
 protected:
  // Loads a column level and steps until the level waits in the first round's trials.
  void Load(Automaton& a, std::int32_t height, std::int32_t levelIndex = 10) {
    // The clock is handed over before anything is loaded, so the tests that advance it decide when
    // the time-out is reached.
    a.SetClock(clock);
    a.LoadPlayer(levelIndex);
    a.LoadLevel(std::make_shared<LevelData>(ColumnLevel(height, 8, "medium")), levelIndex);
  }
  void PlayOut(Automaton& a) {
    // The limit on steps makes a player that never finishes fail the checks that follow instead of
    // hanging the run.
    for (int i = 0; i < 100000 && a.State() != RunState::Done; ++i) a.Process(0.02f, true);
  }
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
};

TEST_F(AutomatonPlay, OneCandidateFiresWithoutTrialsAndAWinRecordsItsShots) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  Grubbett g;
  Load(g, 4);
  // The 8 attempts of the record are kept only as a suggestion; the level itself is played with
  // the automated number of attempts.
  EXPECT_EQ(g.suggestedAttemptCount, 8);
  EXPECT_EQ(g.GetLevel()->numberOfAttempts, Automaton::kAutomatedAttempts);
  while (g.State() == RunState::Init) g.Process(0.02f, true);
  // Grubbett offers one candidate here, so there is nothing to compare and the trial state is
  // skipped.
  EXPECT_EQ(g.State(), RunState::TakeShot);  // straight from the round start
  PlayOut(g);
  EXPECT_EQ(g.trialsSimulated, 0);
  ASSERT_TRUE(g.GetLevel()->HasWonGame());
  ASSERT_EQ(g.shotHistory.size(), 1u);
  // The column is four pombles tall and each shot pops one, so a win needs at most four. The lower
  // bound only asks that a shot was counted.
  EXPECT_GE(g.shotHistory[0], 1);
  EXPECT_LE(g.shotHistory[0], 4);
  EXPECT_EQ(g.GetLevel()->CurrentStateType(), LevelStateType::None);  // no end-of-game states
  EXPECT_FALSE(g.TimedOut());
}

TEST_F(AutomatonPlay, ALostLevelEndsTheRunAndRecordsNothing) {
  // Shots without damage can never clear the column, so the attempts run out and the level is
  // lost.
  UseLoadoutForEveryKind(OnePopShot(0));
  Grubbett g;
  Load(g, 3);
  PlayOut(g);
  EXPECT_EQ(g.State(), RunState::Done);
  EXPECT_TRUE(g.GetLevel()->HasLostGame());
  EXPECT_TRUE(g.shotHistory.empty());
}

TEST_F(AutomatonPlay, TrialsRestoreTheBoardAndEqualScoresKeepTheFirstCandidate) {
  // Harmless shots score nothing: no trial is rated above 0, so the aim stays where it was.
  UseLoadoutForEveryKind(OnePopShot(0));
  Vellquist v;
  // This aim is none of the candidates, so finding it unchanged afterwards shows that no trial
  // replaced it.
  v.bestMousePosition = {5.0f, 6.0f};
  Load(v, 3);
  while (v.State() != RunState::TakeShot && v.State() != RunState::Done) v.Process(0.02f, true);
  // One trial for each arc direction: 180 / 3 = 60.
  EXPECT_EQ(v.trialsSimulated, 60);
  EXPECT_EQ(v.bestMousePosition, (engine::Vector2{5.0f, 6.0f}));
  EXPECT_EQ(v.GetLevel()->mousePosition, (engine::Vector2{5.0f, 6.0f}));
  // Every trial was put back: only the real shot, fired at once after the last trial, counts.
  EXPECT_EQ(v.GetLevel()->GetAttemptsMade(), 1);

  // Popping shots: every straight-ish direction pops the same one pomble, so the first tried
  // (straight ahead) is the best.
  LoadoutData::ResetForTests();
  UseLoadoutForEveryKind(OnePopShot(1000));
  Vellquist w;
  Load(w, 3);
  while (w.State() != RunState::TakeShot && w.State() != RunState::Done) w.Process(0.02f, true);
  EXPECT_GT(w.bestShotScore, 0.0f);
  // The first arc point is straight ahead. Later candidates with the same score must not replace
  // it, which requires a strict comparison.
  EXPECT_EQ(w.bestMousePosition, AutomationUtilities::ArcPoints(3).front());
}

TEST_F(AutomatonPlay, TheTimeOutStopsOnlyAfterMoreThanThirtySeconds) {
  UseLoadoutForEveryKind(OnePopShot(0));
  Grubbett g;
  Load(g, 3);
  // Exactly 30 seconds is still within the limit; the extra millisecond below is what crosses it.
  clock->AdvanceSeconds(30.0);
  g.Process(0.02f, false);
  EXPECT_NE(g.State(), RunState::Done);
  clock->AdvanceMilliseconds(1.0);
  g.Process(0.02f, false);
  EXPECT_EQ(g.State(), RunState::Done);
  EXPECT_TRUE(g.TimedOut());
  // A run cut off by time is not a win, so it leaves no entry that would distort the shot counts.
  EXPECT_TRUE(g.shotHistory.empty());
}

TEST_F(AutomatonPlay, AWinCountsTheNonHeroShotsOfTheHistory) {
  using V = VirezeType;
  UseLoadoutForEveryKind(OnePopShot(1000));
  Grubbett g;
  Load(g, 3);
  // Seven entries lead to a count of 5, because the shots of heroes are left out.
  g.virezeHistory = {V::DartVireze, V::Arbelo, V::BombShooter, V::Sefrine, V::IceVireze, V::DartVireze,
                     V::MegaDartVireze};
  // The win is set by hand and the round-over exit is called directly, so the count rests on this
  // history alone and not on shots really played.
  g.GetLevel()->gameOver = GameOverType::WON;
  g.ExitState(LevelStateType::RoundOver);
  ASSERT_EQ(g.shotHistory, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(g.State(), RunState::Done);
  // With the next state overridden to None, the level does not go on into its end-of-game states.
  EXPECT_EQ(g.GetLevel()->NextStateTypeOverride, LevelStateType::None);
}

TEST_F(AutomatonPlay, PowerupsAlwaysMeanNoVirezeIsFired) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  // The powerup data has to be loaded before the player can use any, so the test stops here if the
  // load did not complete.
  ASSERT_TRUE(PowerUpHandler::PreLoad().IsCompleted());
  Grubbett g;
  g.powerUpUsage = Automaton::PowerUpUsage::Always;
  Load(g, 3);
  // Stops after three powerups or 3000 steps, since a player that fires no vireze might not finish
  // the level by itself.
  for (int i = 0; i < 3000 && g.State() != RunState::Done && g.powerHistory.size() < 3; ++i) g.Process(0.02f, true);
  EXPECT_GE(g.powerHistory.size(), 1u);
  EXPECT_TRUE(g.virezeHistory.empty());
}

TEST_F(AutomatonPlay, ResetKeepsConfigurationAndShotHistory) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  Vellquist v;
  v.mergeType = Automaton::MergeType::Smart;
  v.arcResolution = 179;
  Load(v, 2);
  // Set by hand, so that there is a result for Reset to keep without playing a level to its end.
  v.shotHistory = {4};
  v.Reset();
  EXPECT_EQ(v.State(), RunState::Init);
  // Reset lets go of the level, so a new one has to be loaded before the player can be stepped
  // again.
  EXPECT_EQ(v.GetLevel(), nullptr);
  EXPECT_EQ(v.shotHistory, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(v.mergeType, Automaton::MergeType::Smart);
  // A resolution of 179 or more is a single candidate: no trials.
  Load(v, 2);
  PlayOut(v);
  // 180 / 179 is 1 in whole numbers. The second load also shows that the resolution set before
  // Reset is still in force.
  EXPECT_EQ(v.trialsSimulated, 0);
}

TEST_F(AutomatonPlay, NoCandidateFiresAtTheAimLeftFromBefore) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  ListedPoints a;
  a.mousePosition = {0.0f, -1000.0f};
  Load(a, 2);
  // The list of points is empty, so the sequence ends at once. The aim set here in the level is
  // then the one the shot must use.
  a.GetLevel()->SetMousePosition({0.0f, -1000.0f});
  while (a.State() == RunState::Init) a.Process(0.02f, true);
  EXPECT_EQ(a.State(), RunState::TakeShot);
  EXPECT_EQ(a.GetLevel()->mousePosition, (engine::Vector2{0.0f, -1000.0f}));
  EXPECT_EQ(a.trialsSimulated, 0);
}

TEST_F(AutomatonPlay, TwoCandidatesAreBothTriedAndTheBetterIsFired) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  ListedPoints a;
  // Towards the top right corner misses the column; straight up pops its lowest pomble.
  a.points = {{600.0f, -800.0f}, {0.0f, -1000.0f}};
  Load(a, 3);
  while (a.State() != RunState::TakeShot && a.State() != RunState::Done) a.Process(0.02f, true);
  EXPECT_EQ(a.trialsSimulated, 2);
  // The better point comes second, so it can only win by its score and not by its place in the
  // list.
  EXPECT_EQ(a.bestMousePosition, (engine::Vector2{0.0f, -1000.0f}));
  // Equal scores: the first tried stays the best.
  ListedPoints b;
  // Both points lie straight up from the launch point, so the two trials fire in the same
  // direction and score the same.
  b.points = {{0.0f, -1000.0f}, {0.0f, -1001.0f}};
  Load(b, 3);
  while (b.State() != RunState::TakeShot && b.State() != RunState::Done) b.Process(0.02f, true);
  EXPECT_EQ(b.bestMousePosition, (engine::Vector2{0.0f, -1000.0f}));
}

TEST_F(AutomatonPlay, AStrategyCannotDropTheLevelWhileItIsStepped) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  ListedPoints a;
  a.points = {{0.0f, -1000.0f}, {0.0f, -1001.0f}};
  Load(a, 3);
  // Switched on only after loading, so that the Reset comes from within a step.
  a.resetWhileStepping = true;
  EXPECT_THROW(PlayOut(a), std::logic_error);
  // The refused Reset must throw before it lets go of the level, because the step that called it
  // is still using it.
  EXPECT_NE(a.GetLevel(), nullptr);
  a.resetWhileStepping = false;
  a.Reset();  // outside the step it is fine
  EXPECT_EQ(a.GetLevel(), nullptr);
}

TEST_F(AutomatonPlay, MergingPicksInsideTheMergedQueue) {
  using V = VirezeType;
  UseLoadoutForEveryKind(OnePopShot(1000));
  Grubbett g;
  Load(g, 2);
  Level& level = *g.GetLevel();
  // Two equal virezes make a merge available, which the next line checks before the pick relies on
  // it.
  level.virezesToLaunch = {V::DartVireze, V::DartVireze, V::BombShooter};
  ASSERT_TRUE(level.MergeAvailaible());
  const std::int32_t index = Automaton::PickNextVireze(level, Automaton::MergeType::IfAvailable);
  EXPECT_GE(index, 0);
  // The pick may merge and so change the queue, which is why the index is compared with the size
  // after the call.
  EXPECT_LT(static_cast<std::size_t>(index), level.virezesToLaunch.size());
  EXPECT_NE(std::find(level.virezesToLaunch.begin(), level.virezesToLaunch.end(), V::MegaDartVireze),
            level.virezesToLaunch.end());
}

TEST_F(AutomatonPlay, SmartPickStaysInsideTheLaunchQueue) {
  using V = VirezeType;
  UseLoadoutForEveryKind(OnePopShot(1000));
  Grubbett g;
  Load(g, 2);
  Level& level = *g.GetLevel();
  // With three virezes in the launch queue, the valid indexes are 0 to 2, whatever is upcoming.
  level.virezesToLaunch = {V::DartVireze, V::BombShooter, V::IceVireze};
  level.upcomingVirezes = {V::IceVireze, V::BombShooter, V::DartVireze};
  const std::int32_t index = Automaton::PickNextVireze(level, Automaton::MergeType::Smart);
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 3);
  level.upcomingVirezes = {V::DartVireze};
  // With only DartVireze upcoming, the smart pick settles on index 1, BombShooter, while None
  // takes the front of the same queue.
  EXPECT_EQ(Automaton::PickNextVireze(level, Automaton::MergeType::Smart), 1);
  EXPECT_EQ(Automaton::PickNextVireze(level, Automaton::MergeType::None), 0);
}

}  // namespace
}  // namespace Quorbit::toolstest
