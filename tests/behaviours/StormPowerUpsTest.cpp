// Storm powerups: the sweeping lines, the lightning chains and the two spinning volleys.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "behaviours/PowerUpFixture.h"
#include "src/behaviours/powerups/StormPowerUps.h"
#include "src/behaviours/powerups/PowerUpSupport.h"

namespace Quorbit::behaviourtest {
namespace {

using P = PowerUpType;
using T = PombleType;
constexpr float kStep = 1.0f / 60.0f;

using StormPowerUps = PowerUpFixture;

TEST_F(StormPowerUps, SweepLinesHitEachEntityBetweenTheWallsOnceWithItsBonus) {
  struct Case {
    float x;
    T type;
    int hits;
    std::int32_t amount;
  };
  const Case cases[] = {
      {-600.0f, T::Red, 0, 0},      {600.0f, T::Red, 0, 0},        // the bands are open at the walls
      {-599.0f, T::Red, 1, 8},      {599.0f, T::Ceramic, 1, 10},   {0.0f, T::Doze, 1, 15},
      {-300.0f, T::Vez, 1, 15},     {300.0f, T::Vuvi, 1, 15},      {150.0f, T::Purple, 1, 8},
  };
  std::vector<Dummy*> dummies;
  for (const Case& c : cases) dummies.push_back(&AddDummy({c.x, 0.0f}, c.type));
  dummies.back()->hidden = true;  // the sweep sees camouflage
  BuildGrid();
  Activate<DodezIdodidStorm>(P::DodezIdodidStorm);
  int steps = 0;
  int centreHitAt = -1;
  while (Handler().ArePowerupsActive()) {
    Handler().Process(kStep);
    ++steps;
    if (centreHitAt < 0 && !dummies[4]->calls.empty()) centreHitAt = steps;
  }
  for (std::size_t i = 0; i < dummies.size(); ++i) {
    SCOPED_TRACE(cases[i].x);
    ASSERT_EQ(static_cast<int>(dummies[i]->calls.size()), cases[i].hits);
    if (cases[i].hits == 0) continue;
    EXPECT_EQ(dummies[i]->calls[0].amount, cases[i].amount);
    EXPECT_EQ(dummies[i]->calls[0].from, "DodezIdodidStorm_Powerup_Contact_0");
  }
  // 2000 units per second from 600 to the middle: the centre falls in the last step, which is
  // the step that expires it (one more step removes it).
  EXPECT_EQ(centreHitAt, steps - 1);
  EXPECT_EQ(steps, 19);
}

TEST_F(StormPowerUps, SweepWaitsForTheAssetDelay) {
  Dummy& near = AddDummy({-590.0f, 0.0f});
  BuildGrid();
  Asset(P::DodezIdodidStorm, 1.0f);
  Activate<DodezIdodidStorm>(P::DodezIdodidStorm);
  for (int i = 0; i < 59; ++i) Handler().Process(kStep);
  EXPECT_TRUE(near.calls.empty());
  for (int i = 0; i < 3; ++i) Handler().Process(kStep);
  EXPECT_EQ(near.calls.size(), 1u);
}

TEST_F(StormPowerUps, LightningStrikesTwoTargetsOnceEachAndTheSpareChainStops) {
  Dummy& a = AddDummy({-200.0f, 100.0f});
  Dummy& b = AddDummy({200.0f, -100.0f});
  Dummy& hidden = AddDummy({0.0f, 300.0f});
  hidden.hidden = true;
  Dummy& purple = AddDummy({0.0f, -300.0f}, T::Purple);
  purple.targetable = false;
  BuildGrid();
  auto* storm = Activate<LightningStorm>(P::LightningStorm, {0.0f, 0.0f});
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->validTargets, (std::vector<bool>{true, true, false}));
  ASSERT_EQ(a.calls.size(), 1u);
  ASSERT_EQ(b.calls.size(), 1u);
  EXPECT_EQ(a.calls[0].amount, 5);
  EXPECT_EQ(a.calls[0].from, "LightningStorm_Powerup_Contact_0");
  EXPECT_TRUE(hidden.calls.empty());
  Handler().Process(0.05f);  // the first leap finds nothing new
  EXPECT_EQ(storm->validTargets, (std::vector<bool>{false, false, false}));
  // Thirty leaps: the activation, then one per 0.05 s of gathered time.
  const int steps = RunOut(0.05f);
  EXPECT_EQ(steps, 29);  // 28 more leaps, then the step that removes it
  EXPECT_EQ(a.calls.size(), 1u);
  EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(StormPowerUps, LightningPassesOverImmuneTargetsWithoutHurtingThem) {
  Dummy& purple = AddDummy({0.0f, 0.0f}, T::Purple);  // purple shrugs off magic
  BuildGrid();
  Activate<LightningStorm>(P::LightningStorm);
  EXPECT_TRUE(purple.calls.empty());
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 1u);  // struck all the same
}

TEST_F(StormPowerUps, MaelstromThrowsTurningCrossesAboutEveryThirdStep) {
  auto* storm = Activate<Maelstrom>(P::Maelstrom, {50.0f, -40.0f});
  ASSERT_NE(storm, nullptr);
  std::vector<int> volleyAt;
  int step = 0;
  while (Handler().ArePowerupsActive()) {
    const std::size_t before = Shots().size();
    Handler().Process(kStep);
    ++step;
    const std::size_t fired = Shots().size() - before;
    if (fired > 0) {
      EXPECT_EQ(fired, 4u);
      volleyAt.push_back(step);
    }
  }
  ASSERT_FALSE(volleyAt.empty());
  EXPECT_EQ(volleyAt.front(), 2);  // the timer starts full but must be passed
  // Three steps of 1/60 s make the 0.05 s interval; rounding moves a volley by a step at times
  // but never lets one be skipped or doubled.
  for (std::size_t i = 1; i < volleyAt.size(); ++i) {
    const int gap = volleyAt[i] - volleyAt[i - 1];
    EXPECT_TRUE(gap >= 2 && gap <= 4) << gap;
  }
  EXPECT_GE(volleyAt.size(), 58u);
  EXPECT_LE(volleyAt.size(), 61u);
  // The first cross: the angle had turned by one step's 1.5 degrees.
  for (int k = 0; k < 4; ++k) {
    ExpectDirection(Shots()[static_cast<std::size_t>(k)].direction, PowerUpSupport::Rot(1.5f + 90.0f * k));
    EXPECT_EQ(Shots()[static_cast<std::size_t>(k)].position, engine::Vector2(50.0f, -40.0f));
  }
  EXPECT_EQ(NameOf(Shots()[0], contact->from), "Maelstrom_Powerup_Contact_0");
  EXPECT_EQ(contact->from, "contact");  // the shared loadout is left as it was
}

TEST_F(StormPowerUps, SpikeBallVolleysLeaveOnWobblingDiagonalsEveryHalfSecond) {
  Activate<SpikeBallStorm>(P::SpikeBallStorm);
  std::vector<int> volleyAt;
  for (int step = 1; Handler().ArePowerupsActive(); ++step) {
    const std::size_t before = Shots().size();
    Handler().Process(0.1f);
    if (Shots().size() > before) volleyAt.push_back(step);
  }
  EXPECT_EQ(volleyAt, (std::vector<int>{2, 7, 12, 17}));
  // Phase 0.1 * 5 = 0.5 at the first volley: PingPong 0.5, so 5 degrees short of each diagonal.
  for (int k = 0; k < 4; ++k) {
    ExpectDirection(Shots()[static_cast<std::size_t>(k)].direction, PowerUpSupport::Rot(-5.0f + 45.0f + 90.0f * k));
  }
  EXPECT_EQ(NameOf(Shots()[0], contact->from), "SpikeBallStorm_Powerup_Contact_0");
}

}  // namespace
}  // namespace Quorbit::behaviourtest
