// The bonus round: the field of 600 cells, the countdown with its skip and pause, the automatic
// volleys and their timeline, the wrap-up, and handlers that skip or drop the level mid-step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/level/states/BonusRoundStates.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit::leveltest {
namespace {

using S = LevelStateType;
using V = VirezeType;

// Events land on whole steps of this length, which is why the timing checks allow a few steps of
// tolerance.
constexpr float kStep = 1.0f / 60.0f;

// Drives a level step by step and records its callbacks with the time at which they came, so tests
// can compare the gaps between events instead of inspecting the states.
class BonusRoundTest : public LevelFixture {
 protected:
  BonusRoundTest() {
    SetLoadouts(1, 0.0f, 0.0f);
    level.virezeRandomiser.Init(nullptr, &level.RNG(), {}, false);
    level.virezesToLaunch = {V::DartVireze, V::IceVireze, V::GlueGunner};
    level.gameOver = GameOverType::WON;
    level.SetMousePosition({0.0f, -800.0f});
    // States are noted by number, so the "enter 3" and "enter 9" lookups below depend on the
    // values of LevelStateType.
    level.EnterState.Add([this](S t) { Note("enter " + std::to_string(static_cast<int>(t))); });
    level.FiredVireze.Add([this] { Note("volley"); });
    level.HidePortrait.Add([this] { Note("hide"); });
    level.UpdatePortrait.Add([this] { Note("portrait"); });
    level.ShowBonusTime.Add([this] { Note("show"); });
    level.HideBonusTime.Add([this] { Note("hide time"); });
  }
  // Loadouts are static and would otherwise reach the next test.
  ~BonusRoundTest() override { LoadoutData::ResetForTests(); }

  // Projectiles with no behaviours: they fly off the board and expire there.
  static void SetLoadouts(std::int32_t shots, float shotDelay, float repeat, float speed = 3000.0f) {
    // Each type gets the same loadout, so the timeline doesn't depend on which type the randomiser
    // puts next.
    for (VirezeType type : VirezeTypeProperties::Types()) {
      auto l = std::make_shared<VirezeLoadout>();
      l->numberOfShots = shots;
      l->shotDelay = shotDelay;
      l->shotRepeatTime = repeat;
      l->arcCount = 1;
      l->shotSpeed = speed;
      auto p = std::make_shared<ProjectileLoadout>();
      p->pierce = 1;
      p->radius = 5.0f;
      l->projectile = p;
      LoadoutData::SetLoadout(type, l);
    }
  }

  void Note(const std::string& what) { trace.push_back({elapsed, what}); }
  void Step(float delta = kStep) {
    // Activity is sampled before and after the update, so "settled" is noted once per change from
    // active to idle and not on each idle step.
    const bool wasActive = level.AreVirezesActive();
    // Time advances first, so an event is stamped with the end of the step that raised it.
    elapsed += delta;
    level.UpdateState(delta);
    if (wasActive && !level.AreVirezesActive()) Note("settled");
  }
  // Steps until the state changes away from `state` or the step cap; the seconds it took.
  float RunWhile(S state, int maxSteps = 60 * 60) {
    const float start = elapsed;
    // The cap is 3600 steps, one minute of play. A state that never ends then fails the caller's
    // state check instead of hanging.
    for (int i = 0; i < maxSteps && level.CurrentStateType() == state; ++i) Step();
    return elapsed - start;
  }
  std::vector<float> TimesOf(const std::string& what) const {
    std::vector<float> times;
    for (const auto& [t, w] : trace)
      if (w == what) times.push_back(t);
    return times;
  }
  GoldenPombleTimeIntroState* Intro() { return dynamic_cast<GoldenPombleTimeIntroState*>(level.CurrentState()); }

  float elapsed = 0.0f;
  std::vector<std::pair<float, std::string>> trace;
};

TEST_F(BonusRoundTest, TheFieldReplacesTheBoardWithGoldenAndPombletoniumCells) {
  for (std::int32_t seed : {1, 7, 99, 2024}) {
    // Both the live pombles and those waiting to join are dropped, so that each seed starts from
    // the same board.
    level.rederer.clear();
    level.redererToAdd.clear();
    // The old board gives the entry something to replace; the obstacle must be gone before the
    // first step.
    AddPomble(PombleType::Red, {0.0f, 0.0f});
    AddObstacle(5, {100.0f, 100.0f});
    level.SetRNG(Random(seed));
    level.OnStateEntered(S::GoldenPombleTimeIntro);
    EXPECT_TRUE(level.obstacles.empty());
    RunWhile(S::GoldenPombleTimeIntro);
    level.ProcessEntities(kStep);  // the last row joins
    ASSERT_EQ(level.rederer.size(), 600u) << seed;

    std::vector<std::int32_t> golden;
    std::vector<std::int32_t> pombletonium;
    std::int32_t lastId = -1;
    for (std::int32_t i = 0; i < 600; ++i) {
      const Pomble& p = *level.rederer[static_cast<std::size_t>(i)];
      // 24 columns by 25 rows, 50 apart: cell 0 is at (-575, -775) and cell 599, column 23 of row
      // 24, at (575, 425).
      EXPECT_EQ(p.GetHomePosition().x, static_cast<float>(i % 24) * 50.0f - 575.0f);
      EXPECT_EQ(p.GetHomePosition().y, static_cast<float>(i / 24) * 50.0f - 775.0f);
      EXPECT_GT(p.ID(), lastId) << "ids from the level's counter";
      lastId = p.ID();
      if (p.type == PombleType::Golden) golden.push_back(i);
      if (p.type == PombleType::Pombletonium) pombletonium.push_back(i);
      if (p.type != PombleType::Golden && p.type != PombleType::Pombletonium) {
        EXPECT_EQ(p.type, PombleType::Blue);
      }
    }
    // The cells were collected in index order, so the list is sorted: one golden up to 95, three
    // from 95 to 502, one from 503 to 598. Cell 95 belongs to two ranges; these seeds are ones
    // that don't pick it twice.
    ASSERT_EQ(golden.size(), 5u) << seed;
    EXPECT_LE(golden[0], 95);
    for (int k = 1; k < 4; ++k) {
      EXPECT_GE(golden[static_cast<std::size_t>(k)], 95);
      EXPECT_LE(golden[static_cast<std::size_t>(k)], 502);
    }
    EXPECT_GE(golden[4], 503);
    EXPECT_LE(golden[4], 598);
    ASSERT_EQ(pombletonium.size(), 2u) << seed;
    EXPECT_LE(pombletonium[0], 95);
    EXPECT_GE(pombletonium[1], 287);
    EXPECT_LE(pombletonium[1], 598);
    level.OnStateEntered(S::None);
  }
}

TEST_F(BonusRoundTest, SharedCell95GivesAFieldOfFourGoldens) {
  // Cell 95 is in the top range and the middle one; find a seed that picks it twice.
  bool found = false;
  for (std::int32_t seed = 0; seed < 400000 && !found; ++seed) {
    // A state of its own is entered directly. The picks can be read right after Enter, so no rows
    // have to be laid while many seeds are tried.
    GoldenPombleTimeIntroState probe;
    probe.Init(&level);
    // The generator is replaced before Enter, so that the picks follow this seed.
    level.SetRNG(Random(seed));
    probe.Enter();
    if (probe.topGoldens[0] != 95 ||
        std::find(probe.middleGoldens.begin(), probe.middleGoldens.end(), 95) == probe.middleGoldens.end()) {
      continue;
    }
    found = true;
    std::int32_t goldens = 0;
    std::int32_t pombletoniums = 0;
    for (std::int32_t c = 0; c < 600; ++c) {
      goldens += probe.IsGolden(c) ? 1 : 0;
      pombletoniums += probe.IsPombletonium(c) ? 1 : 0;
      EXPECT_FALSE(probe.IsGolden(c) && probe.IsPombletonium(c)) << c;
    }
    // Five picks with one shared cell leave four distinct goldens.
    EXPECT_EQ(goldens, 4);
    EXPECT_EQ(pombletoniums, 2);
  }
  // Without this, a search that found no such seed would pass without checking anything.
  EXPECT_TRUE(found);
}

TEST_F(BonusRoundTest, RowsFollowEachOtherThenTheCountdownRunsFiveToZero) {
  std::vector<std::int32_t> seconds;
  level.SetBonusTime.Add([&](std::int32_t s) { seconds.push_back(s); });
  level.OnStateEntered(S::GoldenPombleTimeIntro);
  RunWhile(S::GoldenPombleTimeIntro);
  EXPECT_EQ(level.CurrentStateType(), S::ProcessGoldenPombleTime);

  const auto shown = TimesOf("show");
  ASSERT_EQ(shown.size(), 1u);
  // Row 0 after 0.05 s, each later row 0.06 s after the one before, in whole steps.
  EXPECT_NEAR(shown[0], 0.05f + 24 * 0.06f, 25 * kStep);
  // The same second may be reported several times in a row, so repeats are folded before the order
  // is compared.
  std::vector<std::int32_t> distinct;
  for (std::int32_t s : seconds)
    if (distinct.empty() || distinct.back() != s) distinct.push_back(s);
  EXPECT_EQ(distinct, (std::vector<std::int32_t>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(seconds.back(), 0);
  const auto hidden = TimesOf("hide time");
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_NEAR(hidden[0] - shown[0], 5.0f, 2 * kStep);
  EXPECT_EQ(TimesOf("enter 9").size(), 1u);
}

TEST_F(BonusRoundTest, SkipWhileTheFieldIsLaidEndsTheIntroWithTheRowsSoFar) {
  level.OnStateEntered(S::GoldenPombleTimeIntro);
  // Twenty steps are a third of a second: past the first row at 0.05 s and well short of the last
  // at about 1.5 s.
  for (int i = 0; i < 20; ++i) Step();
  // New pombles wait in redererToAdd before they join the board, so both lists are needed to count
  // what was laid.
  const std::size_t laid = level.rederer.size() + level.redererToAdd.size();
  EXPECT_GT(laid, 0u);
  EXPECT_LT(laid, 600u);
  EXPECT_EQ(laid % 24, 0u) << "whole rows";
  level.SkipBonusTimeDelay();
  EXPECT_EQ(level.CurrentStateType(), S::ProcessGoldenPombleTime);
  EXPECT_TRUE(TimesOf("show").empty());
  EXPECT_TRUE(TimesOf("hide time").empty()) << "the play screen hides the banner on its own skip";
  for (int i = 0; i < 10; ++i) Step();
  // The waiting pombles have joined by now, so the live list alone must equal the earlier sum:
  // none lost and none added.
  EXPECT_EQ(level.rederer.size(), laid) << "no more rows after the skip";
}

TEST_F(BonusRoundTest, SkipAndPauseOutsideTheIntroDoNothing) {
  for (S state : {S::WaitForShot, S::ProcessGoldenPombleTime, S::None}) {
    level.OnStateEntered(state);
    level.PauseBonusTimeDelay();
    level.SkipBonusTimeDelay();
    EXPECT_EQ(level.CurrentStateType(), state);
  }
}

TEST_F(BonusRoundTest, PauseThenThreeMoreShotsThenSkip) {
  level.numberOfAttempts = level.attemptsMade;  // every regular attempt was used
  std::vector<std::int32_t> seconds;
  level.SetBonusTime.Add([&](std::int32_t s) { seconds.push_back(s); });
  level.OnStateEntered(S::GoldenPombleTimeIntro);
  // Two seconds cover the 1.5 s of laying rows and a little of the five-second countdown.
  for (int i = 0; i < 120; ++i) Step();  // the field is laid, the countdown has started
  ASSERT_FALSE(seconds.empty());
  level.PauseBonusTimeDelay();
  const std::size_t before = seconds.size();
  // Ten seconds is twice the whole countdown, so a pause that merely slowed it would show.
  for (int i = 0; i < 60 * 10; ++i) Step();
  EXPECT_EQ(seconds.size(), before) << "the countdown stays stopped";
  EXPECT_EQ(level.CurrentStateType(), S::GoldenPombleTimeIntro);

  // With the regular attempts used up, these three are what the automatic volleys can spend.
  level.AddExtraAttempts(3);
  EXPECT_EQ(level.GetRemainingAttempts(), 3);
  const float skippedAt = elapsed;
  level.SkipBonusTimeDelay();
  EXPECT_EQ(level.CurrentStateType(), S::ProcessGoldenPombleTime);
  RunWhile(S::ProcessGoldenPombleTime);
  EXPECT_EQ(level.CurrentStateType(), S::GameWon);
  const auto volleys = TimesOf("volley");
  ASSERT_EQ(volleys.size(), 3u);
  // The wait before the first volley starts at the skip; the time spent paused doesn't count
  // towards it.
  EXPECT_NEAR(volleys[0] - skippedAt, 1.0f, 1.5f * kStep);
  EXPECT_EQ(level.GetRemainingAttempts(), 0);
}

TEST_F(BonusRoundTest, VolleyTimelineAndTheShortWrapUp) {
  // Two shots 0.2 s in and 0.1 s apart: the volley lasts 0.5 s, so the portrait goes 0.75 s
  // after it was queued.
  // Slow enough that the last volley is still in flight when its portrait goes.
  SetLoadouts(2, 0.2f, 0.1f, 1000.0f);
  AddPomble(PombleType::Red, {500.0f, -300.0f});  // out of the line of fire: the field is never cleared
  level.numberOfAttempts = level.attemptsMade + 2;
  level.OnStateEntered(S::ProcessGoldenPombleTime);
  const float start = elapsed;
  RunWhile(S::ProcessGoldenPombleTime);
  EXPECT_EQ(level.CurrentStateType(), S::GameWon);

  const auto volleys = TimesOf("volley");
  const auto hides = TimesOf("hide");
  const auto portraits = TimesOf("portrait");
  ASSERT_EQ(volleys.size(), 2u);
  ASSERT_EQ(hides.size(), 2u);
  ASSERT_EQ(portraits.size(), 1u);
  const float tol = 1.5f * kStep;
  // From the start, the first volley comes at 1 s, its portrait hides at 1.75 s, the next portrait
  // shows at 2.25 s, the second volley follows at 2.75 s and the last hide at 3.5 s. No portrait
  // follows the last volley, so one update is expected for two volleys.
  EXPECT_NEAR(volleys[0] - start, 1.0f, tol);
  EXPECT_NEAR(hides[0] - volleys[0], 0.75f, tol);
  EXPECT_NEAR(portraits[0] - hides[0], 0.5f, tol);
  EXPECT_NEAR(volleys[1] - portraits[0], 0.5f, tol);
  EXPECT_NEAR(hides[1] - volleys[1], 0.75f, tol);
  // Once the shots are used up and everything has settled: half a second more.
  const auto settled = TimesOf("settled");
  ASSERT_FALSE(settled.empty());
  // The slow shots outlast the hide, so the wrap-up has to wait for the projectiles and not for
  // the portrait.
  EXPECT_GT(settled.back(), hides[1]);
  EXPECT_NEAR(TimesOf("enter 3").at(0) - settled.back(), 0.5f, 2 * tol);
  EXPECT_EQ(level.GetRemainingAttempts(), 0);
  EXPECT_EQ(level.attemptsMade, level.numberOfAttempts);
}

TEST_F(BonusRoundTest, WrapUpWithoutAttempts) {
  struct Case {
    const char* name;
    bool pombleLeft;
    float wrapUp;
  };
  // With nothing to fire, the state goes straight to its wrap-up: 0.5 s while pombles are left,
  // 2.5 s once the field is clear.
  for (const Case& c : {Case{"field left", true, 0.5f}, Case{"field cleared", false, 2.5f}}) {
    level.rederer.clear();
    if (c.pombleLeft) AddPomble(PombleType::Red, {500.0f, -300.0f});
    level.numberOfAttempts = level.attemptsMade;
    // The trace is emptied so that the volley check sees this case alone.
    trace.clear();
    level.OnStateEntered(S::ProcessGoldenPombleTime);
    const float took = RunWhile(S::ProcessGoldenPombleTime);
    EXPECT_EQ(level.CurrentStateType(), S::GameWon) << c.name;
    EXPECT_TRUE(TimesOf("volley").empty()) << c.name;
    // The first step finds nothing to wait for; the wrap-up follows.
    EXPECT_NEAR(took, c.wrapUp + kStep, 2.5f * kStep) << c.name;
  }
}

TEST_F(BonusRoundTest, AFieldClearedWhileAttemptsRemainEndsAfterTheLongWrapUp) {
  level.numberOfAttempts = level.attemptsMade + 5;
  level.OnStateEntered(S::ProcessGoldenPombleTime);  // no pombles at all
  RunWhile(S::ProcessGoldenPombleTime);
  EXPECT_EQ(level.CurrentStateType(), S::GameWon);
  // One volley still goes out over an empty field, because the clearing takes effect after that
  // volley's portrait is hidden. It spends one of five attempts and leaves four.
  ASSERT_EQ(TimesOf("volley").size(), 1u);
  const float hide = TimesOf("hide").at(0);
  EXPECT_NEAR(elapsed - hide, 2.5f, 2 * kStep);
  EXPECT_EQ(level.GetRemainingAttempts(), 4) << "the rest are not fired";
}

TEST_F(BonusRoundTest, BonusVolleysFireAtTheLastAimPoint) {
  level.SetMousePosition({300.0f, -400.0f});
  level.numberOfAttempts = level.attemptsMade + 1;
  AddPomble(PombleType::Red, {-500.0f, -300.0f});
  level.OnStateEntered(S::ProcessGoldenPombleTime);
  std::vector<engine::Vector2> velocities;
  // The first volley comes after about a second, so 120 steps leave a margin; the loop stops once
  // a projectile exists.
  for (int i = 0; i < 120 && velocities.empty(); ++i) {
    Step();
    for (const auto& p : level.projectiles) velocities.push_back(p->Velocity());
  }
  ASSERT_FALSE(velocities.empty());
  // Shots leave from (0, 800). Both vectors are normalised, so the direction is compared and the
  // speed is not.
  const engine::Vector2 aim = (engine::Vector2(300.0f, -400.0f) - engine::Vector2(0.0f, 800.0f)).normalized();
  const engine::Vector2 v = velocities[0].normalized();
  EXPECT_NEAR(v.x, aim.x, 1e-4f);
  EXPECT_NEAR(v.y, aim.y, 1e-4f);
}

TEST_F(BonusRoundTest, AFieldPoppedCompletelyPaysThePurseThreeTimes) {
  PlayerProfileData profile;
  level.playerData = &profile;
  level.numberOfAttempts = level.attemptsMade + 2;
  std::vector<float> completion;
  level.SetGoldenRedererCompletion.Add([&](float share) { completion.push_back(share); });
  level.OnStateEntered(S::GoldenPombleTimeIntro);
  RunWhile(S::GoldenPombleTimeIntro);
  ASSERT_EQ(level.CurrentStateType(), S::ProcessGoldenPombleTime);
  level.ProcessEntities(kStep);  // the last row joins
  ASSERT_EQ(level.rederer.size(), 600u);

  std::int32_t goldens = 0;
  std::int32_t pombletoniums = 0;
  // A cell is counted by its type first and then damaged until it is inactive, as one call need
  // not finish it.
  for (const auto& p : level.rederer) {
    goldens += p->type == PombleType::Golden ? 1 : 0;
    pombletoniums += p->type == PombleType::Pombletonium ? 1 : 0;
    while (p->active) p->Damage(100, true, true, true, "test", ObjectTemplate{});
  }
  ASSERT_FALSE(completion.empty());
  EXPECT_FLOAT_EQ(completion.back(), 1.0f);
  // A golden pays 1 and a pombletonium 3. With five goldens and two pombletoniums the purse holds
  // 5 and 6, and the multiplier of 3 turns that into 15 and 18.
  EXPECT_EQ(level.GoldenTimeVirezeMoney(), goldens);
  EXPECT_EQ(level.GoldenTimePombletonium(), 3 * pombletoniums);

  // The balance is read after the popping, so the difference below is what the end of the round
  // pays.
  const std::int32_t money = profile.virezeMoney;
  RunWhile(S::ProcessGoldenPombleTime);
  EXPECT_EQ(level.CurrentStateType(), S::GameWon);
  // The field is gone before the first volley's portrait is hidden: the long wrap-up, and the
  // second attempt is never fired.
  EXPECT_EQ(TimesOf("volley").size(), 1u);
  EXPECT_EQ(level.GoldenTimeMultiplier(), 3);
  EXPECT_EQ(profile.virezeMoney, money + 3 * goldens);
  EXPECT_EQ(profile.pombletoniumCanisters[0], 3 * 3 * pombletoniums);
}

TEST_F(BonusRoundTest, AHandlerThatSkipsDuringTheCountdownFinishesTheIntroOnce) {
  // The skip is called from inside the intro's own update. What remains of that step must notice
  // that the state has changed and not finish the intro a second time.
  level.SetBonusTime.Add([this](std::int32_t s) {
    if (s <= 3) level.SkipBonusTimeDelay();
  });
  level.OnStateEntered(S::GoldenPombleTimeIntro);
  // Six seconds run past the point where the countdown would have ended by itself, so a second
  // finish would show up in the trace.
  for (int i = 0; i < 60 * 6; ++i) Step();
  EXPECT_EQ(TimesOf("enter 9").size(), 1u);
  EXPECT_TRUE(TimesOf("enter 3").empty()) << "the volleys were not skipped";
  EXPECT_TRUE(TimesOf("hide time").empty());
}

TEST_F(BonusRoundTest, HandlersMayDropTheLevelMidStep) {
  struct Case {
    const char* name;
    S state;
    // Hooks the drop callback onto one event of the level, so each case destroys it at a different
    // point of a step.
    std::function<void(Level&, std::function<void()>)> arm;
  };
  const std::vector<Case> cases{
      {"show", S::GoldenPombleTimeIntro, [](Level& l, std::function<void()> drop) { l.ShowBonusTime.Add(drop); }},
      {"countdown", S::GoldenPombleTimeIntro,
       [](Level& l, std::function<void()> drop) { l.SetBonusTime.Add([drop](std::int32_t) { drop(); }); }},
      {"volley", S::ProcessGoldenPombleTime, [](Level& l, std::function<void()> drop) { l.FiredVireze.Add(drop); }},
      {"attempt count", S::ProcessGoldenPombleTime,
       [](Level& l, std::function<void()> drop) { l.UpdateAttemptCount.Add(drop); }},
      {"portrait hidden", S::ProcessGoldenPombleTime,
       [](Level& l, std::function<void()> drop) { l.HidePortrait.Add(drop); }},
  };
  for (const Case& c : cases) {
    // The level is separate from the fixture's, because the handler destroys it.
    auto owned = std::make_unique<Level>(nullptr, levelDataShared, 10, false);
    owned->SetDisplayFactory(factory);
    owned->virezeRandomiser.Init(nullptr, &owned->RNG(), {}, false);
    owned->virezesToLaunch = {V::DartVireze, V::IceVireze, V::GlueGunner};
    owned->numberOfAttempts = 3;
    // The level goes away while its UpdateState is still running. After raising an event the state
    // code must therefore not touch the level or itself without first checking that they still
    // exist.
    c.arm(*owned, [&owned] { owned.reset(); });
    owned->OnStateEntered(c.state);
    // The loop tests the pointer before each step, since the level may be gone after the one
    // before.
    for (int i = 0; i < 60 * 10 && owned; ++i) owned->UpdateState(kStep);
    // A null pointer also proves that the event was raised within ten seconds; a handler that
    // never ran would leave the level alive.
    EXPECT_EQ(owned, nullptr) << c.name;
  }
}

}  // namespace
}  // namespace Quorbit::leveltest
