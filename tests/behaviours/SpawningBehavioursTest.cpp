// Spawning behaviours through real projectiles: the fan rule, each member's position, direction,
// target and attack trigger, the draws they make, and target lists that survive the grid queries
// of the projectiles they fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "behaviours/SpawnTestSupport.h"
#include "engine/core/Random.h"
#include "level/ScriptedBehaviour.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/FanRule.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// Compares each component within 0.001, which leaves room for the rounding of rotations.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class SpawningTest : public BehaviourFixture {
 protected:
  // Both lists are global, so they are emptied before each test. Tests that loop over cases also
  // clear FiredShots themselves.
  SpawningTest() {
    FiredShots().clear();
    leveltest::HookLog().clear();
  }
  // A loadout whose one behaviour notes its shots, so the size of FiredShots is the number of
  // children fired.
  std::shared_ptr<ProjectileLoadout> Child() { return Loadout(std::make_shared<FireCatcherModel>()); }
  // Reads the log of the fixture's own view. Tests that swap in a MarkerDisplay have to count its
  // triggers instead.
  static std::size_t Attacks(const Projectile& p) {
    const auto all = ViewLog(p.Display()).All("TriggerAnimation");
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), "Attack"));
  }
  std::size_t Spawned() const { return level.newProjectiles.size(); }
  // The tag prefixes the hook names in HookLog, as in "L:OnDamagedEntity".
  static std::shared_ptr<leveltest::ScriptedModel> Listener() {
    auto m = std::make_shared<leveltest::ScriptedModel>();
    m->tag = "L";
    return m;
  }
};

TEST(FanRule, SpreadsAroundTheOffset) {
  struct Case {
    std::int32_t n;
    float spread, offset;
    std::vector<float> angles;
  };
  // Below a full circle the step is spread / (n - 1), so both edges are used: 3 over 90 steps by
  // 45 from -45 to 45. From 360 upwards the step is spread / n, so that the last projectile does
  // not land on the first: 4 over 360 steps by 90 and ends at 90, and 2 over 400 steps by 200.
  const Case cases[] = {
      {3, 90.0f, 0.0f, {-45.0f, 0.0f, 45.0f}},
      {4, 360.0f, 0.0f, {-180.0f, -90.0f, 0.0f, 90.0f}},
      {2, 360.0f, 0.0f, {-180.0f, 0.0f}},
      {1, 90.0f, 30.0f, {0.0f}},  // a single projectile ignores the offset
      {3, 90.0f, 30.0f, {-15.0f, 30.0f, 75.0f}},
      {2, 400.0f, 0.0f, {-200.0f, 0.0f}},  // past a full circle: still A / n
  };
  for (const Case& c : cases) {
    for (std::int32_t i = 0; i < c.n; ++i) {
      EXPECT_FLOAT_EQ(FanRule::Angle(c.n, c.spread, c.offset, i), c.angles[static_cast<std::size_t>(i)])
          << c.n << " over " << c.spread << " #" << i;
    }
  }
  // Counter-clockwise, keeping the base's length.
  ExpectNear(FanRule::Rotate({2.0f, 0.0f}, 90.0f), {0.0f, 2.0f}, "quarter turn");
  // Negative angles turn clockwise, so -45 from up points up and to the right.
  ExpectNear(FanRule::Direction({0.0f, 1.0f}, 3, 90.0f, 0.0f, 0), {0.70711f, 0.70711f}, "-45 from up");
  // With one projectile the spread of 90 and the offset of 30 both drop out. The last argument is
  // added regardless, and turns up by 90 to the left.
  ExpectNear(FanRule::Direction({0.0f, 1.0f}, 1, 90.0f, 30.0f, 0, 90.0f), {-1.0f, 0.0f}, "extra turn only");
}

TEST_F(SpawningTest, OnHitPlacesAndAimsItsFan) {
  struct Case {
    const char* name;
    bool ignoreVirezeDirection, usePomblePosition, withTarget;
    Vector2 position;  // where the fan starts
    Vector2 middle;    // direction of the middle projectile
  };
  // The struck dummy stands at (100, 200) and the fan starts at y 225, which is 25 above its
  // centre. The last case asks for the pomble's position but strikes nothing, so the fan falls
  // back to the projectile's own position.
  const Case cases[] = {
      {"projectile, its velocity", false, false, true, {5.0f, 6.0f}, {3.0f, 0.0f}},
      {"projectile, up", true, false, true, {5.0f, 6.0f}, {0.0f, 1.0f}},
      {"above the struck pomble", false, true, true, {100.0f, 225.0f}, {3.0f, 0.0f}},
      {"no struck entity", false, true, false, {5.0f, 6.0f}, {3.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    FiredShots().clear();
    Dummy& struck = AddDummy({100.0f, 200.0f});
    auto m = std::make_shared<SpawnProjectileOnHitModel>();
    m->projectileLoadout = Child();
    m->numberOfProjectiles = 3;
    m->angle = 90.0f;
    m->ignoreVirezeDirection = c.ignoreVirezeDirection;
    m->usePomblePosition = c.usePomblePosition;
    Projectile& p = Launch(Loadout(m), {5.0f, 6.0f}, {3.0f, 0.0f});
    // Calling the hook directly tests the spawner alone, without collision or hit filters.
    // behaviours[0] is the spawner because it is the loadout's only model.
    p.behaviours[0]->OnHitEntity(c.withTarget ? &struck : nullptr, false);
    ASSERT_EQ(FiredShots().size(), 3u) << c.name;
    for (std::int32_t i = 0; i < 3; ++i) {
      const FiredShot& s = FiredShots()[static_cast<std::size_t>(i)];
      ExpectNear(s.position, c.position, c.name);
      // The children get their own starting point as target point and no target entity.
      ExpectNear(s.targetPos, c.position, c.name);
      EXPECT_EQ(s.target, nullptr) << c.name;
      EXPECT_EQ(s.index, i) << c.name;
      EXPECT_EQ(s.parent, &p) << c.name;
    }
    ExpectNear(FiredShots()[1].direction, c.middle, c.name);
    // Three over 90 degrees lie at -45, 0 and 45, so #1 has the unturned base direction and #0 is
    // that base turned by -45. The base keeps its length: 3 when taken from the velocity, 1 when
    // it is plain up.
    ExpectNear(FiredShots()[0].direction, FanRule::Rotate(c.middle, -45.0f), c.name);
    // The trigger is sent once per batch, not once per child.
    EXPECT_EQ(Attacks(p), 1u) << c.name;
  }
}

TEST_F(SpawningTest, OnHitOneShotCountsFromFiringAndMovementOnlyHitsSpawnNothing) {
  Dummy& struck = AddDummy({0.0f, 0.0f});
  for (bool oneShot : {false, true}) {
    FiredShots().clear();
    auto m = std::make_shared<SpawnProjectileOnHitModel>();
    m->projectileLoadout = Child();
    m->numberOfProjectiles = 1;
    m->oneShot = oneShot;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
    // The movement-only hit comes first on purpose: when oneShot is set, the next hit must still
    // fire, which shows that this one did not use up the shot.
    p.behaviours[0]->OnHitEntity(&struck, true);
    EXPECT_TRUE(FiredShots().empty()) << "movement only";
    p.behaviours[0]->OnHitEntity(&struck, false);
    p.behaviours[0]->OnHitEntity(&struck, false);
    // Two real hits give two children, or one when oneShot is set.
    EXPECT_EQ(FiredShots().size(), oneShot ? 1u : 2u);
    // Firing the projectile again resets the one-shot mark, so the next hit adds one child in both
    // cases: 1 becomes 2, and 2 becomes 3.
    p.Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);  // re-armed
    p.behaviours[0]->OnHitEntity(&struck, false);
    EXPECT_EQ(FiredShots().size(), oneShot ? 2u : 3u);
  }
}

TEST_F(SpawningTest, OnHitRandomOffsetTurnsTheWholeFanWithTheEngineGenerator) {
  // The value is drawn once to learn it, then the generator is seeded again so that the behaviour
  // draws the same one.
  engine::Random::InitState(42);
  const float turn = engine::Random::Range(0.0f, 360.0f);
  engine::Random::InitState(42);
  auto m = std::make_shared<SpawnProjectileOnHitModel>();
  m->projectileLoadout = Child();
  m->numberOfProjectiles = 2;
  m->angle = 90.0f;
  m->ignoreVirezeDirection = true;
  m->useRandomOffset = true;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  // Copied after the launch and before the hit, so that a draw made by the hit itself would put
  // the two generators out of step.
  Random untouched = level.RNG();
  p.behaviours[0]->OnHitEntity(nullptr, false);
  ASSERT_EQ(FiredShots().size(), 2u);
  // Two over 90 degrees lie at -45 and 45. Both are turned by the same amount, so the fan makes
  // one draw rather than one per child.
  ExpectNear(FiredShots()[0].direction, FanRule::Rotate({0.0f, 1.0f}, -45.0f + turn), "first");
  ExpectNear(FiredShots()[1].direction, FanRule::Rotate({0.0f, 1.0f}, 45.0f + turn), "second");
  EXPECT_EQ(level.RNG().Next(), untouched.Next()) << "the level's generator is not drawn";
}

TEST_F(SpawningTest, OnDestroyedTargetFiresFromThePopThroughTheDamageReport) {
  struct Case {
    bool usePomblePosition, oneShot;
    std::size_t afterTwoPops;
    Vector2 position;
  };
  // Two pops give two children, or one with oneShot. The children start at the pop's exact centre,
  // without the 25 units of lift that the on-hit spawner adds, or else at the projectile.
  const Case cases[] = {{true, false, 2, {50.0f, 60.0f}}, {false, true, 1, {0.0f, 0.0f}}};
  for (const Case& c : cases) {
    FiredShots().clear();
    Dummy& popped = AddDummy({50.0f, 60.0f});
    // The dummy answers each hit with a pop, so the same dummy can be popped twice.
    popped.answer = HitData{true, 1, false};
    auto damage = std::make_shared<DamagePombleOnHitModel>();
    damage->damage = 1;
    auto m = std::make_shared<SpawnProjectileOnDestroyedTargetModel>();
    m->projectileLoadout = Child();
    m->numberOfProjectiles = 1;
    m->angleOffset = 30.0f;
    m->usePomblePosition = c.usePomblePosition;
    m->oneShot = c.oneShot;
    Projectile& p = Launch(Loadout(damage, m), {0.0f, 0.0f}, {0.0f, -4.0f});
    // This goes through HitEntity because the damage behaviour's report is what tells the spawner
    // about the pop. Without the damage model in the loadout nothing would be fired.
    p.HitEntity(&popped);
    p.HitEntity(&popped);
    ASSERT_EQ(FiredShots().size(), c.afterTwoPops);
    ExpectNear(FiredShots()[0].position, c.position, "at the pop's centre or the projectile");
    ExpectNear(FiredShots()[0].direction, {0.0f, -4.0f}, "one projectile: the base, no offset");
  }
}

TEST_F(SpawningTest, OnExpireRescalesNudgesAndUsesTheFirstEjectMarker) {
  struct Case {
    const char* name;
    float spawnSpeed;
    bool nudge, eject, withTargetPoint;
  };
  const Case cases[] = {
      {"plain", 0.0f, false, false, false},
      {"rescaled", 10.0f, false, false, false},
      {"nudged", 0.0f, true, false, false},
      {"eject marker, target point", 10.0f, true, true, true},
  };
  for (const Case& c : cases) {
    FiredShots().clear();
    Dummy& aimed = AddDummy({-70.0f, 80.0f});
    auto m = std::make_shared<SpawnProjectileOnExpireModel>();
    m->projectileLoadout = Child();
    m->numberOfProjectiles = 2;
    m->angle = 360.0f;
    m->spawnSpeed = c.spawnSpeed;
    m->randomDirectionOffset = c.nudge;
    m->useEjectPoint = c.eject;
    auto scripted = std::make_shared<leveltest::ScriptedModel>();
    if (c.withTargetPoint) scripted->targetPos = Vector2(300.0f, 400.0f);
    // The scripted behaviour supplies the target, and in the last case the target point, that the
    // spawner hands on when the projectile expires.
    scripted->target = &aimed;
    Projectile& p = Launch(Loadout(m, scripted), {10.0f, 20.0f}, {0.0f, 2.0f});
    // The view is replaced after the launch and before the expiry, so that the marker lookup and
    // the trigger reach this one. The second marker is a decoy that must not be used.
    auto view = std::make_shared<MarkerDisplay>();
    view->SetPosition({10.0f, 20.0f});
    view->markers["EjectMarker1"] = {11.0f, 31.0f};
    view->markers["EjectMarker2"] = {99.0f, 99.0f};
    p.display = view;
    // A copy of the level's generator, used below to replay the draws in the order the children
    // are fired.
    Random draws = level.RNG();
    p.Expire();
    ASSERT_EQ(FiredShots().size(), 2u) << c.name;
    for (std::size_t i = 0; i < 2; ++i) {
      const FiredShot& s = FiredShots()[i];
      // Two over 360 degrees lie at -180 and 0, so the first child flies backwards and the second
      // straight on.
      Vector2 expected = FanRule::Rotate({0.0f, 2.0f}, i == 0 ? -180.0f : 0.0f);
      if (c.spawnSpeed > 0.0f) expected = expected.normalized() * c.spawnSpeed;
      // The nudge comes after the rescaling and moves x by 200 either way, with one draw per
      // child. In the last case the second child goes from (0, 2) to (0, 10) and then to (200, 10)
      // or (-200, 10); nudging first would scale the 200 down as well.
      if (c.nudge) expected.x += RandomExtensions::Bool(draws) ? -200.0f : 200.0f;
      ExpectNear(s.direction, expected, c.name);
      ExpectNear(s.position, c.eject ? Vector2(11.0f, 31.0f) : Vector2(10.0f, 20.0f), c.name);
      // Without a target point the children aim at the projectile's position. With one they aim at
      // that point, even though they start from the marker.
      ExpectNear(s.targetPos, c.withTargetPoint ? Vector2(300.0f, 400.0f) : Vector2(10.0f, 20.0f), c.name);
      EXPECT_EQ(s.target, &aimed) << c.name;
    }
    EXPECT_EQ(std::count(view->triggers.begin(), view->triggers.end(), "Attack"), 1) << c.name;
  }
}

TEST_F(SpawningTest, OnSpawnFiresAlongTheVelocityAtTheFiredTarget) {
  Dummy& aimed = AddDummy({0.0f, 300.0f});
  for (const std::string eject : {"", "Muzzle"}) {
    FiredShots().clear();
    auto m = std::make_shared<SpawnProjectileOnSpawnModel>();
    m->projectileLoadout = Child();
    m->spawnCount = 2;
    m->ejectPoint = eject;
    auto l = Loadout(m);
    l->collideWithRederer = false;
    // Created by hand instead of through Launch, because this spawner works during Fire and the
    // view with the marker has to be in place before that.
    Projectile* p = level.CreateProjectile(l, {1.0f, 2.0f, 0.0f}, nullptr, 0);
    auto view = std::make_shared<MarkerDisplay>();
    view->SetPosition({1.0f, 2.0f});
    view->markers["Muzzle"] = {4.0f, 8.0f};
    p->display = view;
    p->Fire({0.0f, 5.0f}, {0.0f, 300.0f}, &aimed);
    ASSERT_EQ(FiredShots().size(), 2u) << eject;
    for (const FiredShot& s : FiredShots()) {
      ExpectNear(s.position, eject.empty() ? Vector2(1.0f, 2.0f) : Vector2(4.0f, 8.0f), eject);
      // Both children get the same direction, since this spawner does not spread them into a fan.
      ExpectNear(s.direction, {0.0f, 5.0f}, eject);
      ExpectNear(s.targetPos, {0.0f, 300.0f}, eject);
      EXPECT_EQ(s.target, &aimed);
    }
    EXPECT_EQ(std::count(view->triggers.begin(), view->triggers.end(), "Attack"), 1);
  }
}

TEST_F(SpawningTest, AfterDelaySpawnsAtTheTargetPointAndExpiresInTheSameStep) {
  Dummy& aimed = AddDummy({200.0f, 300.0f});
  auto m = std::make_shared<SpawnProjectileAfterDelayModel>();
  m->projectileLoadout = Child();
  m->spawnCount = 2;
  m->delay = 0.25f;
  auto l = Loadout(m);
  l->moves = true;
  l->collideWithRederer = false;
  l->outroDelay = 10.0f;  // kept in the level while the test looks at it
  Projectile* p = level.CreateProjectile(l, {0.0f, 0.0f, 0.0f}, nullptr, 0);
  // A step of zero length adds nothing to the delay that is measured below.
  level.ProcessProjectiles(0.0f);
  p->Fire({0.0f, 10.0f}, {200.0f, 300.0f}, &aimed);
  // Sixteenths add up exactly in floating point, so three sub-steps make 0.1875 and the fourth
  // makes 0.25 with no rounding to blur the boundary.
  level.ProcessProjectiles(0.1875f);  // three sub-steps of 0.0625
  EXPECT_TRUE(FiredShots().empty());
  EXPECT_TRUE(p->Active());
  level.ProcessProjectiles(0.1875f);  // the first sub-step reaches 0.25
  ASSERT_EQ(FiredShots().size(), 2u);
  for (const FiredShot& s : FiredShots()) {
    // The children appear at the target point given to Fire, not where the projectile is.
    ExpectNear(s.position, {200.0f, 300.0f}, "at the target point");
    ExpectNear(s.targetPos, {200.0f, 300.0f}, "aimed there");
    ExpectNear(s.direction, {0.0f, 10.0f}, "along the velocity");
    EXPECT_EQ(s.target, &aimed);
  }
  // Expiry comes in the same step as the spawn. The pointer can still be read because the outro of
  // 10 seconds has not run out.
  EXPECT_FALSE(p->Active());
  EXPECT_EQ(Attacks(*p), 1u);
}

TEST_F(SpawningTest, AfterSecondsPseudoRandomIntervalFallsInEitherBand) {
  auto m = std::make_shared<SpawnProjectileAfterSecondsModel>();
  m->projectileLoadout = Child();
  m->spawnInterval = 3.0f;
  m->pseudoRandomInterval = true;
  m->repeat = true;
  bool low = false, high = false;
  for (std::int32_t seed = 1; seed <= 40; ++seed) {
    // The level and the copy start from the same seed, so the copy repeats the draws that the
    // behaviour makes while it is launched.
    level.SetRNG(Random(seed));
    Random copy(seed);
    // The upper bound is exclusive, so a is 1 or 2. With a = 1 the factor lies between 1/2 and 1
    // and the interval between 1.5 and 3; with a = 2 the factor lies between 1/3 and 1/2 and the
    // interval between 1 and 1.5.
    const std::int32_t a = RandomExtensions::Range(copy, 1, 3);
    const float f = RandomExtensions::Range(copy, 1.0f / static_cast<float>(a + 1), 1.0f / static_cast<float>(a));
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, 1.0f});
    // A cast to a reference throws if the behaviour is of another class, so no null check is
    // needed.
    auto& b = dynamic_cast<SpawnProjectileAfterSeconds&>(*p.behaviours[0]);
    EXPECT_FLOAT_EQ(b.interval, f * 3.0f);
    EXPECT_FLOAT_EQ(b.currentDuration, b.interval / 2.0f) << "first wind-up after half an interval";
    EXPECT_GE(b.interval, 1.0f);
    EXPECT_LT(b.interval, 3.0f);
    (b.interval < 1.5f ? low : high) = true;
  }
  // Forty seeds have to reach both bands, which shows that the whole-number draw really varies.
  EXPECT_TRUE(low && high);
  // Without repeat: one NextFloat draw scales the interval.
  m->repeat = false;
  // The loop has used up draws, so the level is seeded afresh to keep it in step with the new
  // copy.
  level.SetRNG(Random(5));
  Random copy(5);
  Projectile& once = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, 1.0f});
  EXPECT_FLOAT_EQ(dynamic_cast<SpawnProjectileAfterSeconds&>(*once.behaviours[0]).interval,
                  RandomExtensions::NextFloat(copy) * 3.0f);
}

TEST_F(SpawningTest, AfterSecondsWindsUpThenFiresItsSalvoOnceOrEveryCycle) {
  // The entity is needed because the spawner's clock stands still on an empty board, as the next
  // test shows.
  AddDummy({0.0f, 500.0f});
  struct Case {
    bool repeat;
    std::size_t attacks, salvos;  // after 4 seconds of 0.125 sub-steps
  };
  // Wind-up once more than 1 s has been waited, the salvo once more than 0.5 s later: with
  // repeat that is one cycle every 1.5 s (two in 4 s).
  const Case cases[] = {{false, 1, 1}, {true, 2, 2}};
  for (const Case& c : cases) {
    BuildGrid();
    FiredShots().clear();
    auto m = std::make_shared<SpawnProjectileAfterSecondsModel>();
    m->projectileLoadout = Child();
    // The pseudo-random option is not set, so the interval is exactly 1 second and the steps can
    // be counted.
    m->spawnInterval = 1.0f;
    m->delay = 0.5f;
    m->repeat = c.repeat;
    m->spawnCount = 2;
    m->spawnAngle = 90.0f;
    m->useEntityDirection = true;
    m->spawnSpeed = 7.0f;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {3.0f, 0.0f});
    std::size_t firstSalvoAt = 0;
    for (std::size_t step = 1; step <= 32; ++step) {
      // Driving the behaviour directly gives steps of exactly 0.125. Eight of them make 1 second,
      // which is not yet more than the interval, so the ninth starts the wind-up.
      p.behaviours[0]->Process(0.125f);
      if (firstSalvoAt == 0 && !FiredShots().empty()) firstSalvoAt = step;
    }
    EXPECT_EQ(Attacks(p), c.attacks) << c.repeat;
    EXPECT_EQ(FiredShots().size(), 2 * c.salvos) << c.repeat;
    // 9 sub-steps pass 1 s (the wind-up step counts no delay), then 5 more pass 0.5 s.
    EXPECT_EQ(firstSalvoAt, 14u);
    ASSERT_GE(FiredShots().size(), 2u);
    // The velocity (3, 0) is brought to length 7 before the fan is laid out, and two over 90
    // degrees put the first child at -45.
    ExpectNear(FiredShots()[0].direction, FanRule::Rotate({7.0f, 0.0f}, -45.0f), "along the velocity, rescaled");
  }
}

TEST_F(SpawningTest, AfterSecondsStandsStillOnABoardWithoutCollidableEntities) {
  auto m = std::make_shared<SpawnProjectileAfterSecondsModel>();
  m->projectileLoadout = Child();
  m->spawnInterval = 0.1f;
  m->repeat = true;
  m->spawnCount = 1;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, 1.0f});
  auto& b = dynamic_cast<SpawnProjectileAfterSeconds&>(*p.behaviours[0]);
  // Five seconds against an interval of 0.1 would give many cycles if the clock were running.
  for (int i = 0; i < 50; ++i) b.Process(0.1f);
  EXPECT_EQ(Attacks(p), 0u);
  EXPECT_TRUE(FiredShots().empty());
  // Time on an empty board is not saved up either, so no salvo is waiting when the first entity
  // arrives.
  EXPECT_FLOAT_EQ(b.currentDuration, 0.0f) << "the clock does not run";
}

TEST_F(SpawningTest, AtTargetsPicksDistinctTargetsAmongTheTwiceAsManyHighest) {
  std::vector<Dummy*> board;
  // The heights are out of order, so the sorting has to come from the spawner. Indices 1, 3, 4 and
  // 2 are the four highest; the one at 10 is left out, because two shots choose among twice two
  // candidates.
  for (float y : {10.0f, 50.0f, 20.0f, 40.0f, 30.0f}) board.push_back(&AddDummy({y, y}));
  Dummy& untargetable = AddDummy({0.0f, 100.0f});
  // It stands higher than the others, so it would take one of the four places if it were counted.
  untargetable.targetable = false;
  Dummy& hidden = AddDummy({0.0f, -100.0f});
  hidden.hidden = true;
  BuildGrid();
  for (std::int32_t seed : {3, 8, 21}) {
    FiredShots().clear();
    level.SetRNG(Random(seed));
    // The four highest in grid order (50, 40, 30, 20), one key each, smallest key first.
    Random copy(seed);
    std::vector<std::pair<std::int32_t, Dummy*>> expected;
    // The order of this list matters, since each Next is paired with one candidate. Listing them
    // differently would give them other keys and predict other targets.
    for (Dummy* d : {board[1], board[3], board[4], board[2]}) expected.emplace_back(copy.Next(), d);
    // The stable sort keeps candidates with equal keys in height order.
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    auto m = std::make_shared<SpawnProjectilesAtTargetsModel>();
    m->projectileLoadout = Child();
    m->spawnCount = 2;
    // The spawner fires during the launch, so the grid has to be built and the generator seeded
    // before this line.
    Projectile& p = Launch(Loadout(m), {0.0f, 700.0f}, {0.0f, -1.0f});
    ASSERT_EQ(FiredShots().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const FiredShot& s = FiredShots()[i];
      EXPECT_EQ(s.target, expected[i].second) << seed;
      ExpectNear(s.targetPos, expected[i].second->Position(), "at the target");
      ExpectNear(s.direction, {0.0f, -1.0f}, "down");
      ExpectNear(s.position, {0.0f, 700.0f}, "from the projectile");
    }
    EXPECT_NE(FiredShots()[0].target, FiredShots()[1].target);
    EXPECT_EQ(Attacks(p), 1u);
  }
}

TEST_F(SpawningTest, AtTargetsAndOnLeaveEndEarlyWithoutTheTriggerWhenTargetsRunOut) {
  Dummy& camouflaged = AddDummy({0.0f, 0.0f});
  camouflaged.hidden = true;  // no visibility test: it can be chosen
  BuildGrid();
  auto atTargets = std::make_shared<SpawnProjectilesAtTargetsModel>();
  atTargets->projectileLoadout = Child();
  atTargets->spawnCount = 3;
  Projectile& fired = Launch(Loadout(atTargets), {0.0f, 500.0f}, {0.0f, -1.0f});
  // Three shots are asked for and one target exists. The spawner stops after one rather than
  // aiming at it again, and the early end also skips the Attack trigger.
  ASSERT_EQ(FiredShots().size(), 1u);
  EXPECT_EQ(FiredShots()[0].target, &camouflaged);
  EXPECT_EQ(Attacks(fired), 0u);

  FiredShots().clear();
  auto onLeave = std::make_shared<SpawnProjectileOnLeaveModel>();
  onLeave->projectileLoadout = Child();
  onLeave->spawnCount = 3;
  Projectile& leaving = Launch(Loadout(onLeave), {0.0f, 500.0f}, {0.0f, -1.0f});
  EXPECT_TRUE(FiredShots().empty()) << "nothing before the leave hook";
  // The hook is called directly, so the projectile does not have to fly off the board.
  leaving.behaviours[0]->OnLeave();
  ASSERT_EQ(FiredShots().size(), 1u);
  EXPECT_EQ(FiredShots()[0].target, &camouflaged);
  EXPECT_EQ(Attacks(leaving), 0u);
}

TEST_F(SpawningTest, HexDealsItsDamageThenFiresAtTargetsInTheRing) {
  // Projectile radius 5, candidates of size 10, ring 20 to 100: centre distances 35 to 115.
  Dummy& struck = AddDummy({40.0f, 0.0f});
  // The limits are 20 + 5 + 10 = 35 and 100 + 5 + 10 = 115. This one at 30 is too near, the next
  // two at 50 and 105 are inside, and the two after them are in range but ruled out by their
  // flags.
  Dummy& tooNear = AddDummy({0.0f, 30.0f});
  Dummy& inRing = AddDummy({0.0f, -50.0f});
  Dummy& farInRing = AddDummy({-105.0f, 0.0f});
  Dummy& hidden = AddDummy({0.0f, 60.0f});
  hidden.hidden = true;
  Dummy& untargetable = AddDummy({60.0f, 60.0f});
  untargetable.targetable = false;
  BuildGrid();
  auto m = std::make_shared<HexPombleOnHitModel>();
  m->projectileLoadout = Child();
  m->numberOfProjectiles = 3;
  m->angle = 90.0f;
  m->minSeekRadius = 20.0f;
  m->maxSeekRadius = 100.0f;
  m->from = "Hex";
  auto l = Loadout(m, Listener());
  l->seeCamo = true;  // hidden candidates stay out all the same
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -1.0f});
  // Taken after the launch, so the copy begins with the first draw that the hit makes.
  Random copy = level.RNG();
  p.behaviours[0]->OnHitEntity(&struck, false);

  ASSERT_EQ(struck.calls.size(), 1u);
  EXPECT_EQ(struck.calls[0].amount, 999);
  EXPECT_EQ(struck.calls[0].from, "Hex");
  EXPECT_EQ(std::count(leveltest::HookLog().begin(), leveltest::HookLog().end(), "L:OnDamagedEntity"), 0)
      << "the hex is not reported to the projectile";
  ASSERT_EQ(FiredShots().size(), 3u);
  // The ring is measured from the projectile: the second candidate is 105 from it but 145 from the
  // struck entity. The struck entity is itself 40 away, inside the ring, and still is not chosen.
  const Dummy* candidates[] = {&inRing, &farInRing};  // distance order
  for (std::size_t i = 0; i < 3; ++i) {
    const FiredShot& s = FiredShots()[i];
    // Each shot draws its target anew from both candidates, so a target may come up more than
    // once.
    EXPECT_EQ(s.target, candidates[RandomExtensions::Range(copy, 0, 2)]) << i;
    ExpectNear(s.position, {40.0f, 0.0f}, "from the struck entity");
    ExpectNear(s.targetPos, s.target->Position(), "at its target");
    // The fan is laid around straight up, although the projectile is flying down.
    ExpectNear(s.direction, FanRule::Direction({0.0f, 1.0f}, 3, 90.0f, 0.0f, static_cast<std::int32_t>(i)), "fan");
  }
  EXPECT_TRUE(tooNear.calls.empty());
  EXPECT_EQ(Attacks(p), 0u);
}

TEST_F(SpawningTest, HexWithOneCandidateOrNoneAndTheTargetsItRefuses) {
  struct Case {
    const char* name;
    bool candidate, active, hidden, movementOnly;
    PombleType type;
    std::size_t damage, fired;
  };
  // The last two columns are hits dealt and shots fired. Without a candidate the struck pomble is
  // still damaged, but nothing is fired. In the four refused cases neither happens, even though a
  // candidate stands in range.
  const Case cases[] = {
      {"single candidate", true, true, false, false, PombleType::Red, 1, 3},
      {"no candidate", false, true, false, false, PombleType::Red, 1, 0},
      {"inactive struck", true, false, false, false, PombleType::Red, 0, 0},
      {"hidden struck", true, true, true, false, PombleType::Red, 0, 0},
      {"immune struck", true, true, false, false, PombleType::Purple, 0, 0},
      {"movement only", true, true, false, true, PombleType::Red, 0, 0},
  };
  for (const Case& c : cases) {
    FiredShots().clear();
    // The previous case's dummies have to go, or they would count as candidates here; the grid is
    // rebuilt below before the hit looks anything up.
    dummies.clear();
    Dummy& struck = AddDummy({0.0f, 0.0f}, c.type);
    struck.active = c.active;
    struck.hidden = c.hidden;
    Dummy* other = c.candidate ? &AddDummy({0.0f, 60.0f}) : nullptr;
    BuildGrid();
    auto m = std::make_shared<HexPombleOnHitModel>();
    m->projectileLoadout = Child();
    m->numberOfProjectiles = 3;
    // Magic damage is chosen because the purple pomble in the table is immune to it.
    m->damageType = DamageType::MAGIC;
    m->maxSeekRadius = 100.0f;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
    p.behaviours[0]->OnHitEntity(&struck, c.movementOnly);
    EXPECT_EQ(struck.calls.size(), c.damage) << c.name;
    ASSERT_EQ(FiredShots().size(), c.fired) << c.name;
    // One candidate takes all three shots, so the number of shots does not depend on how many
    // targets there are.
    for (const FiredShot& s : FiredShots()) EXPECT_EQ(s.target, other) << c.name;
  }
}

TEST_F(SpawningTest, TargetListsSurviveThePopsAndQueriesOfTheProjectilesTheyFire) {
  // Every spawned projectile pops everything around it as it is fired, querying the grid and
  // reporting pops while the spawner still walks its own list.
  for (int i = 0; i < 12; ++i) {
    // The row climbs from (-300, 100) to (250, 210), with a different height for each dummy.
    Dummy& d = AddDummy({-300.0f + 50.0f * static_cast<float>(i), 100.0f + 10.0f * static_cast<float>(i)});
    d.answer = HitData{true, 1, false};
  }
  BuildGrid();
  auto blast = std::make_shared<DamageAoeOnSpawnModel>();
  blast->radius = 400.0f;
  blast->damage = 1;
  // The blast is listed before the catcher, so a child has already made its queries and pops when
  // its shot is noted.
  auto child = Loadout(blast, std::make_shared<FireCatcherModel>());
  auto atTargets = std::make_shared<SpawnProjectilesAtTargetsModel>();
  atTargets->projectileLoadout = child;
  atTargets->spawnCount = 4;
  Launch(Loadout(atTargets), {0.0f, 700.0f}, {0.0f, -1.0f});
  ASSERT_EQ(FiredShots().size(), 4u);
  std::set<LevelEntity*> targets;
  for (const FiredShot& s : FiredShots()) targets.insert(s.target);
  // Four different targets show that the spawner's list kept its contents while the children were
  // fired in between.
  EXPECT_EQ(targets.size(), 4u);

  FiredShots().clear();
  auto hex = std::make_shared<HexPombleOnHitModel>();
  hex->projectileLoadout = child;
  hex->numberOfProjectiles = 5;
  // The farthest dummy is about 326 from the projectile, so the whole row lies within reach.
  hex->maxSeekRadius = 800.0f;
  Projectile& p = Launch(Loadout(hex), {0.0f, 0.0f}, {0.0f, -1.0f});
  // The hex children start at the struck dummy, so their blast of 400 covers its neighbours while
  // the spawner is still choosing targets.
  p.behaviours[0]->OnHitEntity(dummies[0].get(), false);
  EXPECT_EQ(FiredShots().size(), 5u);
}

// A spawned projectile that expires the projectile that fired it, from its own Fire.
class ExpireParent : public MBBehaviour {
 public:
  void Init(Level*, Entity* projectile, const IBehaviourModel*) override { entity_ = projectile; }
  void Fire(Vector2, Vector2, LevelEntity*) override {
    // Expire runs the parent's expiry behaviours before it returns, and their children call it
    // once more from in here. That ends only because expiring a projectile a second time does not
    // start the expiry fan again.
    if (entity_->Parent() != nullptr) entity_->Parent()->Expire();
  }

 private:
  Entity* entity_ = nullptr;
};
class ExpireParentModel : public BehaviourModel<ExpireParent> {};

TEST_F(SpawningTest, ABatchGoesOnWhenItsFirstProjectileExpiresTheSpawner) {
  // The first projectile of the hit's batch expires the spawner, whose expiry fan runs inside
  // the hit's batch; the hit's batch then completes.
  auto child = Loadout(std::make_shared<ExpireParentModel>(), std::make_shared<FireCatcherModel>());
  auto onHit = std::make_shared<SpawnProjectileOnHitModel>();
  onHit->projectileLoadout = child;
  onHit->numberOfProjectiles = 3;
  onHit->angle = 90.0f;
  auto onExpire = std::make_shared<SpawnProjectileOnExpireModel>();
  onExpire->projectileLoadout = child;
  onExpire->numberOfProjectiles = 2;
  onExpire->angle = 360.0f;
  Dummy& struck = AddDummy({0.0f, 0.0f});
  Projectile& p = Launch(Loadout(onHit, onExpire), {0.0f, 0.0f}, {0.0f, -1.0f});
  // The first hit child expires the spawner, two expiry children are fired within that call, and
  // then the remaining two hit children follow, which makes five.
  p.behaviours[0]->OnHitEntity(&struck, false);
  EXPECT_FALSE(p.Active());
  ASSERT_EQ(FiredShots().size(), 5u);
  // Noted after the expiry: expiry #0 and #1 (fired inside hit #0's Fire), hit #0, #1, #2.
  const std::int32_t indices[] = {0, 1, 0, 1, 2};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(FiredShots()[i].index, indices[i]) << i;
  // One trigger for the hit's batch and one for the expiry's, so the batch that was interrupted
  // still finishes with its own.
  EXPECT_EQ(Attacks(p), 2u);
}

TEST_F(SpawningTest, ARecordOfAnotherClassLeavesEverySpawnerInert) {
  // A damage model, which none of the spawners below can use as its own record.
  auto foreign = std::make_shared<DamagePombleOnHitModel>();
  std::vector<std::unique_ptr<MBBehaviour>> all;
  all.push_back(std::make_unique<SpawnProjectileOnHit>());
  all.push_back(std::make_unique<SpawnProjectileOnDestroyedTarget>());
  all.push_back(std::make_unique<SpawnProjectileOnExpire>());
  all.push_back(std::make_unique<SpawnProjectileOnSpawn>());
  all.push_back(std::make_unique<SpawnProjectileAfterDelay>());
  all.push_back(std::make_unique<SpawnProjectileAfterSeconds>());
  all.push_back(std::make_unique<SpawnProjectilesAtTargets>());
  all.push_back(std::make_unique<SpawnProjectileOnLeave>());
  all.push_back(std::make_unique<HexPombleOnHit>());
  Dummy& d = AddDummy({0.0f, 0.0f});
  BuildGrid();
  // The projectile has no behaviours of its own, so a shot or a hit could only come from the
  // spawners being tested.
  Projectile& p = Launch(Loadout(), {0.0f, 0.0f}, {0.0f, -1.0f});
  for (auto& b : all) {
    // The hooks are called by hand after Init was given the wrong record. A spawner that used it
    // anyway would read settings that are not there.
    b->Init(&level, &p, foreign.get());
    b->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, &d);
    b->OnHitEntity(&d, false);
    b->OnDestroyedEntity(&d);
    b->Process(10.0f);
    b->OnLeave();
    // This is the behaviour's own hook, not the projectile's Expire, so the projectile must still
    // be active at the end.
    b->Expire();
  }
  // Children could not be noted by a FireCatcher here, as there is no child loadout, so the
  // level's list of new projectiles is checked instead.
  EXPECT_EQ(Spawned(), 0u);
  EXPECT_TRUE(d.calls.empty());
  EXPECT_TRUE(p.Active());
}

}  // namespace
}  // namespace Quorbit::behaviourtest
