// Hit filters through real projectiles over target dummies: the cones, the delays between hits,
// the ignored repeat contacts, immune kinds refused before they are announced, and filters after
// a refusing one left unasked.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "level/ScriptedBehaviour.h"
#include "src/behaviours/filters/HitFilters.h"
#include "src/foundation/Mathb.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

Vector2 Degrees(float deg, float length = 1.0f) {
  const float r = deg * 3.1415927f / 180.0f;
  return {std::cos(r) * length, std::sin(r) * length};
}

class HitFiltersTest : public BehaviourFixture {
 protected:
  HitFiltersTest() { leveltest::HookLog().clear(); }

  // Drops every projectile, then the dummies: a live shot may still hold one of them.
  void ClearBoard() {
    level.projectilesToExpire.clear();
    level.newProjectiles.clear();
    level.projectiles.clear();
    dummies.clear();
  }

  static std::shared_ptr<leveltest::ScriptedModel> Listener() {
    auto m = std::make_shared<leveltest::ScriptedModel>();
    m->tag = "L";
    return m;
  }
  // The listener's hits as "<id> hit" or "<id> move".
  static std::vector<std::string> Hits() {
    std::vector<std::string> out;
    for (const auto& line : leveltest::HookLog()) {
      if (line.rfind("L:OnHitEntity ", 0) == 0) out.push_back(line.substr(14));
    }
    leveltest::HookLog().clear();
    return out;
  }
  static std::string Hit(const LevelEntity& e) { return std::to_string(e.ID()) + " hit"; }
  static std::string Move(const LevelEntity& e) { return std::to_string(e.ID()) + " move"; }
  // A projectile that looks for hits but does not move, so a test places it.
  Projectile& Resting(const std::shared_ptr<ProjectileLoadout>& l, Vector2 at, Vector2 velocity = {0.0f, 0.0f}) {
    l->moves = false;
    return Launch(l, at, velocity, {0.0f, 0.0f}, 0, true);
  }
};

TEST_F(HitFiltersTest, ConeAheadOfTheFlightLetsOnlyEntitiesWithinHalfItsAngle) {
  struct Case {
    float angle;
    float velocityDegrees;
    float entityDegrees;
    bool hit;
  };
  const Case cases[] = {
      {90.0f, 0.0f, 45.0f, true},    {90.0f, 0.0f, 46.0f, false},   {90.0f, 0.0f, -45.0f, true},
      // 350 and 10 degrees are 20 apart, whichever side of 0/360 each lies on.
      {90.0f, 0.0f, -46.0f, false},  {41.0f, 350.0f, 10.0f, true},  {39.0f, 350.0f, 10.0f, false},
      {41.0f, 10.0f, 350.0f, true},  {90.0f, 0.0f, 180.0f, false},  {360.0f, 0.0f, 180.0f, true},
  };
  for (const Case& c : cases) {
    ClearBoard();
    Dummy& d = AddDummy(Degrees(c.entityDegrees, 12.0f));
    BuildGrid();
    auto m = std::make_shared<FilterRedererWithinAngleModel>();
    m->angle = c.angle;
    Projectile& p = Resting(Loadout(m, Listener()), {0.0f, 0.0f}, Degrees(c.velocityDegrees, 100.0f));
    // The cone answers for the entity wherever it lies; MovingAway does not apply to a resting shot.
    EXPECT_EQ(p.behaviours[0]->CanHitEntity(&d), c.hit) << c.angle << " " << c.velocityDegrees << " " << c.entityDegrees;
  }
}

TEST(HitFilterConeTest, AnswersAsTheMeasuredAnglesAroundTheEdge) {
  // The measured answer: the two directions' angles in degrees, the smaller difference.
  const auto measured = [](Vector2 reference, Vector2 velocity, float angle) {
    float d = std::fabs(Mathb::Vector2ToDegrees(reference) - Mathb::Vector2ToDegrees(velocity));
    if (d > 180.0f) d = 360.0f - d;
    return d <= angle * 0.5f;
  };
  std::mt19937 rng(5u);
  std::uniform_real_distribution<float> heading(0.0f, 360.0f), length(0.01f, 900.0f), near(-1.5f, 1.5f);
  int checked = 0;
  for (float angle : {0.0f, 1.0f, 2.5f, 30.0f, 90.0f, 179.0f, 180.0f, 181.0f, 270.0f, 357.5f, 360.0f, 400.0f}) {
    for (int i = 0; i < 4000; ++i) {
      const float v = heading(rng);
      // Half of the references within a degree and a half of the cone's edge, either side.
      const float offset = i % 2 == 0 ? heading(rng) : angle * 0.5f + near(rng);
      const Vector2 velocity = Degrees(v, length(rng));
      for (float side : {1.0f, -1.0f}) {
        const Vector2 reference = Degrees(v + side * offset, length(rng));
        ASSERT_EQ(WithinCone(reference, velocity, angle), measured(reference, velocity, angle))
            << "angle " << angle << " velocity " << v << " offset " << side * offset;
        ++checked;
      }
    }
  }
  for (float angle : {90.0f, 180.0f}) {
    EXPECT_EQ(WithinCone({0.0f, 0.0f}, {1.0f, 0.0f}, angle), measured({0.0f, 0.0f}, {1.0f, 0.0f}, angle));
    EXPECT_EQ(WithinCone({1.0f, 0.0f}, {0.0f, 0.0f}, angle), measured({1.0f, 0.0f}, {0.0f, 0.0f}, angle));
    EXPECT_EQ(WithinCone({0.0f, 1.0f}, {1.0f, 0.0f}, angle), measured({0.0f, 1.0f}, {1.0f, 0.0f}, angle));
  }
  EXPECT_EQ(checked, 12 * 4000 * 2);
}

TEST_F(HitFiltersTest, FacingConeMakesHitsMovementOnlyAwayFromStraightDown) {
  struct Case {
    Vector2 velocity;
    bool damaging;
  };
  const Case cases[] = {
      {Degrees(270.0f - 20.0f, 100.0f), true},
      {Degrees(270.0f + 20.0f, 100.0f), true},
      {{1.0f, -1.0f}, false},
      {{0.0f, 1.0f}, false},
      {{-1.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    Dummy& d = AddDummy({0.0f, 0.0f});
    auto m = std::make_shared<FilterRedererWithinFacingAngleModel>();
    m->angle = 60.0f;
    Projectile& p = Launch(Loadout(m, Listener()), {0.0f, 0.0f}, c.velocity);
    const std::int32_t pierce = p.currentPierce;
    p.HitEntity(&d);
    EXPECT_EQ(Hits(), std::vector<std::string>{c.damaging ? Hit(d) : Move(d)}) << c.velocity.x << "," << c.velocity.y;
    EXPECT_EQ(p.currentPierce, c.damaging ? pierce - 1 : pierce);
  }
}

TEST_F(HitFiltersTest, DelayBetweenHitsWithHitMultipleAtOnce) {
  struct Case {
    bool hitMultipleAtOnce;
    std::size_t hitsInFirstStep;
  };
  const Case cases[] = {{true, 2}, {false, 1}};
  for (const Case& c : cases) {
    ClearBoard();
    Dummy& a = AddDummy({0.0f, 0.0f});
    Dummy& b = AddDummy({2.0f, 0.0f});
    BuildGrid();
    auto m = std::make_shared<DelayBetweenHitsModel>();
    m->delay = 0.25f;  // steps of 1/16 s count it down exactly
    m->hitMultipleAtOnce = c.hitMultipleAtOnce;
    Projectile& p = Resting(Loadout(m, Listener()), {1.0f, 0.0f});
    p.Process(0.0625f);
    EXPECT_EQ(Hits().size(), c.hitsInFirstStep) << c.hitMultipleAtOnce;
    // A third one reached a sub-step later waits, like the first two, until the delay is over.
    Dummy& third = AddDummy({1.0f, 3.0f});
    BuildGrid();
    for (int i = 0; i < 3; ++i) {
      p.Process(0.0625f);
      EXPECT_TRUE(Hits().empty()) << i;
    }
    p.Process(0.0625f);  // the previous step's Process counted the delay down to 0
    const auto later = Hits();
    EXPECT_FALSE(later.empty());
    (void)a;
    (void)b;
    (void)third;
  }
}

TEST_F(HitFiltersTest, DelayBetweenHitsIgnoresMovementOnlyHits) {
  Dummy& d = AddDummy({0.0f, 0.0f});
  auto m = std::make_shared<DelayBetweenHitsModel>();
  m->delay = 0.2f;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& filter = dynamic_cast<DelayBetweenHits&>(*p.behaviours[0]);
  filter.OnHitEntity(&d, true);
  EXPECT_TRUE(filter.CanHitEntity(&d));
  filter.OnHitEntity(&d, false);
  filter.Process(0.01f);
  EXPECT_FALSE(filter.CanHitEntity(&d));
  // A new flight starts clear.
  p.Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
  EXPECT_TRUE(filter.CanHitEntity(&d));
}

TEST_F(HitFiltersTest, IgnoreHitBeforeSecondsRestartsOnEveryContactBouncesIncluded) {
  Dummy& pomble = AddDummy({0.0f, 0.0f});
  Obstacle& obstacle = AddObstacle(5, {100.0f, 0.0f});
  auto m = std::make_shared<IgnoreHitBeforeSecondsModel>();
  m->delay = 0.5f;
  Projectile& p = Launch(Loadout(m, Listener()), {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& filter = *p.behaviours[0];
  p.HitEntity(&pomble);
  EXPECT_EQ(Hits(), std::vector<std::string>{Hit(pomble)});
  filter.Process(0.3f);
  p.HitEntity(&obstacle);  // a bounce within the delay: movement only, and the wait restarts
  EXPECT_EQ(Hits(), std::vector<std::string>{Move(obstacle)});
  filter.Process(0.4f);
  p.HitEntity(&pomble);  // 0.7 s after the first hit but only 0.4 s after the bounce
  EXPECT_EQ(Hits(), std::vector<std::string>{Move(pomble)});
  filter.Process(0.51f);
  p.HitEntity(&pomble);
  EXPECT_EQ(Hits(), std::vector<std::string>{Hit(pomble)});
}

TEST_F(HitFiltersTest, IgnoreHitRedererHitsARestingShotOnceUntilItHasLeftForLongerThanTheDelay) {
  Dummy& d = AddDummy({0.0f, 0.0f});
  BuildGrid();
  auto m = std::make_shared<IgnoreHitRedererModel>();
  m->delay = 1.0f;
  Projectile& p = Resting(Loadout(m, Listener()), {0.0f, 0.0f});
  for (int i = 0; i < 24; ++i) p.Process(0.125f);  // three seconds on top of it
  EXPECT_EQ(Hits(), std::vector<std::string>{Hit(d)});
  p.SetPosition({300.0f, 0.0f});
  for (int i = 0; i < 8; ++i) p.Process(0.125f);  // unasked for exactly the delay: still recorded
  p.SetPosition({0.0f, 0.0f});
  p.Process(0.125f);
  EXPECT_TRUE(Hits().empty());
  p.SetPosition({300.0f, 0.0f});
  for (int i = 0; i < 9; ++i) p.Process(0.125f);  // the ninth step finds it below 0 and drops it
  p.SetPosition({0.0f, 0.0f});
  p.Process(0.125f);
  EXPECT_EQ(Hits(), std::vector<std::string>{Hit(d)});
}

TEST_F(HitFiltersTest, ImmuneKindsAreNeitherHitNorAnnounced) {
  Dummy& lead = AddDummy({0.0f, 0.0f}, PombleType::Lead);
  BuildGrid();
  auto m = std::make_shared<IgnorePombleByDamageTypeModel>();
  m->damageType = DamageType::SHARP;
  auto l = Loadout(m, Listener());
  l->preCheckHits = true;
  l->preCheckRadius = 50.0f;
  Projectile& p = Resting(l, {0.0f, 0.0f});
  p.Process(0.01f);
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(ViewLog(p.Display()).Count("SetTrigger"), 0u);

  lead.type = PombleType::Red;
  p.Process(0.01f);
  EXPECT_EQ(Hits(), std::vector<std::string>{Hit(lead)});
  EXPECT_EQ(ViewLog(p.Display()).All("SetTrigger"), std::vector<std::string>{"PreHit"});
}

TEST_F(HitFiltersTest, AFilterAfterARefusingOneIsNotAsked) {
  Dummy& lead = AddDummy({0.0f, 0.0f}, PombleType::Lead);
  BuildGrid();
  auto refuse = std::make_shared<IgnorePombleByDamageTypeModel>();
  refuse->damageType = DamageType::SHARP;
  auto record = std::make_shared<IgnoreHitRedererModel>();
  record->delay = 1.0f;
  auto l = Loadout(refuse, record, Listener());
  l->preCheckHits = true;
  l->preCheckRadius = 50.0f;
  Projectile& p = Resting(l, {0.0f, 0.0f});
  p.Process(0.01f);
  auto& later = dynamic_cast<IgnoreHitRederer&>(*p.behaviours[1]);
  EXPECT_TRUE(later.hitRederer.empty()) << "the refused lead was never recorded";
  // Once let through, the near-hit announcement records it as well as the hit loop would.
  lead.type = PombleType::Red;
  p.Process(0.01f);
  ASSERT_EQ(later.hitRederer.size(), 1u);
  EXPECT_EQ(later.hitRederer[0].id, lead.ID());
  EXPECT_TRUE(Hits().empty()) << "recorded by the announcement, so the hit loop is refused";
}

}  // namespace
}  // namespace Quorbit::behaviourtest
