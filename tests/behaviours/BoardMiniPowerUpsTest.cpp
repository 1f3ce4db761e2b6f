// Board-state powerups (camouflage, regrowth and fortification stripping, the shooter upgrade)
// and the fans of the five mini powerups.
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/PowerUpFixture.h"
#include "engine/scene/GameObject.h"
#include "src/behaviours/powerups/BoardPowerUps.h"
#include "src/behaviours/powerups/MiniPowerUps.h"
#include "src/behaviours/powerups/PowerUpSupport.h"
#include "src/level/VirezeTypeProperties.h"

namespace Quorbit::behaviourtest {
namespace {

using P = PowerUpType;
using T = PombleType;

// Fixture for powerups that change the board. Add puts a pomble with chosen properties on it, and
// effect is a usable template for tests that count effects. Tests call RebuildGrid after adding
// pombles and before activating, so that area searches see them.
class BoardMiniPowerUps : public PowerUpFixture {
 protected:
  Pomble& Add(T type, engine::Vector2 at, bool camo = false, bool regrow = false, bool fortified = false) {
    leveltest::PombleSetup setup;
    setup.type = type;
    setup.position = at;
    setup.camo = camo;
    setup.regrow = regrow;
    setup.fortified = fortified;
    // The qualified name makes lookup start in LevelFixture, not in a nearer base class.
    return leveltest::LevelFixture::AddPomble(setup);
  }
  // Must stay declared before effect, whose initializer takes this object's pointer. Members are
  // built in declaration order and destroyed in reverse, so the object also outlives the template
  // that refers to it.
  std::unique_ptr<engine::GameObject> effectObject = engine::GameObject::CreateDetached("Effect");
  ObjectTemplate effect{effectObject.get()};
};

TEST_F(BoardMiniPowerUps, RadarWithoutARangeUncoversTheWholeBoardAndStaysOneStep) {
  Pomble& far = Add(T::Red, {580.0f, -700.0f}, true);
  Pomble& near = Add(T::Blue, {0.0f, 10.0f}, true);
  RebuildGrid();
  // The activation point is far from both pombles, and the test sets no range, so uncovering them
  // cannot be owed to their being near.
  ASSERT_NE(Activate<Radar>(P::Radar, {-500.0f, 700.0f}), nullptr);
  EXPECT_FALSE(far.camo);
  EXPECT_FALSE(near.camo);
  EXPECT_EQ(RunOut(0.1f), 2);  // expires in its first step, removed in the next
}

TEST_F(BoardMiniPowerUps, HeartStopperStopsRegrowthOnlyWhereItsCircleTouches) {
  struct Case {
    float gap;  // distance beyond the touching distance
    bool stopped;
  };
  // One case on each side of the edge, 10 units inside and 10 outside, shows that the pomble's own
  // radius counts towards the reach.
  for (const Case c : {Case{-10.0f, true}, Case{10.0f, false}}) {
    SCOPED_TRACE(c.gap);
    level.rederer.clear();
    Pomble& p = Add(T::Red, {0.0f, 0.0f}, false, true);
    RebuildGrid();
    // The pomble stands at the origin, so the x of the activation is the distance between the
    // centres. With a gap of -10 the circle of 200 and the pomble overlap by 10 units; with 10
    // they stay apart.
    const float touching = 200.0f + p.Radius();
    Activate<HeartStopper>(P::HeartStopper, {touching + c.gap, 0.0f});  // all its work is done here
    EXPECT_EQ(p.regrow, !c.stopped);
    Handler().Process(0.1f);
    EXPECT_TRUE(Handler().ActivePowerUps().empty());
  }
}

// The three pombles near the origin are 50, 50 and 100 units away, inside the range of 200, while
// the last one at 600 is the control that keeps its fortification.
TEST_F(BoardMiniPowerUps, PerishingPotionsStripsFortificationAndHurtsHardAndDozeClassPombles) {
  Pomble& lead = Add(T::Lead, {-50.0f, 0.0f}, false, false, true);
  Pomble& doze = Add(T::Doze, {50.0f, 0.0f}, false, false, true);
  Pomble& red = Add(T::Red, {0.0f, 100.0f}, false, false, true);
  Pomble& away = Add(T::Lead, {0.0f, -600.0f}, false, false, true);
  RebuildGrid();
  PerishingPotions potions;  // no type builds it; it works once built
  potions.range = 200.0f;
  // The 4 given here comes back as the suffix of the damage source checked at the end.
  potions.Init(&Handler(), 4);
  potions.Activate({0.0f, 0.0f});
  EXPECT_FALSE(lead.fortified);
  EXPECT_FALSE(doze.fortified);
  EXPECT_FALSE(red.fortified);
  EXPECT_TRUE(away.fortified);
  EXPECT_NE(lead.currentPombleType, T::Lead);
  // Red was within range and lost its fortification, yet keeps its type: stripping applies to it,
  // the extra damage does not.
  EXPECT_EQ(red.currentPombleType, T::Red);
  EXPECT_EQ(level.GetScoreHandler().GetAllDamageFromValues(), "PerishingPotion_Powerup_AOE_4");
}

TEST_F(BoardMiniPowerUps, InstaMegasUpgradesTheWholeQueueAndShowsItsEffectEvenWhenItIsEmpty) {
  Asset(P::InstaMegas).effect = effect;
  // Nothing has been put in the queue yet, so this activation has no vireze to upgrade and still
  // has to show one effect.
  Activate<InstaMegas>(P::InstaMegas);
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 1u);
  level.GetVirezesToLaunch() = {VirezeType::DartVireze, VirezeType::BombShooter};
  Activate<InstaMegas>(P::InstaMegas);
  for (VirezeType v : level.GetVirezesToLaunch()) EXPECT_TRUE(VirezeTypeProperties::IsMega(v));
  // The log is not cleared in between, so 2 means one effect per activation.
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 2u);
}

TEST_F(BoardMiniPowerUps, CrateShowsItsEffectAtTheCentreAndAlchemyDoesNothing) {
  SupplyCrate crate;
  crate.effect = effect;
  crate.Init(&Handler(), 0);
  crate.Activate({300.0f, 300.0f});
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 1u);
  Alchemy alchemy;
  alchemy.effect = effect;
  alchemy.Init(&Handler(), 0);
  alchemy.Activate({0.0f, 0.0f});
  // Alchemy was given an effect too, so a count still at 1 shows that its activation leaves the
  // effect unused.
  EXPECT_EQ(FactoryLog().Count("CreateEffect"), 1u);
  Handler().Process(0.1f);  // both were expired; neither was ever queued
  EXPECT_FALSE(Handler().ArePowerupsActive());
}

TEST_F(BoardMiniPowerUps, MiniPowerupsFireTheirFansAndOnlyTheLinesShowTheEffect) {
  struct Case {
    P type;
    // Expected angles in firing order, since shot i is compared with entry i. Eight shots lie 45
    // degrees apart and five lie 72 apart, both starting at -180.
    std::vector<float> degrees;
    bool effect;
  };
  const Case cases[] = {
      {P::TackBlast, {-180, -135, -90, -45, 0, 45, 90, 135}, false},
      {P::BombExplosion, {0}, false},
      {P::ArcaneBlasts, {-180, -108, -36, 36, 108}, false},
      {P::VerticalLine, {0, 180}, true},
      {P::HorizontalLine, {-90, 90}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The shots of the previous case have to go, as the checks below count from index 0.
    Shots().clear();
    Handler().StartShot();
    Asset(c.type).effect = effect;
    // The factory log runs on through all five cases, so each case measures the difference from
    // here.
    const std::size_t effectsBefore = FactoryLog().Count("CreateEffect");
    Activate<SpawnPowerUpProjectile>(c.type, {30.0f, -60.0f});
    // Fatal on a wrong count, because the loop and the name checks below index into the list.
    ASSERT_EQ(Shots().size(), c.degrees.size());
    for (std::size_t i = 0; i < c.degrees.size(); ++i) {
      ExpectDirection(Shots()[i].direction, PowerUpSupport::Rot(c.degrees[i]));
      EXPECT_EQ(Shots()[i].position, engine::Vector2(30.0f, -60.0f));
    }
    EXPECT_EQ(FactoryLog().Count("CreateEffect") - effectsBefore, c.effect ? 1u : 0u);
    // The suffix is 0 in each case although one handler serves all five, so the number does not
    // grow from one case to the next.
    EXPECT_EQ(NameOf(Shots()[0], contact->from), "Shot_MiniPowerup_Contact_0");
    EXPECT_EQ(NameOf(Shots()[0], aoeOnExpire->from), "Shot_MiniPowerup_AOE_0");
    EXPECT_EQ(NameOf(Shots()[0], aoe->from), "aoe");  // a model the mini powerups do not name
    Handler().Process(0.1f);
    Handler().Process(0.1f);
    EXPECT_FALSE(Handler().ArePowerupsActive());
  }
}

}  // namespace
}  // namespace Quorbit::behaviourtest
