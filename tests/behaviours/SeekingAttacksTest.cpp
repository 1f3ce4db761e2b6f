// The attacks that keep choosing during flight: the homing blast among the nearest three, beams
// locked on the second nearest with their damage and target timers and their lines, and the
// jumping attack with its jump count, delays and minimum radius.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "level/ScriptedBehaviour.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/presentation/IDisplay.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/Line.h"
#include "src/presentation/Sound.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// Draws nothing but lines, each on an object of its own.
class LineFactory : public IDisplayFactory {
 public:
  // Reports headless and gives back null for the obstacle, pomble, projectile and powerup views,
  // so the beam lines and the effect positions are what a test can observe through this factory.
  bool IsHeadless() const override { return true; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate&) override { return nullptr; }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return nullptr; }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return nullptr; }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return nullptr; }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate&) override { return nullptr; }
  // Keeps the position alone, so a test can check where an effect appeared and how many were asked
  // for, but not its size, rotation or template.
  void CreateEffect(const ObjectTemplate&, Vector2 position, float, float, float, bool) override {
    effects.push_back(position);
  }
  void CreatePopEffect(const std::string&, PombleType, Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(Vector2, std::int32_t, bool) override {}
  // The new object stays owned by the objects list while the beam gets a reference to its Line.
  // That lets a test still look at a line after the beam has dropped its own reference, as long as
  // the factory is alive.
  engine::Ref<Line> GetNewLine(float duration, const ObjectTemplate&) override {
    objects.push_back(engine::GameObject::CreateDetached("Beam"));
    Line* line = objects.back()->AddComponent<Line>();
    line->Init(duration, "Beam");
    return line;
  }
  float GetLayerDepth(DisplayLayer) const override { return 0.0f; }
  // Already completed with an empty template, so a caller has nothing to wait for.
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string&) override {
    return engine::Task<ObjectTemplate>::FromResult(ObjectTemplate{});
  }

  std::vector<std::unique_ptr<engine::GameObject>> objects;
  std::vector<Vector2> effects;
};

class SeekingAttacksTest : public BehaviourFixture {
 protected:
  // The hook log outlives a single test. gtest builds a fresh fixture for each test, so clearing
  // it here keeps HeardHits from counting lines left by an earlier one.
  SeekingAttacksTest() { leveltest::HookLog().clear(); }

  // Drops every projectile, then the dummies: a live shot may still hold one of them.
  void ClearBoard() {
    level.projectilesToExpire.clear();
    level.newProjectiles.clear();
    level.projectiles.clear();
    dummies.clear();
  }

  // Put behind the attack under test in a loadout. Its tag starts its log lines with "L:", which
  // is the prefix HeardHits looks for.
  static std::shared_ptr<leveltest::ScriptedModel> Listener() {
    auto m = std::make_shared<leveltest::ScriptedModel>();
    m->tag = "L";
    return m;
  }
  // Counts the listener's OnHitEntity lines that also contain " hit". Both the tag and the wording
  // of the log line matter: a change to either would make the count 0 without any error here.
  static std::size_t HeardHits() {
    std::size_t n = 0;
    for (const auto& line : leveltest::HookLog()) {
      if (line.rfind("L:OnHitEntity", 0) == 0 && line.find(" hit") != std::string::npos) ++n;
    }
    return n;
  }
  // Looks at the first behaviour alone, so the model under test has to come first in the loadout.
  // Any other type there makes the reference cast throw std::bad_cast, and an empty list is
  // undefined behaviour.
  template <class B>
  static B& Behaviour(Projectile& p) {
    return dynamic_cast<B&>(*p.behaviours[0]);
  }
  // In radians, from -pi to pi, measured from the positive x axis.
  static float AngleOf(Vector2 v) { return std::atan2(v.y, v.x); }

  static std::shared_ptr<ArcaneBlastHomingModel> Blast(float startingHomingSpeed = 180.0f) {
    auto m = std::make_shared<ArcaneBlastHomingModel>();
    m->speed = 100.0f;
    m->startingHomingSpeed = startingHomingSpeed;
    return m;
  }
  // Beams that reach 100 units, deal 2 damage on a 0.25 s damage timer and wait on a 0.5 s target
  // timer. The distances and step lengths in the beam tests are chosen around these numbers.
  static std::shared_ptr<BeamClosestModel> Beams(std::int32_t count) {
    auto m = std::make_shared<BeamClosestModel>();
    m->damage = 2;
    m->from = "Beam";
    m->beamCount = count;
    m->beamDistance = 100.0f;
    m->targetTimer = 0.5f;
    m->damageTimer = 0.25f;
    return m;
  }
};

// The three ineligible entities are 1 or 2 units from the launch point, nearer than the closest
// red at 10. They must be dropped before the nearest three are counted, or they would use up
// places and the reds at 20 and 30 would not be picked.
TEST_F(SeekingAttacksTest, HomingBlastPicksAmongTheNearestThreeEligiblePombles) {
  for (float x : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}) AddPomble(PombleType::Red, {x, 300.0f});
  AddPomble(PombleType::Lead, {0.0f, 302.0f});  // immune to the blast's SHARP damage
  AddObstacle(5, {0.0f, 299.0f});               // not a pomble
  AddDummy({0.0f, 301.0f});                     // not a pomble either
  BuildGrid();
  std::set<std::int32_t> picked;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // The choice among the three is random, so one launch proves little. The fixed seeds 1 to 40
    // make the run repeatable and give each of the three reds many chances to turn up.
    level.SetRNG(Random(static_cast<std::int32_t>(seed)));
    auto m = Blast();
    m->damageType = DamageType::SHARP;
    Projectile& p = Launch(Loadout(m), {0.0f, 300.0f}, {0.0f, -1.0f});
    auto& b = Behaviour<ArcaneBlastHoming>(p);
    ASSERT_NE(b.targetPomble, nullptr);
    picked.insert(b.targetPomble->ID());
    EXPECT_FLOAT_EQ(b.timeTillRecheck, 0.1f);
  }
  // The reds were added first and in order of distance, so indexes 0 to 2 are those at 10, 20 and
  // 30. Comparing whole sets demands that all three are picked at some time and that nothing else
  // ever is.
  const std::set<std::int32_t> nearestThree{level.rederer[0]->ID(), level.rederer[1]->ID(), level.rederer[2]->ID()};
  EXPECT_EQ(picked, nearestThree);
}

// The rate grows by 360 degrees per second every second. The target lies at a right angle to the
// flight, far more than one step can turn, so the measured angle is the full step.
TEST_F(SeekingAttacksTest, HomingBlastTurnsFasterUpToItsCeiling) {
  AddPomble(PombleType::Red, {0.0f, 700.0f});
  BuildGrid();
  Projectile& p = Launch(Loadout(Blast(180.0f)), {0.0f, 0.0f}, {1.0f, 0.0f});
  auto& b = Behaviour<ArcaneBlastHoming>(p);
  EXPECT_EQ(b.homingSpeed, 180.0f);
  // One step of 0.01 s turns by the grown rate: 183.6 degrees per second.
  b.Process(0.01f);
  EXPECT_NEAR(AngleOf(p.Velocity()), 1.836f * 3.1415927f / 180.0f, 1e-4f);
  EXPECT_NEAR(p.Velocity().magnitude(), 100.0f, 1e-3f);
  struct Mark {
    int steps;  // further steps of 0.01 s
    float expected;
  };
  // Steps add up from one mark to the next. With the step already taken, 49 more make 0.5 s: 180 +
  // 360 * 0.5 = 360. Another 300 make 3.5 s: 180 + 360 * 3.5 = 1440, just at the ceiling. The last
  // 650 show that it stays there.
  const Mark marks[] = {{49, 360.0f}, {300, 1440.0f}, {650, 1440.0f}};
  for (const Mark& m : marks) {
    for (int i = 0; i < m.steps; ++i) b.Process(0.01f);
    EXPECT_NEAR(b.homingSpeed, m.expected, 0.05f);
    EXPECT_LE(b.homingSpeed, 1440.0f);
  }
}

TEST_F(SeekingAttacksTest, HomingBlastTurnsAsTheMeasuredAngleSaysAroundTheStep) {
  // The measured turn: the angle to the target by atan2; within the step the blast heads
  // straight at it, otherwise it turns by the step towards it.
  const auto measured = [](Vector2 velocity, Vector2 toTarget, float step, float speed) {
    const Vector2 v = velocity.normalized();
    const Vector2 t = toTarget.normalized();
    // Cross product against dot product gives the signed angle from the heading to the target, so
    // its sign tells which way to turn.
    const float a = std::atan2(v.x * t.y - v.y * t.x, Vector2::Dot(v, t));
    // Held as a double so that sine and cosine are computed in double precision and narrowed
    // afterwards. The float overloads could differ in the last bit, which the exact comparisons
    // below would notice.
    const double turn = a < 0.0f ? -step : step;
    const auto sin = static_cast<float>(std::sin(turn));
    const auto cos = static_cast<float>(std::cos(turn));
    // Squaring both sides compares sizes without regard to the sign. An angle equal to the step
    // counts as within it and gives the target direction itself, not a rotated heading with its
    // rounding.
    const Vector2 heading = a * a <= step * step ? t : Vector2(cos * v.x - sin * v.y, sin * v.x + cos * v.y);
    return heading * speed;
  };
  const Vector2 target(0.0f, 700.0f);
  AddPomble(PombleType::Red, target);
  BuildGrid();
  std::mt19937 rng(3u);
  std::uniform_real_distribution<float> place(-500.0f, 500.0f), edge(-3e-4f, 3e-4f), anywhere(-3.2f, 3.2f);
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 600; ++i) {
    const Vector2 from(place(rng), place(rng));
    Projectile& p = Launch(Loadout(Blast(180.0f)), from, {1.0f, 0.0f});
    auto& b = Behaviour<ArcaneBlastHoming>(p);
    ASSERT_NE(b.targetPomble, nullptr);
    // Some blasts already at the ceiling, so the step stays the same from one to the next.
    if (i % 3 == 0) b.homingSpeed = 1440.0f;
    // The rate grows before it is used. Starting from 180 it becomes 186 degrees per second, a
    // step of 3.1 degrees at 60 steps a second; at the ceiling the step is 24 degrees.
    const float speed = std::min(b.homingSpeed + 360.0f * dt, 1440.0f);
    const float step = speed * (3.1415927f / 180.0f) * dt;
    // Headings near the step either way, exactly at it, square to the target, behind it, anywhere.
    const float toward = std::atan2(target.y - from.y, target.x - from.x);
    // The first two offsets miss the step by at most 0.03 percent on either side, where a slightly
    // different angle calculation would choose the other branch.
    const float offsets[] = {step * (1.0f + edge(rng)), -step * (1.0f + edge(rng)), step, -step,
                             1.5707964f, 3.1415927f, anywhere(rng)};
    // Seven offsets against the every-third rule for the starting rate: 7 and 3 share no factor,
    // so the 600 rounds go through all 21 combinations.
    const float offset = offsets[i % 7];
    const Vector2 heading(std::cos(toward + offset) * 100.0f, std::sin(toward + offset) * 100.0f);
    p.SetVelocity(heading);
    const Vector2 expected = measured(heading, target - from, step, 100.0f);
    b.Process(dt);
    // Compared bit for bit, not within a tolerance, so the blast's steering has to round exactly
    // as the measured version does.
    ASSERT_EQ(p.Velocity().x, expected.x) << i;
    ASSERT_EQ(p.Velocity().y, expected.y) << i;
    // Destroys this round's projectile, so p and b must not be used after it. The red pomble
    // stays, as ClearBoard leaves the pombles alone, and serves as target for the next round.
    ClearBoard();
  }
}

TEST_F(SeekingAttacksTest, HomingBlastRetargetsAfterDamagingHitsAndRechecksWhenIdle) {
  Pomble& first = AddPomble(PombleType::Red, {0.0f, -100.0f});
  Pomble& second = AddPomble(PombleType::Red, {0.0f, -300.0f});
  BuildGrid();
  Projectile& p = Launch(Loadout(Blast()), {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& b = Behaviour<ArcaneBlastHoming>(p);
  ASSERT_NE(b.targetPomble, nullptr);
  // Either red may have been chosen at launch, so the test works out which one is the other
  // instead of assuming an order. With two pombles and the struck one left out, each retarget has
  // a single possible result.
  LevelEntity* other = b.targetPomble == &first ? static_cast<LevelEntity*>(&second) : &first;
  LevelEntity* current = b.targetPomble;
  b.OnHitEntity(current, true);  // movement only: the target stays
  EXPECT_EQ(b.targetPomble, current);
  b.OnHitEntity(current, false);
  EXPECT_EQ(b.targetPomble, other);
  b.OnHitEntity(other, false);
  EXPECT_EQ(b.targetPomble, current);

  // Both gone: no target, straight flight, and a new look only every 0.1 s.
  first.active = false;
  second.active = false;
  dummies.clear();
  // The grid is emptied along with switching both pombles off, so the next look finds nothing at
  // all.
  level.collisionGrid.Clear();
  b.Process(0.05f);
  EXPECT_EQ(b.targetPomble, nullptr);
  Pomble& late = AddPomble(PombleType::Red, {0.0f, -50.0f});
  BuildGrid();
  // Two steps of 0.04 s make 0.08 s since the look that found nothing, less than the 0.1 s wait.
  // The third brings it to 0.12 s.
  b.Process(0.04f);
  b.Process(0.04f);
  EXPECT_EQ(b.targetPomble, nullptr) << "still waiting";
  b.Process(0.04f);  // the wait has run out: this step looks again
  EXPECT_EQ(b.targetPomble, &late);
}

TEST_F(SeekingAttacksTest, HomingBlastArrivingReportsItsHitWhichChoosesTheNextTarget) {
  Pomble& near = AddPomble(PombleType::Red, {0.0f, -20.0f});
  Pomble& far = AddPomble(PombleType::Red, {0.0f, -400.0f});
  BuildGrid();
  auto l = Loadout(Blast(), Listener());
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& b = Behaviour<ArcaneBlastHoming>(p);
  // Both reds are among the nearest three, so the launch could have picked the far one. Setting
  // the target by hand removes that chance from the test.
  b.targetPomble = &near;  // whichever the fire chose, the near one is within reach now
  p.behaviours[0]->Process(0.01f);
  EXPECT_EQ(HeardHits(), 1u);
  EXPECT_EQ(b.targetPomble, &far) << "the struck pomble is left out of the next choice";

  // The hit that uses up the last pierce ends the step for the blast.
  leveltest::HookLog().clear();
  l->pierce = 1;
  Projectile& last = Launch(l, {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& lb = Behaviour<ArcaneBlastHoming>(last);
  lb.targetPomble = &near;
  const Vector2 before = last.Velocity();
  last.behaviours[0]->Process(0.01f);
  EXPECT_FALSE(last.Active());
  EXPECT_EQ(last.Velocity(), before) << "no steering after the shot has ended";
}

// The empty grid leaves the blast without a target. The cases place the border between 590 and 601
// in x and between 790 and 801 in y. Being beyond it is not enough: at x = 601 a shot moving right
// expires, while one moving left is on its way back and lives on.
TEST_F(SeekingAttacksTest, HomingBlastWithoutTargetExpiresBeyondABorderMovingOut) {
  BuildGrid();
  struct Case {
    Vector2 position, velocity;
    bool expires;
  };
  const Case cases[] = {{{601, 0}, {1, 0}, true},    {{601, 0}, {-1, 0}, false}, {{-601, 0}, {-1, 0}, true},
                        {{0, 801}, {0, 1}, true},    {{0, -801}, {0, -1}, true}, {{0, -801}, {0, 1}, false},
                        {{590, 790}, {1, 1}, false}};
  for (const Case& c : cases) {
    Projectile& p = Launch(Loadout(Blast()), {0.0f, 0.0f}, c.velocity);
    // Moved after the launch, so the velocity is already set and the position alone decides which
    // side of the border the shot is on.
    p.SetPosition(c.position);
    p.behaviours[0]->Process(0.01f);
    EXPECT_EQ(!p.Active(), c.expires) << c.position.x << "," << c.position.y;
  }
}

TEST_F(SeekingAttacksTest, BeamsTakeTheSecondNearestThatNoOtherBeamHolds) {
  struct Case {
    const char* name;
    std::int32_t beamCount;
    std::vector<float> distances;
    std::vector<int> expected;  // index into distances per beam, -1 for none
  };
  // In the first case beam 0 takes 20, the second nearest of 10, 20 and 30. That one is then held,
  // so beam 1 chooses from 10 and 30 and takes 30. A single candidate is taken for want of a
  // second, and 150 lies beyond the reach of 100, so both beams stay empty.
  const Case cases[] = {
      {"two beams over three", 2, {10.0f, 20.0f, 30.0f}, {1, 2}},
      {"one beam, one pomble", 1, {20.0f}, {0}},
      {"a beamCount of 0 is one beam", 0, {10.0f, 20.0f}, {1}},
      {"nothing in reach", 2, {150.0f}, {-1, -1}},
  };
  for (const Case& c : cases) {
    ClearBoard();
    for (float d : c.distances) AddDummy({d, 0.0f});
    BuildGrid();
    Projectile& p = Launch(Loadout(Beams(c.beamCount)), {0.0f, 0.0f}, {0.0f, -1.0f});
    auto& b = Behaviour<BeamClosest>(p);
    ASSERT_EQ(b.targets.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // The test for -1 has to come before the cast, which would turn it into a huge index.
      LevelEntity* want = c.expected[i] < 0 ? nullptr : dummies[static_cast<std::size_t>(c.expected[i])].get();
      EXPECT_EQ(b.targets[i], want) << c.name << " beam " << i;
    }
  }
}

// Three nearer dummies are each ruled out for a different reason. That leaves the one at 40 as the
// sole candidate, which a beam accepts when there is no second nearest.
TEST_F(SeekingAttacksTest, BeamsSkipImmuneHiddenAndUntargetablePombles) {
  Dummy& lead = AddDummy({10.0f, 0.0f}, PombleType::Lead);
  Dummy& hidden = AddDummy({12.0f, 0.0f});
  hidden.hidden = true;
  Dummy& held = AddDummy({14.0f, 0.0f});
  held.targetable = false;
  Dummy& plain = AddDummy({40.0f, 0.0f});
  BuildGrid();
  auto m = Beams(1);
  // Beams does not set a damage type; SHARP is what the lead dummy is immune to.
  m->damageType = DamageType::SHARP;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  EXPECT_EQ(Behaviour<BeamClosest>(p).targets[0], &plain);
  (void)lead;
}

TEST_F(SeekingAttacksTest, BeamDamageTicksOnItsTimerAndANewTargetWaitsForTheTargetTimer) {
  Dummy& near = AddDummy({10.0f, 0.0f});
  Dummy& a = AddDummy({20.0f, 0.0f});
  Dummy& b = AddDummy({30.0f, 0.0f});
  BuildGrid();
  Projectile& p = Launch(Loadout(Beams(1), Listener()), {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& beam = Behaviour<BeamClosest>(p);
  ASSERT_EQ(beam.targets[0], &a);
  // The first step damages at once and starts the timer at 0.25. The second step leaves 0.125, the
  // third leaves 0 without a tick, and the fourth ticks again. Steps of 0.125 are exact in binary,
  // so no rounding shifts the tick.
  const std::size_t expectedCalls[] = {1, 1, 1, 2};  // damage timer 0.25 in steps of 0.125
  for (std::size_t expected : expectedCalls) {
    beam.Process(0.125f);
    EXPECT_EQ(a.calls.size(), expected);
  }
  EXPECT_EQ(a.calls[0].from, "Beam");
  EXPECT_EQ(a.calls[0].amount, 2);
  EXPECT_EQ(HeardHits(), 0u) << "beams damage without reporting hits";

  // Its target gone, the beam takes the next one at once (no target timer has run yet).
  a.active = false;
  beam.Process(0.125f);
  EXPECT_EQ(beam.targets[0], &b);  // 10 and 30 left: the second nearest
  // Taking a new target starts the wait that the next loss has to sit out.
  EXPECT_FLOAT_EQ(beam.targetTimers[0], 0.5f);
  // Gone again: nothing for 0.5 s.
  b.active = false;
  // Four steps of 0.125 s use up exactly the 0.5 s wait and still find nothing. The fifth looks
  // again and takes the dummy at 10, the last one left.
  for (int i = 0; i < 4; ++i) {
    beam.Process(0.125f);
    EXPECT_EQ(beam.targets[0], nullptr) << i;
  }
  beam.Process(0.125f);
  EXPECT_EQ(beam.targets[0], &near);
}

TEST_F(SeekingAttacksTest, BeamLinesAreLaidToTheirTargetsAndGoBackWhenTheShotExpires) {
  auto lines = std::make_shared<LineFactory>();
  // Must be set before the launch, because the beams ask for their lines when the shot is fired:
  // two already exist right after it.
  level.SetDisplayFactory(lines);
  AddDummy({10.0f, 0.0f});
  Dummy& target = AddDummy({30.0f, 40.0f});
  BuildGrid();
  Projectile& p = Launch(Loadout(Beams(2)), {0.0f, 0.0f}, {0.0f, -1.0f});
  ASSERT_EQ(lines->objects.size(), 2u);
  for (const auto& object : lines->objects) EXPECT_FALSE(object->activeSelf()) << "hidden until used";
  auto& beam = Behaviour<BeamClosest>(p);
  ASSERT_EQ(beam.targets[0], &target);
  beam.Process(0.01f);
  // A plain pointer kept from before the expiry. The beam empties its own references then, while
  // the factory still owns the object, so the line can still be examined.
  Line* line = beam.lines[0].Get();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->IsActive()) << "an enabled line hides itself once no longer kept alive";
  EXPECT_TRUE(lines->objects[0]->activeSelf());
  engine::Transform* t = line->transform();
  // The target at (30, 40) is 50 units away. The line is stretched to that length, centred halfway
  // at (15, 20) and turned by about 53.13 degrees.
  EXPECT_NEAR(t->localScale().x, 50.0f, 1e-3f);
  EXPECT_NEAR(t->position().x, 15.0f, 1e-3f);
  EXPECT_NEAR(t->position().y, 20.0f, 1e-3f);
  EXPECT_NEAR(t->rotation().eulerAngles().z, std::atan2(40.0f, 30.0f) * 57.29578f, 1e-2f);

  p.Expire();
  EXPECT_TRUE(line->readyToRemove);
  EXPECT_FALSE(beam.lines[0]);
  EXPECT_FALSE(beam.lines[1]);
}

TEST_F(SeekingAttacksTest, ABeamThatFindsItsTargetInFlightSoundsAndEachTickShowsItsHitEffect) {
  auto lines = std::make_shared<LineFactory>();
  level.SetDisplayFactory(lines);
  BuildGrid();
  auto m = Beams(1);
  auto sound = std::make_shared<AudioDefData>();
  sound->soundId = Sound::Fx::HitBrick;
  m->audiodef = sound;
  auto effect = engine::GameObject::CreateDetached("BeamHit");
  // The model holds a plain pointer, so the local effect object has to outlive the shot's use of
  // it.
  m->hitEffect = effect.get();
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  auto& beam = Behaviour<BeamClosest>(p);
  ASSERT_EQ(beam.targets[0], nullptr);

  // Starts recording after the launch, so the counts cover the flight alone.
  ScopedSoundRecorder sounds;
  Dummy& late = AddDummy({0.0f, -30.0f});
  BuildGrid();
  beam.Process(0.125f);  // found: the line is enabled with its sound, and the first tick lands
  EXPECT_EQ(beam.targets[0], &late);
  // Both sounds fall in this single step. The effect is placed at the target's position, not at
  // the projectile's.
  EXPECT_EQ(sounds.Count(Sound::Fx::HitBrick), 2u);
  EXPECT_EQ(lines->effects, std::vector<Vector2>{late.Position()});
  EXPECT_EQ(late.calls.size(), 1u);
  beam.Process(0.125f);  // the damage timer is still running: no sound, no effect
  EXPECT_EQ(sounds.Count(Sound::Fx::HitBrick), 2u);
  EXPECT_EQ(lines->effects.size(), 1u);
}

// Adds the jumping attack to the shared helpers. Its tests step the projectile directly, so thrown
// projectiles pile up in the level's list of new ones and can be counted over several jumps.
class KurvoTest : public SeekingAttacksTest {
 protected:
  // The 0.2 s delay is longer than one test step of 0.15 s and shorter than two, which lets the
  // tests tell a half delay from a full one. The thrown projectile's loadout has no behaviours.
  std::shared_ptr<KurvoJumpOnHitModel> Kurvo(std::int32_t jumps) {
    auto m = std::make_shared<KurvoJumpOnHitModel>();
    m->numberOfJumps = jumps;
    m->delayBeforeJump = 0.2f;
    m->minJumpRadius = 100.0f;
    m->projectileLoadout = Loadout();
    return m;
  }
  // The attack comes first so that Behaviour finds it, with the listener second to record the
  // hits.
  Projectile& Fired(const std::shared_ptr<KurvoJumpOnHitModel>& m) {
    auto l = Loadout(m, Listener());
    Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, -10.0f});
    return p;
  }
  std::size_t Thrown() const { return level.newProjectiles.size(); }
};

TEST_F(KurvoTest, MakesItsJumpsWithTheirDelaysAndExpiresOnTheNext) {
  Pomble& first = AddPomble(PombleType::Red, {0.0f, 0.0f});
  for (float x : {100.0f, 200.0f, -100.0f}) AddPomble(PombleType::Red, {x, 0.0f});
  BuildGrid();
  Projectile& p = Fired(Kurvo(3));
  p.HitEntity(&first);
  auto& k = Behaviour<KurvoJumpOnHit>(p);
  EXPECT_TRUE(k.preparing);
  EXPECT_FALSE(p.CanMove());
  EXPECT_FALSE(p.CanHitEntities());
  EXPECT_EQ(k.startingPoint, first.Position());
  // Stopped while moving: half the delay is already counted.
  p.Process(0.15f);
  EXPECT_EQ(k.jumpCount, 1);
  EXPECT_EQ(Thrown(), 1u);
  // One hit for the pomble struck in flight and one for the landing. Three jumps therefore end at
  // 1 + 3 = 4.
  EXPECT_EQ(HeardHits(), 2u);
  for (int jump = 2; jump <= 3; ++jump) {
    // One step leaves 0.05 s of the delay and the second passes it. The time by which a step
    // overshoots is not carried over, or a later jump would come after one step.
    p.Process(0.15f);  // a full delay now
    EXPECT_EQ(k.jumpCount, jump - 1);
    p.Process(0.15f);
    EXPECT_EQ(k.jumpCount, jump);
    EXPECT_EQ(Thrown(), static_cast<std::size_t>(jump));
  }
  EXPECT_EQ(HeardHits(), 4u);
  // With its three jumps used, the shot still waits out a full delay, and expires where a fourth
  // jump would have come, without throwing.
  p.Process(0.15f);
  EXPECT_TRUE(p.Active());
  p.Process(0.15f);
  EXPECT_FALSE(p.Active());
  EXPECT_EQ(Thrown(), 3u);
}

TEST_F(KurvoTest, EachJumpLandsOnItsTargetAndThrowsAlongTheLeap) {
  Pomble& first = AddPomble(PombleType::Red, {0.0f, 0.0f});
  Pomble& next = AddPomble(PombleType::Red, {-80.0f, 60.0f});
  BuildGrid();
  // Without a minimum distance the struck pomble, 0 units away, could be chosen again. The other
  // one is 100 away, since 80 and 60 are the sides of a right triangle, so it is the one possible
  // landing.
  level.redererActiveCount = 30;  // half of 100: the struck pomble itself is too near
  Projectile& p = Fired(Kurvo(1));
  p.HitEntity(&first);
  p.Process(0.15f);
  EXPECT_EQ(p.Position(), next.Position());
  // The velocity is the whole vector from the starting point to the landing point, not a unit
  // direction, and the thrown projectile gets the same one.
  EXPECT_EQ(p.Velocity(), Vector2(-80.0f, 60.0f));
  ASSERT_EQ(Thrown(), 1u);
  Projectile& thrown = *level.newProjectiles[0];
  EXPECT_EQ(thrown.Parent(), &p);
  EXPECT_EQ(thrown.Velocity(), Vector2(-80.0f, 60.0f));
  IDisplay* effect = Behaviour<KurvoJumpOnHit>(p).jumpEffectDisplay();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->Active());
  EXPECT_TRUE(effect->Rotation() == engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)) << "mirrored for a leap to the left";
}

TEST_F(KurvoTest, MinimumJumpRadiusByActivePombles) {
  struct Case {
    std::int32_t active;
    float radius;
  };
  // Fewer than 20 active pombles need no distance, 20 to 49 need half the model's 100, and 50 or
  // more need all of it. The cases sit on both sides of each change.
  const Case cases[] = {{15, 0.0f}, {19, 0.0f}, {20, 50.0f}, {49, 50.0f}, {50, 100.0f}};
  for (const Case& c : cases) {
    level.redererActiveCount = c.active;
    Projectile& p = Fired(Kurvo(1));
    EXPECT_EQ(Behaviour<KurvoJumpOnHit>(p).MinJumpRadius(), c.radius) << c.active;
  }
  // Fifteen active: a pomble right next to it may be taken; thirty: only one at least 50 away.
  AddPomble(PombleType::Red, {0.0f, 0.0f});
  Pomble& close = AddPomble(PombleType::Red, {30.0f, 0.0f});
  Pomble& far = AddPomble(PombleType::Red, {70.0f, 0.0f});
  BuildGrid();
  for (std::int32_t active : {15, 30}) {
    std::set<std::int32_t> landed;
    for (std::int32_t seed = 1; seed <= 30; ++seed) {
      level.SetRNG(Random(seed));
      level.redererActiveCount = active;
      Projectile& p = Fired(Kurvo(1));
      p.HitEntity(level.rederer[0].get());
      p.Process(0.15f);
      for (const auto& r : level.rederer) {
        // Landing places the shot exactly on its target, so equal positions identify the pomble. A
        // shot that had not jumped would match the struck one at the origin.
        if (p.Position() == r->Position()) landed.insert(r->ID());
      }
    }
    if (active == 30) {
      // All thirty seeds must land on the pomble at 70, as the one at 30 is inside the radius of
      // 50. With fifteen active the choice is open, so it is enough that some seed takes the close
      // one.
      EXPECT_EQ(landed, std::set<std::int32_t>{far.ID()});
    } else {
      EXPECT_TRUE(landed.count(close.ID()) == 1) << "a neighbour is allowed with few pombles";
    }
  }
}

TEST_F(KurvoTest, LeapsOffDiagonallyWithNothingInReachAndIgnoresMovementOnlyHits) {
  Pomble& first = AddPomble(PombleType::Red, {0.0f, 0.0f});
  BuildGrid();
  // Sixty active pombles call for the full 100 units, and the one pomble on the board is at
  // distance 0, so there is nowhere to jump.
  level.redererActiveCount = 60;  // the struck pomble is within the full radius
  Projectile& p = Fired(Kurvo(2));
  auto& k = Behaviour<KurvoJumpOnHit>(p);
  // Given to the behaviour directly with the movement-only flag, which must not stop the shot or
  // start a jump. The damaging hit below does both.
  p.behaviours[0]->OnHitEntity(&first, true);
  EXPECT_FALSE(k.preparing);
  EXPECT_TRUE(p.CanMove());
  p.HitEntity(&first);
  p.Process(0.15f);
  EXPECT_FALSE(k.preparing);
  EXPECT_TRUE(p.CanMove());
  EXPECT_TRUE(p.CanHitEntities());
  // The leap may go to either side, so x is compared by size alone, while y has a fixed sign.
  EXPECT_EQ(std::fabs(p.Velocity().x), 250.0f);
  EXPECT_EQ(p.Velocity().y, 250.0f);
  EXPECT_FALSE(k.jumpEffectDisplay()->Active());
  EXPECT_EQ(Thrown(), 0u);

  // The view of the jump effect goes with the projectile.
  p.Expire();
  p.Process(0.01f);
  EXPECT_EQ(k.jumpEffectDisplay(), nullptr);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
