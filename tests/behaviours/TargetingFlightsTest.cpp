// Targeting behaviours that choose once and fly: the random strongest target, the flight to a
// chosen pomble, the steered flight to the projectile's target, the straight flight past the aim
// point and the curved path. Boards are target dummies (and real pombles where the kind matters).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "behaviours/BehaviourFixture.h"
#include "engine/core/Random.h"
#include "level/ScriptedBehaviour.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// Runs targeting behaviours on real projectiles and checks which entity they choose, where they
// head and when the shot ends. A test fills a board with dummies, files them with BuildGrid, then
// builds a model and fires it through Launch or by hand; most choices are made during that fire,
// so the board must be complete before it. Later Process calls move the shot on in small steps. A
// scripted listener placed after the behaviour under test writes the hooks it receives to a log
// shared by the whole process, and the tests read hits back from there.
class TargetingFlightsTest : public BehaviourFixture {
 protected:
  // The hook log outlives a single test, so lines left by an earlier one would be counted here.
  TargetingFlightsTest() { leveltest::HookLog().clear(); }

  // Drops every projectile, then the dummies: a live shot may still hold one of them.
  void ClearBoard() {
    level.projectilesToExpire.clear();
    level.newProjectiles.clear();
    level.projectiles.clear();
    dummies.clear();
  }

  // The tag becomes the "L:" at the start of this model's log lines, which Heard looks for. Pass
  // it to Loadout after the model under test, so that it hears what that behaviour has already
  // settled.
  static std::shared_ptr<leveltest::ScriptedModel> Listener() {
    auto m = std::make_shared<leveltest::ScriptedModel>();
    m->tag = "L";
    return m;
  }
  // Returns the listener's lines in the order they were logged, without the two characters of
  // "L:". rfind with position 0 is a starts-with test, so "Fire" matches a line that goes on with
  // details of the target.
  static std::vector<std::string> Heard(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : leveltest::HookLog()) {
      if (line.rfind("L:" + prefix, 0) == 0) out.push_back(line.substr(2));
    }
    return out;
  }
  // The index follows the order of models given to Loadout, so 0 is the behaviour under test. The
  // cast is to a reference: a behaviour of another class throws std::bad_cast instead of yielding
  // null.
  template <class B>
  static B& Behaviour(Projectile& p, std::size_t index = 0) {
    return dynamic_cast<B&>(*p.behaviours[index]);
  }
  // Radians from the positive x axis, turning towards positive y: (1, 0) gives 0 and (0, 1) gives
  // about 1.571.
  static float AngleOf(Vector2 v) { return std::atan2(v.y, v.x); }
};

// Launches one shot for each of forty seeds and gathers the indices picked. Comparing whole sets
// checks both sides: an index outside the leading run fails, and so does an allowed one that no
// seed produced. Fixed seeds keep the outcome repeatable.
TEST_F(TargetingFlightsTest, RandomStrongestTargetDrawsFromTheLeadingRunOfOneType) {
  struct Case {
    const char* name;
    std::vector<PombleType> board;  // in list order
    DamageType damageType;
    std::set<std::size_t> picks;  // indices into board that may be picked; all of them must turn up
  };
  const Case cases[] = {
      {"two dozes around a red", {PombleType::Doze, PombleType::Red, PombleType::Doze}, DamageType::NORMAL, {0, 2}},
      // Same strength, other type: the run ends at the vuvi.
      {"a vuvi ends the run", {PombleType::Doze, PombleType::Vuvi, PombleType::Doze}, DamageType::NORMAL, {0}},
      {"weaker kinds rank later", {PombleType::Golden, PombleType::Pink, PombleType::Zebra}, DamageType::NORMAL, {2}},
      {"no type and immune kinds are left out", {PombleType::None, PombleType::Lead, PombleType::Red},
       DamageType::SHARP, {2}},
  };
  for (const Case& c : cases) {
    ClearBoard();
    for (std::size_t i = 0; i < c.board.size(); ++i) AddDummy({static_cast<float>(i) * 100.0f, 0.0f}, c.board[i]);
    BuildGrid();
    std::set<std::size_t> seen;
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
      engine::Random::InitState(seed);
      auto m = std::make_shared<GetRandomStrongestTargetModel>();
      m->damageType = c.damageType;
      // Fired, the projectile asks once; that first pick is the one recorded.
      Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
      const auto& picks = Behaviour<GetRandomStrongestTarget>(p).prevTargets;
      ASSERT_EQ(picks.size(), 1u) << c.name;
      // Picks are stored as entity IDs, so they are mapped back to board positions; dummies were
      // added in board order. An ID that is not found gives board.size(), which is in no expected
      // set and so fails the comparison below.
      const auto it = std::find_if(dummies.begin(), dummies.end(), [&](const auto& d) { return d->ID() == picks[0]; });
      seen.insert(static_cast<std::size_t>(it - dummies.begin()));
    }
    EXPECT_EQ(seen, c.picks) << c.name;
  }
}

// Follows one behaviour through four requests. Lower rank wins: the doze leads at first, then
// stands at 4 after its pick and loses to the red at 2; the red's own pick takes it to 6, so the
// doze wins again. Picks are demoted, not excluded, so a small board never runs out of targets.
TEST_F(TargetingFlightsTest, RandomStrongestTargetRanksItsEarlierPicksLastAndAnswersTheFire) {
  Dummy& doze = AddDummy({0.0f, 0.0f}, PombleType::Doze);
  Dummy& red = AddDummy({100.0f, 0.0f}, PombleType::Red);
  BuildGrid();
  engine::Random::InitState(3);
  auto m = std::make_shared<GetRandomStrongestTargetModel>();
  // The projectile asks while it is fired: the listener after it hears the chosen target.
  Projectile& p = Launch(Loadout(m, Listener()), {0.0f, 0.0f}, {0.0f, -1.0f});
  EXPECT_EQ(Heard("Fire").size(), 1u);
  EXPECT_NE(Heard("Fire")[0].find("target"), std::string::npos);
  auto& b = Behaviour<GetRandomStrongestTarget>(p);
  ASSERT_EQ(b.prevTargets, std::vector<std::int32_t>{doze.ID()});
  EXPECT_EQ(p.GetTarget(), &red);   // the doze now ranks 4, the red 2
  EXPECT_EQ(p.GetTarget(), &doze);  // 4 against 6
  EXPECT_EQ(b.prevTargets, (std::vector<std::int32_t>{doze.ID(), red.ID(), doze.ID()}));

  // The grid is rebuilt straight after the dummies are destroyed, so that the next request does
  // not meet entities that are gone.
  dummies.clear();
  BuildGrid();
  EXPECT_EQ(p.GetTarget(), nullptr);
  // A request that finds nothing returns null and records no pick, so the history stays at three.
  EXPECT_EQ(b.prevTargets.size(), 3u);
}

// CLOSEST takes the second nearest to the projectile: of distances 300, 50 and 80 it picks 80, and
// a lone candidate is taken as it is. A hidden or popped dummy at 60 would be second if it
// counted, which is what those rows detect. STRONGEST searches around the aim point instead: a
// Doze 90 away is in reach, a Red 115 away is not, and a hidden Ceramic at 30 beats a visible one
// at 60.
TEST_F(TargetingFlightsTest, FlightToThePombleChoosesByItsHomingType) {
  struct Spot {
    Vector2 at;
    PombleType type;
    bool hidden;
    float size;
    bool active = true;
  };
  struct Case {
    const char* name;
    HomingType mode;
    std::vector<Spot> board;
    std::vector<PombleType> ignoreTypes;
    int expected;  // index into board, -1 for none
  };
  // The projectile starts at the origin and is aimed at (0, -400).
  const Case cases[] = {
      {"closest: the second nearest",
       HomingType::CLOSEST,
       {{{0, -300}, PombleType::Red, false, 10}, {{50, 0}, PombleType::Red, false, 10}, {{0, 80}, PombleType::Red, false, 10}},
       {},
       2},
      {"closest: a single one", HomingType::CLOSEST, {{{50, 0}, PombleType::Red, false, 10}}, {}, 0},
      // Popped earlier in the step, still filed in the grid until its rebuild.
      {"closest: a popped one is passed over",
       HomingType::CLOSEST,
       {{{50, 0}, PombleType::Red, false, 10}, {{60, 0}, PombleType::Red, false, 10, false}, {{0, 80}, PombleType::Red, false, 10}},
       {},
       2},
      {"strongest: a popped doze is passed over",
       HomingType::STRONGEST,
       {{{0, -400}, PombleType::Red, false, 10}, {{90, -400}, PombleType::Doze, false, 10, false}},
       {},
       0},
      {"closest: hidden ones are not seen",
       HomingType::CLOSEST,
       {{{50, 0}, PombleType::Red, false, 10}, {{60, 0}, PombleType::Red, true, 10}, {{0, 80}, PombleType::Red, false, 10}},
       {},
       2},
      {"strongest: the doze near the aim point over the red on it",
       HomingType::STRONGEST,
       {{{0, -400}, PombleType::Red, false, 10}, {{90, -400}, PombleType::Doze, false, 10}},
       {},
       1},
      {"strongest: of two ceramics the nearer, hidden or not",
       HomingType::STRONGEST,
       {{{0, -460}, PombleType::Ceramic, false, 10}, {{0, -430}, PombleType::Ceramic, true, 10}},
       {},
       1},
      {"strongest: ignored kinds are passed over",
       HomingType::STRONGEST,
       {{{0, -400}, PombleType::Red, false, 10}, {{90, -400}, PombleType::Doze, false, 10}},
       {PombleType::Doze},
       0},
      {"strongest: nothing within reach of the aim point", HomingType::STRONGEST,
       {{{0, -515}, PombleType::Red, false, 10}}, {}, -1},
  };
  for (const Case& c : cases) {
    ClearBoard();
    for (const Spot& s : c.board) {
      Dummy& d = AddDummy(s.at, s.type);
      d.hidden = s.hidden;
      d.radius = s.size;
    }
    BuildGrid();
    // Deactivated after BuildGrid on purpose: the popped dummies must still be filed in the grid,
    // so that the behaviour itself has to pass them over.
    for (std::size_t i = 0; i < c.board.size(); ++i) dummies[i]->active = c.board[i].active;
    auto m = std::make_shared<TravelTowardsPombleOnSpawnModel>();
    m->speed = 100.0f;
    m->homing = true;
    m->duration = 5.0f;
    m->homingType = c.mode;
    m->ignoreTypes = c.ignoreTypes;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, -400.0f});
    auto& b = Behaviour<TravelTowardsPombleOnSpawn>(p);
    LevelEntity* expected = c.expected < 0 ? nullptr : dummies[static_cast<std::size_t>(c.expected)].get();
    EXPECT_EQ(b.targetPomble, expected) << c.name;
    // The shot starts at the origin, so the target's position is also the way to it. For the Doze
    // at (90, -400) the length is 410, giving a velocity of about (21.95, -97.56) at speed 100.
    // Without a target the heading is towards the aim point, straight down.
    const Vector2 heading = expected != nullptr ? expected->Position().normalized() : Vector2(0.0f, -1.0f);
    EXPECT_NEAR(p.Velocity().x, heading.x * 100.0f, 1e-3f) << c.name;
    EXPECT_NEAR(p.Velocity().y, heading.y * 100.0f, 1e-3f) << c.name;
  }
}

// Counts the Process calls until the hit. The target is 100 away, so a hit in the first call
// cannot come from arriving; it shows the immediate strike of the two cases without pursuit.
TEST_F(TargetingFlightsTest, FlightToThePombleStrikesOnArrivalOrAtOnceWithoutHoming) {
  struct Case {
    bool homing;
    bool targetActive;
    int processesBeforeHit;
  };
  // Homing: the target 100 away at speed 100 needs movement; without it (or once the target is
  // gone) the first sub-step strikes.
  const Case cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 11}};
  for (const Case& c : cases) {
    leveltest::HookLog().clear();
    ClearBoard();
    // Makes the other dummy the second nearest, which CLOSEST picks. It also lies on the straight
    // way there, so the log would show it if the flight struck what it passes.
    Dummy& near = AddDummy({0.0f, -50.0f});
    Dummy& target = AddDummy({0.0f, -100.0f});
    BuildGrid();
    auto m = std::make_shared<TravelTowardsPombleOnSpawnModel>();
    m->speed = 600.0f;
    m->homing = c.homing;
    m->duration = 10.0f;
    m->homingType = HomingType::CLOSEST;
    Projectile& p = Launch(Loadout(m, Listener()), {0.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, -400.0f});
    (void)near;
    // Changed after the launch, because an inactive dummy would not have been chosen in the first
    // place.
    target.active = c.targetActive;
    int processes = 0;
    // The cap turns a flight that never arrives into a failed count instead of an endless loop. A
    // hundred steps of 0.01 s are far below the duration of 10, so running out of time cannot pass
    // for a hit.
    while (p.Active() && processes < 100) {
      p.Process(0.01f);
      ++processes;
    }
    EXPECT_EQ(processes, c.processesBeforeHit) << c.homing << c.targetActive;
    EXPECT_EQ(Heard("OnHitEntity"), std::vector<std::string>{"OnHitEntity " + std::to_string(target.ID()) + " hit"});
    EXPECT_FALSE(p.Active());
  }
}

TEST_F(TargetingFlightsTest, FlightToThePombleWithoutOneEndsAtTheAimPointOrOnTime) {
  BuildGrid();
  auto m = std::make_shared<TravelTowardsPombleOnSpawnModel>();
  m->speed = 100.0f;
  m->duration = 0.5f;
  m->homingType = HomingType::STRONGEST;
  Projectile& arrives = Launch(Loadout(m, Listener()), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -3.0f});
  EXPECT_NEAR(arrives.Velocity().y, -100.0f, 1e-3f);  // heads for the aim point, not along the fire
  arrives.Process(0.01f);  // moves 1.3 units: 1.7 left, inside the radius of 5
  EXPECT_FALSE(arrives.Active());
  // Arriving at a bare point still sends the hit hook, with no entity, so behaviours later in the
  // loadout must cope with null.
  EXPECT_EQ(Heard("OnHitEntity"), std::vector<std::string>{"OnHitEntity none hit"});

  Projectile& times = Launch(Loadout(m), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -400.0f});
  // 49 steps of 0.01 s reach 0.49, just short of the duration of 0.5. The last step is 0.011
  // rather than 0.01, so rounding in the sum cannot leave the total a hair below the limit. The
  // aim point is too far off to be reached first.
  for (int i = 0; i < 49; ++i) times.Process(0.01f);
  EXPECT_TRUE(times.Active());
  times.Process(0.011f);
  EXPECT_FALSE(times.Active());
}

// The wanted heading is a quarter turn away, about 1.5708 radians. In a step of 0.01 s LERP covers
// 0.2 of it at distance 100, 0.06 at 300 and 0.02 at 700, while SNAP covers it all at any
// distance. Speed stays at 50 throughout.
TEST_F(TargetingFlightsTest, SteeredFlightTurnsByDistanceBandAndDrawsTwicePerStepOnlyWhenLerping) {
  struct Case {
    TrackingType tracking;
    float distance;
    float expectedTurn;  // radians in one step of 0.01 s
    int draws;
  };
  const Case cases[] = {
      {TrackingType::LERP, 100.0f, 0.31415928f, 2},
      {TrackingType::LERP, 300.0f, 0.09424778f, 2},
      {TrackingType::LERP, 700.0f, 0.031415927f, 2},
      {TrackingType::SNAP, 700.0f, 1.5707964f, 0},
  };
  for (const Case& c : cases) {
    auto m = std::make_shared<TravelTowardsTargetOnSpawnModel>();
    m->speed = 50.0f;
    m->trackingType = c.tracking;
    // Flying right; the aim point straight up.
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, c.distance});
    // A copy of the generator taken before the step. Moved on by the expected number of draws, it
    // must give the same next value as the level's own, so one draw too many or too few shows up.
    Random expectedRng = level.RNG();
    // Calls the behaviour directly, so one step of exactly 0.01 s is measured without anything
    // else the projectile does in its own Process.
    p.behaviours[0]->Process(0.01f);
    EXPECT_NEAR(AngleOf(p.Velocity()), c.expectedTurn, 0.002f) << c.distance;
    EXPECT_NEAR(p.Velocity().magnitude(), 50.0f, 1e-3f);
    for (int i = 0; i < c.draws; ++i) expectedRng.NextDouble();
    EXPECT_EQ(expectedRng.NextDouble(), level.RNG().NextDouble()) << "draws " << c.draws;
  }
}

// The target is 4 units away, close enough to count as reached from the start, so three steps give
// three hits. The behaviour does not expire the shot itself.
TEST_F(TargetingFlightsTest, SteeredFlightReportsAHitEverySubStepAtItsTargetAndFallsBackToThePoint) {
  Dummy& target = AddDummy({0.0f, -4.0f});
  BuildGrid();
  auto m = std::make_shared<TravelTowardsTargetOnSpawnModel>();
  m->speed = 10.0f;
  m->trackingType = TrackingType::SNAP;
  auto l = Loadout(m, Listener());
  l->moves = false;
  l->collideWithRederer = false;
  Projectile* p = level.CreateProjectile(l, engine::Vector3(0.0f, 0.0f, 0.0f), nullptr, 0);
  level.ProcessProjectiles(0.0f);
  // Fired by hand to pass a target entity together with a different aim point; the two lie in
  // different directions, so the later turn can be told apart.
  p->Fire({0.0f, -1.0f}, {300.0f, 0.0f}, &target);
  for (int i = 0; i < 3; ++i) p->Process(0.01f);
  EXPECT_EQ(Heard("OnHitEntity").size(), 3u);
  EXPECT_TRUE(p->Active()) << "left to pierce and the other behaviours";

  // Gone: the shot turns to the aim point and, away from it, reports nothing.
  target.active = false;
  // Drops the three earlier hits, which would otherwise break the check for silence.
  leveltest::HookLog().clear();
  p->Process(0.01f);
  EXPECT_TRUE(Heard("OnHitEntity").empty());
  EXPECT_NEAR(p->Velocity().x, 10.0f, 1e-3f);
  EXPECT_EQ(Behaviour<TravelTowardsTargetOnSpawn>(*p).targetPomble, nullptr);
}

// The first four rows start beyond their aim point along the flight direction, so the first step
// already expires them. The last two have 100 units to go and cover about one per step.
TEST_F(TargetingFlightsTest, StraightFlightExpiresOncePastItsAimPointOrAtAWall) {
  struct Case {
    const char* name;
    Vector2 direction;
    Vector2 aim;
    bool activeAfterOneStep;
  };
  const Case cases[] = {
      {"fired right at a point to its left", {1.0f, 0.0f}, {-100.0f, 0.0f}, false},
      {"fired left at a point to its right", {-1.0f, 0.0f}, {100.0f, 0.0f}, false},
      {"fired up at a point below", {0.0f, 1.0f}, {0.0f, -100.0f}, false},
      {"fired down at a point above", {0.0f, -1.0f}, {0.0f, 100.0f}, false},
      {"fired right at a point to its right", {1.0f, 0.0f}, {100.0f, 0.0f}, true},
      {"fired down at a point below", {0.0f, -1.0f}, {0.0f, -100.0f}, true},
  };
  for (const Case& c : cases) {
    auto m = std::make_shared<TravelStraightTowardsTargetModel>();
    m->speed = 100.0f;
    // The direction is given a length of 7 to show that only its heading matters: the speed
    // checked below still comes from the model.
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, c.direction * 7.0f, c.aim);
    p.Process(0.01f);
    EXPECT_EQ(p.Active(), c.activeAfterOneStep) << c.name;
    if (c.activeAfterOneStep) {
      EXPECT_NEAR(p.Velocity().magnitude(), 100.0f, 1e-3f) << c.name;
    }
  }
  auto m = std::make_shared<TravelStraightTowardsTargetModel>();
  m->speed = 100.0f;
  // The aim point is far ahead, so the wall is what ends this flight.
  Projectile& walled = Launch(Loadout(m), {0.0f, 0.0f}, {1.0f, 0.0f}, {1000.0f, 0.0f});
  walled.HitWall({-1.0f, 0.0f});
  EXPECT_FALSE(walled.Active());
}

// With a linear curve over 2 s, 0.5 s is a quarter of the way: (25, -50) on the way to (100,
// -200). The end is fixed at fire from the target's position, which takes precedence over the aim
// point.
TEST_F(TargetingFlightsTest, PathFlightFollowsItsCurveToTheTargetFixedAtFire) {
  Dummy& target = AddDummy({100.0f, -200.0f});
  auto m = std::make_shared<TravelAlongPathToTargetModel>();
  m->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  m->duration = 2.0f;
  auto l = Loadout(m);
  // The position has to come from the curve alone. The velocity holds the whole offset, and moving
  // by it for 0.5 s would give (50, -100) instead of (25, -50).
  l->moves = false;
  l->collideWithRederer = false;
  Projectile* p = level.CreateProjectile(l, engine::Vector3(0.0f, 0.0f, 0.0f), nullptr, 0);
  level.ProcessProjectiles(0.0f);
  p->Fire({0.0f, -1.0f}, {500.0f, 500.0f}, &target);
  EXPECT_EQ(p->Velocity(), Vector2(100.0f, -200.0f));  // the whole way, for the view's heading
  target.localPosition = {-300.0f, 0.0f};            // not followed after the fire
  p->Process(0.5f);
  EXPECT_NEAR(p->Position().x, 25.0f, 1e-3f);
  EXPECT_NEAR(p->Position().y, -50.0f, 1e-3f);
  EXPECT_TRUE(p->Active());
  // Brings the total to the full 2 s: the shot stands at the curve's end and expires in the same
  // call.
  p->Process(1.5f);
  EXPECT_NEAR(p->Position().x, 100.0f, 1e-3f);
  EXPECT_FALSE(p->Active());

  // Without a target it flies to the aim point; a duration of 0 arrives at once.
  auto instant = std::make_shared<TravelAlongPathToTargetModel>();
  instant->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Projectile& q = Launch(Loadout(instant), {0.0f, 0.0f}, {0.0f, -1.0f}, {40.0f, 40.0f});
  q.behaviours[0]->Process(0.01f);
  EXPECT_EQ(q.Position(), Vector2(40.0f, 40.0f));
  EXPECT_FALSE(q.Active());
}

}  // namespace
}  // namespace Quorbit::behaviourtest
