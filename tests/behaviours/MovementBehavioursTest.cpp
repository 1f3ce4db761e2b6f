// Movement behaviours through real projectiles: gravity, wall and entity bounces, the expiry
// clock, the curves, the turn rule and the speed keepers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "behaviours/BehaviourFixture.h"
#include "src/behaviours/movement/MovementBehaviours.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// Each test builds a model, wraps it with Loadout and fires it with Launch. Where a loadout has a
// single model, p.behaviours[0] is the behaviour made from it, and some tests call that directly
// to leave the projectile's own rules out.
class MovementTest : public BehaviourFixture {};

TEST_F(MovementTest, GravityPullsDownWithDampingAndPlainPullForNonPositiveMultipliers) {
  struct Case {
    float multiplier;
    Vector2 velocity;
    bool waitForFirstBounce;
    Vector2 expected;
  };
  // In one step of 0.01 s a multiplier of 1 takes 12 from the vertical speed, a pull of 1200 per
  // second, and a multiplier of 2 takes 24. Zero and -3 both give 12, so a multiplier that isn't
  // positive counts as 1 and neither switches gravity off nor turns it round.
  const Case cases[] = {
      {2.0f, {0.0f, 0.0f}, false, {0.0f, -24.0f}},
      {0.0f, {0.0f, 0.0f}, false, {0.0f, -12.0f}},
      {-3.0f, {0.0f, 0.0f}, false, {0.0f, -12.0f}},
      // Damping first: 100 - 0.9 * 100 * 0.01 = 99.1, then the pull; x is never touched.
      {1.0f, {50.0f, 100.0f}, false, {50.0f, 99.1f - 12.0f}},
      // Not bounced yet: no pull at all.
      {1.0f, {0.0f, 0.0f}, true, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    auto m = std::make_shared<AffectedByGravityModel>();
    m->multiplier = c.multiplier;
    m->waitForFirstBounce = c.waitForFirstBounce;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, c.velocity);
    EXPECT_FALSE(p.HasBounced());
    p.Process(0.01f);
    EXPECT_NEAR(p.Velocity().x, c.expected.x, 1e-4f) << c.multiplier;
    EXPECT_NEAR(p.Velocity().y, c.expected.y, 1e-4f) << c.multiplier;
  }
}

TEST_F(MovementTest, GravityWaitingForABouncePullsOnceTheShotHasBounced) {
  auto m = std::make_shared<AffectedByGravityModel>();
  m->multiplier = 1.0f;
  m->waitForFirstBounce = true;
  Projectile& p = Launch(Loadout(m), {500.0f, 0.0f}, {100.0f, 0.0f});
  p.Process(0.01f);
  EXPECT_EQ(p.Velocity().y, 0.0f);
  // Puts the shot at the wall by hand. Flying there at 100 units a second would take about a
  // hundred more of these steps.
  p.SetPosition({600.5f, 0.0f});
  p.Process(0.01f);  // crosses the right wall: an accepted contact, and the pull starts at once
  // The loadout has no wall behaviour, so the contact alone is enough to mark the shot as bounced.
  ASSERT_TRUE(p.HasBounced());
  EXPECT_NEAR(p.Velocity().y, -12.0f, 1e-4f);
}

TEST_F(MovementTest, WallBouncesReflectAndSpendLivesOnlyAtTheBottom) {
  auto m = std::make_shared<BounceOffWallModel>();
  m->lives = 2;
  m->expireOnBottom = true;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {10.0f, -20.0f});
  p.SetHasBounced(true);

  // The argument is the wall's normal, pointing into the board. Reflecting (10, -20) about (-1, 0)
  // turns only x round, giving (-10, -20).
  p.HitWall({-1.0f, 0.0f});  // side wall: reflected, no life spent
  EXPECT_EQ(p.Velocity(), Vector2(-10.0f, -20.0f));
  p.HitWall({0.0f, 1.0f});  // first bottom contact: relaunched straight up at 3000
  EXPECT_TRUE(p.Active());
  // A plain reflection would give a vertical speed of 20; the bottom replaces it with 3000 and
  // keeps x.
  EXPECT_EQ(p.Velocity(), Vector2(-10.0f, 3000.0f));
  // The remaining lives are counted on the behaviour: 2 at launch, 1 after the first bottom
  // contact, and the next contact ends the shot.
  EXPECT_EQ(dynamic_cast<BounceOffWall&>(*p.behaviours[0]).lives, 1);
  p.HitWall({0.0f, 1.0f});  // second: out of lives
  EXPECT_FALSE(p.Active());
}

TEST_F(MovementTest, WallRulesBeforeTheFirstBounceAndOnExpireOnHit) {
  auto m = std::make_shared<BounceOffWallModel>();
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, 10.0f});
  // Set explicitly, because the top wall's answer depends on this flag alone here: the same
  // question is asked again below with the flag on.
  p.SetHasBounced(false);
  EXPECT_FALSE(p.CanHitWall({0.0f, -1.0f}));  // the top wall lets an unbounced shot through
  EXPECT_TRUE(p.CanHitWall({1.0f, 0.0f}));
  EXPECT_TRUE(p.CanHitWall({0.0f, 1.0f}));
  p.SetHasBounced(true);
  EXPECT_TRUE(p.CanHitWall({0.0f, -1.0f}));

  auto expiring = std::make_shared<BounceOffWallModel>();
  expiring->expireOnHit = true;
  Projectile& q = Launch(Loadout(expiring), {0.0f, 0.0f}, {10.0f, 0.0f});
  q.HitWall({-1.0f, 0.0f});
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.Velocity(), Vector2(10.0f, 0.0f));  // expired, not reflected
}

TEST_F(MovementTest, EntityBouncesLiftSlowShotsToTheBounceForce) {
  struct Case {
    float speed;
    float expectedSpeed;
  };
  // The obstacle's force of 250 times the multiplier of 2 gives a floor of 500 for the speed after
  // the bounce. A shot at 200 is lifted to 500, while one at 800 is already faster and keeps its
  // speed.
  const Case cases[] = {{200.0f, 500.0f}, {800.0f, 800.0f}};
  for (const Case& c : cases) {
    // A new obstacle for each case keeps its view log at exactly one trigger.
    Obstacle& o = AddObstacle(5, {0.0f, 0.0f});
    o.bounceForce = 250.0f;
    auto m = std::make_shared<BounceOffEntityModel>();
    m->bounceMultiplier = 2.0f;
    // Starting straight above the obstacle and moving down makes the contact vertical, so x has to
    // stay zero.
    Projectile& p = Launch(Loadout(m), {0.0f, 10.0f}, {0.0f, -c.speed});
    p.HitEntity(&o);
    EXPECT_NEAR(p.Velocity().y, c.expectedSpeed, 1e-2f) << c.speed;  // reflected upwards
    EXPECT_NEAR(p.Velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(ViewLog(o.Display()).All("SetTrigger").size(), 1u) << "an obstacle bounced off is hit";
  }
}

TEST_F(MovementTest, EntityBouncesSkipIgnoredKinds) {
  Pomble& pomble = AddPomble(PombleType::Red, {0.0f, 0.0f});
  Obstacle& obstacle = AddObstacle(5, {0.0f, 0.0f});
  struct Case {
    bool ignoreRederer;
    bool ignoreObstacles;
    LevelEntity* target;
    bool bounces;
  };
  const Case cases[] = {
      {true, false, &pomble, false},
      {true, false, &obstacle, true},
      {false, true, &obstacle, false},
      {false, true, &pomble, true},
  };
  for (const Case& c : cases) {
    auto m = std::make_shared<BounceOffEntityModel>();
    m->ignoreRederer = c.ignoreRederer;
    m->ignoreObstacles = c.ignoreObstacles;
    Projectile& p = Launch(Loadout(m), {0.0f, 10.0f}, {0.0f, -100.0f});
    p.behaviours[0]->OnHitEntity(c.target, true);  // movement-only hits bounce too
    // Each shot starts at -100 vertically, so a positive speed afterwards means that it bounced.
    EXPECT_EQ(p.Velocity().y > 0.0f, c.bounces);
  }
}

TEST_F(MovementTest, ExpireAfterSecondsExpiresOnTheFirstSubStepPastTheDuration) {
  auto m = std::make_shared<ExpireAfterSecondsModel>();
  m->duration = 1.0f;
  auto l = Loadout(m);
  // The loadout's own movement is off, so nothing but the clock can end the shot.
  l->moves = false;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 0.0f});
  int subSteps = 0;
  while (p.Active() && subSteps < 10) {
    // A step of 0.25 is exact in binary, so four of them add up to exactly 1 with no rounding. The
    // shot is still active after the fifth, at 1.25 s, and the sixth is the first step to begin
    // past the duration.
    p.Process(0.25f);
    ++subSteps;
  }
  EXPECT_EQ(subSteps, 6);  // at exactly 1 s (after the fourth) it has not passed yet
}

TEST_F(MovementTest, ExpireAfterSecondsResetsOnTheContactsItNames) {
  Pomble& pomble = AddPomble(PombleType::Red, {0.0f, 0.0f});
  Obstacle& obstacle = AddObstacle(5, {0.0f, 0.0f});
  struct Case {
    bool wall, obstacle, pomble;
    LevelEntity* target;  // none: a wall contact
    bool movementOnly;
    bool reset;
  };
  // Each flag answers only to its own kind of contact: the wall case fails without its flag, and
  // an obstacle doesn't reset a clock that names pombles. A movement-only touch of a pomble
  // doesn't count either.
  const Case cases[] = {
      {true, false, false, nullptr, false, true},   {false, false, false, nullptr, false, false},
      {false, false, true, &pomble, false, true},   {false, false, true, &pomble, true, false},
      {false, false, true, &obstacle, false, false}, {false, true, false, &obstacle, false, true},
  };
  for (const Case& c : cases) {
    auto m = std::make_shared<ExpireAfterSecondsModel>();
    m->duration = 10.0f;
    m->resetOnHitWall = c.wall;
    m->resetOnHitObstacle = c.obstacle;
    m->resetOnHitPomble = c.pomble;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& b = dynamic_cast<ExpireAfterSeconds&>(*p.behaviours[0]);
    // Runs the clock to 0.5 directly on the behaviour. The duration of 10 is far away, so expiry
    // can't interfere, and both possible results are exact floats that can be compared for
    // equality.
    b.Process(0.5f);
    if (c.target == nullptr) {
      b.OnHitWall({1.0f, 0.0f});
    } else {
      b.OnHitEntity(c.target, c.movementOnly);
    }
    EXPECT_EQ(b.currentDuration, c.reset ? 0.0f : 0.5f);
  }
}

TEST_F(MovementTest, TeardropLoopsAlongTheFireDirectionAndMirrorsOddIndices) {
  float firstSide = 0.0f;
  // The even member has to run first, because its side is stored and the odd member is compared
  // with its negation. The test fixes that the two are mirrored, not which of them goes left.
  for (std::int32_t index : {0, 1}) {
    auto m = std::make_shared<TeardropMovementModel>();
    m->speed = 3.14159265f / 2.0f;  // a quarter loop per second
    m->radius = 100.0f;
    auto l = Loadout(m);
    l->moves = false;
    Projectile& p = Launch(l, {10.0f, 20.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}, index);
    p.Process(1.0f);  // t = pi / 2: sideways, mirrored for the odd member
    const float side = p.Position().x - 10.0f;
    // The fire direction is straight down, so progress along it shows in y: one radius after a
    // quarter of the loop and two at half. The sideways part is about 70.7 at the quarter and zero
    // again at the half.
    EXPECT_NEAR(p.Position().y, 20.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(side), 100.0f * std::sin(3.14159265f / 4.0f), 1e-3f);
    if (index == 0) firstSide = side;
    if (index == 1) {
      EXPECT_NEAR(side, -firstSide, 1e-3f);
    }
    p.Process(1.0f);  // t = pi: the far point, 2 radii along the fire direction
    EXPECT_NEAR(p.Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.Position().y, 20.0f - 200.0f, 1e-3f);
    // The clock is now at 3.9 s, a phase of about 6.13, just short of the full loop at 6.28. The
    // next 0.2 s takes it to about 6.44.
    p.Process(1.9f);
    EXPECT_TRUE(p.Active());
    p.Process(0.2f);  // past 2 pi: the loop is closed
    EXPECT_FALSE(p.Active());
  }
}

TEST_F(MovementTest, LineMovementTakesOneSegmentPerSpreadMemberAndEndsAtItsEnd) {
  auto m = std::make_shared<TravelAlongLineMovementModel>();
  m->speed = 2.0f;
  m->lines = {{{0.0f, 0.0f}, {100.0f, 0.0f}}, {{0.0f, 10.0f}, {0.0f, 110.0f}}, {{-5.0f, 0.0f}, {-5.0f, -100.0f}}};
  // The fourth entry repeats the first because index 3 wraps round to segment 0 of the three.
  const Vector2 halfway[] = {{50.0f, 0.0f}, {0.0f, 60.0f}, {-5.0f, -50.0f}, {50.0f, 0.0f}};
  for (std::int32_t index = 0; index < 4; ++index) {
    auto l = Loadout(m);
    l->moves = false;
    Projectile& p = Launch(l, {300.0f, 300.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, index);
    // The launch already moves the shot from the fire position (300, 300) to the start of its
    // segment and clears its velocity.
    EXPECT_EQ(p.Position(), m->lines[static_cast<std::size_t>(index % 3)].lineStart);
    EXPECT_EQ(p.Velocity(), Vector2(0.0f, 0.0f));
    // The speed is in segments per second, whatever their length: 2 * 0.25 is half the way. The
    // next 0.5 s would reach 1.5, which is clamped to 1, so the end point is met exactly.
    p.Process(0.25f);
    EXPECT_NEAR(p.Position().x, halfway[index].x, 1e-3f) << index;
    EXPECT_NEAR(p.Position().y, halfway[index].y, 1e-3f) << index;
    EXPECT_TRUE(p.Active());
    p.Process(0.5f);  // clamped at the end, then expired
    EXPECT_EQ(p.Position(), m->lines[static_cast<std::size_t>(index % 3)].lineEnd);
    EXPECT_FALSE(p.Active());
  }
}

TEST_F(MovementTest, LineMovementWithoutSegmentsExpiresWhenFired) {
  auto m = std::make_shared<TravelAlongLineMovementModel>();
  m->speed = 1.0f;
  // With an empty list there is no segment for any index, so the shot must end during the launch
  // and stay where it was fired.
  Projectile& p = Launch(Loadout(m), {1.0f, 2.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, 3);
  EXPECT_FALSE(p.Active());
  p.Process(0.1f);  // the outro runs without touching the missing segment
  EXPECT_EQ(p.Position(), Vector2(1.0f, 2.0f));
}

// The result isn't wrapped into 0 to 360. From 350 towards 10 the short way is +20, so a large
// step ends at 370; from 10 towards 350 it ends at -10. A caller that compares angles has to allow
// for both.
TEST(TurnRuleTest, TurnsTheShortWayAndNeverOvershoots) {
  struct Case {
    float current, wanted, step, expected;
  };
  const Case cases[] = {
      {350.0f, 10.0f, 90.0f, 370.0f},  // +20 the short way, stopping at the wanted angle
      {350.0f, 10.0f, 5.0f, 355.0f},  {10.0f, 350.0f, 90.0f, -10.0f}, {0.0f, 90.0f, 30.0f, 30.0f},
      {90.0f, 0.0f, 30.0f, 60.0f},    {0.0f, 180.0f, 10.0f, -10.0f},  // exactly opposite: against the sign of d
      {0.0f, 0.0f, 10.0f, 0.0f},      {100.0f, 200.0f, 0.0f, 100.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(TurnTowards(c.current, c.wanted, c.step), c.expected) << c.current << " -> " << c.wanted;
  }
}

TEST_F(MovementTest, RotateToDirectionTurnsTheViewByTheTurnRule) {
  auto m = std::make_shared<RotateToDirectionModel>();
  m->offset = 90.0f;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, 1.0f});
  // The heading of (0, 1) is 90 degrees and the offset adds 90. Without lerp the view takes the
  // full angle during the launch.
  EXPECT_NEAR(p.Display()->Rotation().eulerAngles().z, 180.0f, 1e-3f);  // at once in Fire

  auto lerp = std::make_shared<RotateToDirectionModel>();
  lerp->lerp = true;
  lerp->lerpSpeed = 10.0f;
  auto l = Loadout(lerp);
  l->moves = false;
  Projectile& q = Launch(l, {0.0f, 0.0f}, {0.0f, 1.0f});
  EXPECT_NEAR(q.Display()->Rotation().eulerAngles().z, 0.0f, 1e-3f);  // dt 0 in Fire: no turn
  q.Process(1.0f);
  // With lerp the turn is limited to the speed times the step, 10 * 1 degrees, well short of the
  // heading of 90.
  EXPECT_NEAR(q.Display()->Rotation().eulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(MovementTest, AttachedMovementsEndWithTheirParent) {
  // The parent has no behaviours and no velocity, so it stays at (100, 100) and the children's
  // positions can be worked out from there.
  auto parentLoadout = Loadout();
  Projectile& parent = Launch(parentLoadout, {100.0f, 100.0f}, {0.0f, 0.0f});

  auto follow = std::make_shared<FollowParentMovementModel>();
  auto orbit = std::make_shared<OrbitAroundParentMovementModel>();
  orbit->orbitDistance = 50.0f;
  orbit->introSpeed = 100.0f;
  orbit->orbitSpeed = 90.0f;
  orbit->startingAngle = 90.0f;
  auto l1 = Loadout(follow);
  auto l2 = Loadout(orbit);
  l1->moves = l2->moves = false;
  Projectile& follower = Launch(l1, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 0, false, &parent);
  Projectile& orbiter = Launch(l2, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 1, false, &parent);
  follower.Process(0.1f);
  orbiter.Process(1.0f);  // 90 * index 1 + 90 degrees, half way out
  EXPECT_EQ(follower.Position(), Vector2(100.0f, 100.0f));
  // At 180 degrees and a distance of 50 the orbiter is to the left of its parent, at x = 50.
  // Another second at 90 degrees per second brings it to 270, straight below, at y = 50.
  EXPECT_NEAR(orbiter.Position().x, 100.0f - 50.0f, 1e-3f);
  EXPECT_NEAR(orbiter.Position().y, 100.0f, 1e-3f);
  orbiter.Process(1.0f);  // clamped at the orbit distance, turned on to 270 degrees
  EXPECT_NEAR(orbiter.Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(orbiter.Position().y, 100.0f - 50.0f, 1e-3f);

  // The children don't depend on the parent's position any more after this; each gets one short
  // step in which to end.
  parent.Expire();
  follower.Process(0.1f);
  orbiter.Process(0.1f);
  EXPECT_FALSE(follower.Active());
  EXPECT_FALSE(orbiter.Active());
}

TEST_F(MovementTest, DelayedLerpWaitsHitsNothingThenArrives) {
  auto m = std::make_shared<DelayedLerpMovementModel>();
  m->delay = 0.5f;
  m->time = 1.0f;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {1.0f, 0.0f}, {100.0f, -200.0f});
  EXPECT_FALSE(p.CanMove());
  Dummy& d = AddDummy({0.0f, 0.0f});
  // The clock is at 0.25 s, still inside the delay of 0.5, so the shot neither moves nor accepts a
  // hit. After the next step it is at 1 s, which is 0.5 s into a journey of 1 s, hence the middle.
  // At 1.5 s it arrives and expires.
  p.Process(0.25f);
  EXPECT_EQ(p.Position(), Vector2(0.0f, 0.0f));
  EXPECT_FALSE(p.behaviours[0]->CanHitEntity(&d));
  p.Process(0.75f);  // 1 s: half way
  EXPECT_TRUE(p.behaviours[0]->CanHitEntity(&d));
  EXPECT_NEAR(p.Position().x, 50.0f, 1e-3f);
  EXPECT_NEAR(p.Position().y, -100.0f, 1e-3f);
  p.Process(0.5f);
  EXPECT_NEAR(p.Position().x, 100.0f, 1e-3f);
  EXPECT_FALSE(p.Active());
}

TEST_F(MovementTest, DelayedLerpWithoutTravelTimeArrivesAtOnce) {
  auto m = std::make_shared<DelayedLerpMovementModel>();
  m->delay = 0.0f;
  m->time = 0.0f;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {1.0f, 0.0f}, {30.0f, 40.0f});
  // Delay, travel time and step are all zero, so there is no elapsed share to compute. The shot
  // still has to land exactly on its target, without a division of zero by zero reaching the
  // position.
  p.Process(0.0f);
  EXPECT_EQ(p.Position(), Vector2(30.0f, 40.0f));
  EXPECT_FALSE(p.Active());
}

TEST_F(MovementTest, StraightAndDownMovementsKeepTheirSpeedSlowingAfterAContact) {
  auto straight = std::make_shared<TravelStraightMovementModel>();
  straight->speed = 300.0f;
  straight->duration = 10.0f;
  straight->slowDownOnHit = true;
  Projectile& p = Launch(Loadout(straight), {0.0f, 0.0f}, {3.0f, 4.0f});
  // The launch keeps the direction of (3, 4) but replaces its length of 5 with the model's speed.
  EXPECT_NEAR(p.Velocity().magnitude(), 300.0f, 1e-3f);
  Dummy& d = AddDummy({500.0f, 500.0f});
  // This question has an effect: the dummy stands far away at (500, 500), yet being asked about it
  // slows the next step to a third, 100 of 300. One step later the full speed is back, so calling
  // CanHitEntity as a mere check changes the flight.
  EXPECT_TRUE(p.behaviours[0]->CanHitEntity(&d));
  p.Process(0.01f);
  EXPECT_NEAR(p.Velocity().magnitude(), 100.0f, 1e-3f);
  p.Process(0.01f);
  EXPECT_NEAR(p.Velocity().magnitude(), 300.0f, 1e-3f);

  auto down = std::make_shared<TravelDownMovementModel>();
  down->speed = 100.0f;
  down->duration = 100.0f;
  // At 100 units a second a step of 0.01 s covers one unit, so a shot that starts at -799 leaves
  // the board within two steps, long before its duration of 100 s. The sideways part of its launch
  // velocity is dropped.
  Projectile& q = Launch(Loadout(down), {0.0f, -799.0f}, {5.0f, 5.0f});
  q.Process(0.01f);
  EXPECT_EQ(q.Velocity(), Vector2(0.0f, -100.0f));
  EXPECT_TRUE(q.Active());
  q.Process(0.01f);  // below the board's bottom before its duration
  EXPECT_FALSE(q.Active());
}

TEST_F(MovementTest, TravelDownAfterHitTurnsDownOnDamagingHitsOnly) {
  auto m = std::make_shared<TravelDownAfterHitModel>();
  m->speed = 70.0f;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {10.0f, 10.0f});
  Dummy& d = AddDummy({0.0f, 0.0f});
  // The second argument marks a movement-only contact, which leaves the velocity alone. The
  // damaging hit that follows replaces the whole velocity, x included.
  p.behaviours[0]->OnHitEntity(&d, true);
  EXPECT_EQ(p.Velocity(), Vector2(10.0f, 10.0f));
  p.behaviours[0]->OnHitEntity(&d, false);
  EXPECT_EQ(p.Velocity(), Vector2(0.0f, -70.0f));
}

TEST_F(MovementTest, ARecordOfAnotherClassLeavesTheBehaviourInert) {
  // Declared before the behaviour that receives its raw pointer, so it is destroyed after it.
  auto wrong = std::make_shared<TeardropMovementModel>();
  TravelStraightMovement b;
  Projectile& p = Launch(Loadout(), {0.0f, 0.0f}, {1.0f, 0.0f});
  // The behaviour is set up by hand with a model of a class it doesn't expect. Init has to accept
  // that, and the later calls must change nothing: even 100 s neither steers nor expires the shot.
  b.Init(&level, &p, wrong.get());
  b.Fire({1.0f, 0.0f}, {0.0f, 0.0f}, nullptr);
  b.Process(100.0f);
  EXPECT_TRUE(p.Active());
  EXPECT_EQ(p.Velocity(), Vector2(1.0f, 0.0f));
}

}  // namespace
}  // namespace Quorbit::behaviourtest

namespace Quorbit::behaviourtest {
namespace {

TEST_F(MovementTest, FollowParentRotationCopiesOrTurnsTowardsTheParentsHeading) {
  auto parentLoadout = Loadout();
  Projectile& parent = Launch(parentLoadout, {0.0f, 0.0f}, {0.0f, 5.0f});  // heading 90 degrees
  auto copy = std::make_shared<FollowParentRotationModel>();
  auto turn = std::make_shared<FollowParentRotationModel>();
  turn->lerp = true;
  turn->lerpSpeed = 45.0f;
  auto l1 = Loadout(copy);
  auto l2 = Loadout(turn);
  // Movement is off for both children, so only their velocities are tested here.
  l1->moves = l2->moves = false;
  Projectile& copier = Launch(l1, {0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}, 0, false, &parent);
  Projectile& turner = Launch(l2, {0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}, 0, false, &parent);
  copier.Process(1.0f);
  turner.Process(1.0f);
  // Without lerp the parent's velocity is taken whole, its length of 5 included, in place of the
  // child's own 2.
  EXPECT_EQ(copier.Velocity(), Vector2(0.0f, 5.0f));
  // With lerp only the heading moves, from 0 towards 90 at 45 degrees per second. The result has
  // length 1, neither the child's 2 nor the parent's 5, so x and y are both about 0.707.
  EXPECT_NEAR(turner.Velocity().x, std::cos(3.14159265f / 4.0f), 1e-4f);  // 45 degrees, unit speed
  EXPECT_NEAR(turner.Velocity().y, std::sin(3.14159265f / 4.0f), 1e-4f);
  parent.Expire();
  copier.Process(1.0f);
  EXPECT_FALSE(copier.Active());
}

}  // namespace
}  // namespace Quorbit::behaviourtest
