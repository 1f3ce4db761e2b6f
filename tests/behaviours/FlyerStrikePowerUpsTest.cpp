// Flyer and targeted strike powerups: the bird's flight and aim, the ace's two passes, missiles,
// mortar shells and the delayed blast.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "behaviours/PowerUpFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "src/behaviours/powerups/FlyerPowerUps.h"
#include "src/behaviours/powerups/StrikePowerUps.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/foundation/Mathb.h"

namespace Quorbit::behaviourtest {
namespace {

using P = PowerUpType;
using T = PombleType;
// The step counts asserted below, such as 119, 420 and 148, are worked out from this step length,
// so a different value means working them out again.
constexpr float kStep = 1.0f / 60.0f;

using FlyerStrikePowerUps = PowerUpFixture;

// ---- Phoenix ----

TEST_F(FlyerStrikePowerUps, PhoenixWaitsOutItsDelayThenCirclesFiringAtTheNearestPombleMagicCanHurt) {
  leveltest::LevelFixture::AddPomble(T::Purple, {330.0f, 0.0f});  // nearest, but immune to magic
  // About 361 from the centre, against 330 for the purple one, so a choice by distance alone would
  // pick the wrong pomble.
  Pomble& red = leveltest::LevelFixture::AddPomble(T::Red, {-200.0f, 300.0f});
  RebuildGrid();
  // 2 s of waiting before the flight and 0.5 s for the exit; both are counted in steps below.
  Asset(P::Phoenix, 2.0f, 0.5f);
  auto* bird = Activate<Phoenix>(P::Phoenix, {0.0f, 0.0f});
  ASSERT_NE(bird, nullptr);
  ASSERT_NE(bird->bird->display, nullptr);  // the headless load completes at once
  const auto viewHandle = bird->bird->display;  // kept to read its log after it is destroyed
  const auto& view = ViewLog(viewHandle.get());
  // 119 steps make about 1.98 s, one step short of the 2 s delay, so the bird must still be at its
  // starting point with nothing fired.
  for (int i = 0; i < 119; ++i) Handler().Process(kStep);
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(bird->currentPosition, engine::Vector2(0.0f, 0.0f));

  int flying = 0;
  // Stops when the bird is marked as expiring, which comes before its removal, so the pointer can
  // still be read in the checks up to RunOut.
  while (!bird->expiring) {
    Handler().Process(kStep);
    ++flying;
  }
  // One shot per step while flying (the 0.01 s interval is shorter than a step), each aimed from
  // the firing point at the red pomble and parented to the bird, which stays at the centre.
  EXPECT_NEAR(flying, 1 + 420, 2);  // the last waiting step, then 7 s of flight
  // 7 s at 60 steps a second is 420 shots; the margin of 2 allows for rounding in the summed step
  // times.
  EXPECT_NEAR(static_cast<int>(Shots().size()), 420, 2);
  const FiredShot& first = Shots().front();
  // Measured from the recorded firing point, not from the centre, because the bird has already
  // moved off when it fires.
  const engine::Vector2 aim = red.Position() - first.position;
  ExpectDirection(first.direction.normalized(), aim.normalized());
  EXPECT_EQ(first.parent, bird->bird.get());
  EXPECT_EQ(NameOf(first, contact->from), "Phoenix_Powerup_Contact_0");
  EXPECT_EQ(bird->bird->Position(), engine::Vector2(0.0f, 0.0f));
  EXPECT_TRUE(bird->bird->Active());
  EXPECT_EQ(view.Last("SetTrigger"), "ExitTrigger");
  // Circling at 300 once the spiral is done.
  EXPECT_NEAR(bird->currentPosition.magnitude(), 300.0f, 0.01f);

  // Taken before the exit phase, so that the comparison after RunOut shows the leaving bird fires
  // nothing more.
  const std::size_t fired = Shots().size();
  const int leaving = RunOut(kStep);
  EXPECT_NEAR(leaving, 31, 1);  // 0.5 s to leave, then the step that removes it
  EXPECT_EQ(Shots().size(), fired);
  EXPECT_EQ(view.Count("Destroy"), 1u);
}

// The one pomble here is immune, so the search for a target finds nothing. RunOut then covers the
// complete flight, so a shot at any stage of it would show up.
TEST_F(FlyerStrikePowerUps, PhoenixWithNothingMagicCanHurtFliesItsCourseWithoutFiring) {
  leveltest::LevelFixture::AddPomble(T::Purple, {100.0f, 0.0f});
  RebuildGrid();
  Activate<Phoenix>(P::Phoenix);
  RunOut(kStep);
  EXPECT_TRUE(Shots().empty());
}

TEST_F(FlyerStrikePowerUps, PhoenixViewFollowsTheFlightAndStartsUnturned) {
  auto* bird = Activate<Phoenix>(P::Phoenix, {10.0f, 20.0f});
  Handler().Process(kStep);
  const auto viewHandle = bird->bird->display;
  const auto& view = ViewLog(viewHandle.get());
  // One step in, the angle is -20 + 120/60 = -18 degrees and the radius 300/60 = 5, both taken
  // around the activation point and not the board's centre.
  const engine::Vector2 expected =
      engine::Vector2(10.0f, 20.0f) + Mathb::DegreeToVector2(-20.0f + 120.0f * kStep, kStep * 300.0f);
  EXPECT_NEAR(bird->bird->display->Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(bird->bird->display->Position().y, expected.y, 1e-3f);
  EXPECT_GE(view.Count("SetRotation"), 1u);
}

// A headless factory whose template loads finish only when the test says so.
class SlowViews final : public IDisplayFactory {
 public:
  // Reports headless like the plain fake, so what differs for the bird is the moment its template
  // arrives.
  bool IsHeadless() const override { return true; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& t) override {
    return inner.CreateObstacleDisplay(t);
  }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return inner.CreatePombleDisplay(); }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return inner.CreateDozeDisplay(); }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return inner.CreateProjectileDisplay(); }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& t) override {
    // Counted here because the test's question is whether a view gets made at all once a load
    // finishes.
    ++views;
    return inner.CreatePowerup(t);
  }
  void CreateEffect(const ObjectTemplate&, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const std::string&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(engine::Vector2, std::int32_t, bool) override {}
  engine::Ref<Line> GetNewLine(float, const ObjectTemplate&) override { return nullptr; }
  float GetLayerDepth(DisplayLayer) const override { return 0.0f; }
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string&) override {
    // Each request adds its own unfinished source, so the index in pending is the order in which
    // loads were asked for.
    pending.emplace_back();
    return pending.back().Task();
  }

  FakeDisplayFactory inner;
  std::vector<engine::TaskCompletionSource<ObjectTemplate>> pending;
  int views = 0;
};

TEST_F(FlyerStrikePowerUps, PhoenixViewLoadingLateIsMadeOnlyWhileTheBirdIsThere) {
  auto slow = std::make_shared<SlowViews>();
  // Has to come before the first Activate, which is what starts the template load.
  level.SetDisplayFactory(slow);
  auto* flying = Activate<Phoenix>(P::Phoenix);
  Handler().Process(kStep);  // flies without a view meanwhile
  ASSERT_EQ(slow->pending.size(), 1u);
  // The count is checked straight afterwards with no step in between, so the code waiting for the
  // load has to run inside SetResult.
  slow->pending[0].SetResult(ObjectTemplate{});
  EXPECT_EQ(slow->views, 1);
  EXPECT_NE(flying->bird->display, nullptr);

  // Expired while its load is still pending: the late template must not produce a view, so the
  // count stays at 1 from the first bird.
  Activate<Phoenix>(P::Phoenix)->Expire();
  ASSERT_EQ(slow->pending.size(), 2u);
  slow->pending[1].SetResult(ObjectTemplate{});
  EXPECT_EQ(slow->views, 1);

  Activate<Phoenix>(P::Phoenix);
  level.InitSimulation();  // the handler and its bird go before the third load finishes
  // The load outlives the bird that asked for it, so whatever runs on completion has to notice
  // that its owner is gone before using it. The factory itself stays alive through the local
  // pointer.
  slow->pending[2].SetResult(ObjectTemplate{});
  EXPECT_EQ(slow->views, 1);
}

// ---- VirezeAce ----

TEST_F(FlyerStrikePowerUps, AceCrossesTwiceAndEveryAceNamesItsPassesZeroAndOne) {
  auto bomb = Loadout(std::make_shared<DamageAoeOnExpireModel>());
  auto spawn = std::make_shared<SpawnProjectileAfterSecondsModel>();
  spawn->projectileLoadout = bomb;
  auto ace = Loadout(std::make_shared<FireRecorderModel>(), spawn);
  Asset(P::VirezeAce, 0.0f, 0.0f, ace);
  // The source of the bomb nested inside the spawn model, not of the ace's own loadout, so the
  // name checks below show that naming reaches nested loadouts. The reference stays valid as long
  // as bomb does.
  const auto& nestedFrom = static_cast<const DamageAoeOnExpireModel&>(*bomb->models[0]).from;

  Activate<VirezeAce>(P::VirezeAce, {100.0f, -200.0f});
  Activate<VirezeAce>(P::VirezeAce, {-50.0f, 30.0f});
  // Both first passes are fired by Activate itself, before any step is processed.
  ASSERT_EQ(Shots().size(), 2u);
  Handler().Process(kStep);  // a delay of 0: the second passes come in the first step
  ASSERT_EQ(Shots().size(), 4u);
  struct Pass {
    engine::Vector2 start;
    engine::Vector2 direction;
    const char* name;
  };
  // In firing order: both first passes, then both second ones. A first pass starts at x = -900 on
  // the target's height, a second at y = 1100 above the target's x, so activating at (100, -200)
  // gives (-900, -200) and (100, 1100).
  const Pass expected[] = {{{-900, -200}, {1, 0}, "VirezeAce_Powerup_AOE_0"},
                           {{-900, 30}, {1, 0}, "VirezeAce_Powerup_AOE_0"},
                           {{100, 1100}, {0, -1}, "VirezeAce_Powerup_AOE_1"},
                           {{-50, 1100}, {0, -1}, "VirezeAce_Powerup_AOE_1"}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shots()[i].position, expected[i].start);
    ExpectDirection(Shots()[i].direction, expected[i].direction);
    EXPECT_EQ(NameOf(Shots()[i], nestedFrom), expected[i].name);
  }
  EXPECT_EQ(Shots()[2].projectile->Index(), 1);  // the pass is the projectile index too
  EXPECT_EQ(RunOut(kStep), 1);
}

// ---- BallisticMissiles ----

TEST_F(FlyerStrikePowerUps, MissilesGoOncePerEligiblePombleAtMostFifty) {
  struct Case {
    int eligible;
    int unhurtable;
    std::size_t fired;
    int steps;  // the last missile's step, then the one that removes it
  };
  // The first missile leaves in the first step, the second once 0.05 s have gathered (step 3 at
  // 1/60 s), then every third step.
  for (const Case c : {Case{3, 2, 3, 7}, Case{80, 0, 50, 148}, Case{0, 4, 0, 2}}) {
    SCOPED_TRACE(c.eligible);
    // The cases share one level, so pombles and shots left from the previous case would spoil the
    // counts.
    level.rederer.clear();
    Shots().clear();
    for (int i = 0; i < c.eligible; ++i)
      leveltest::LevelFixture::AddPomble(T::Red, {-580.0f + 14.0f * static_cast<float>(i), 100.0f});
    // Alternates the two kinds, so a case with at least two unhurtable pombles covers both;
    // neither may turn up among the targets.
    for (int i = 0; i < c.unhurtable; ++i)
      leveltest::LevelFixture::AddPomble(i % 2 == 0 ? T::Black : T::Zebra, {50.0f * static_cast<float>(i), -300.0f});
    // Rebuilt after the clearing and adding, so that the grid describes this case's pombles and
    // not the removed ones.
    RebuildGrid();
    Activate<BallisticMissiles>(P::BallisticMissile, {0.0f, -700.0f});
    const int steps = RunOut(kStep);
    EXPECT_EQ(Shots().size(), c.fired);
    // With three targets the missiles leave in steps 1, 3 and 6 and step 7 removes the strike. The
    // fiftieth leaves in step 3 * 49 = 147, which gives 148.
    EXPECT_EQ(steps, c.steps);
    std::set<LevelEntity*> targets;
    for (const FiredShot& s : Shots()) {
      targets.insert(s.target);
      EXPECT_EQ(s.direction, engine::Vector2(0.0f, 1.0f));
      EXPECT_EQ(s.targetPos, s.target->Position());
      EXPECT_EQ(s.target->GetPombleType(), T::Red);
    }
    // As many distinct targets as shots means that no pomble was aimed at twice.
    EXPECT_EQ(targets.size(), c.fired);
  }
}

TEST_F(FlyerStrikePowerUps, TwoMissileStrikesInAShotAreNumberedAndTheNextShotStartsAgain) {
  leveltest::LevelFixture::AddPomble(T::Red, {0.0f, 100.0f});
  RebuildGrid();
  for (int i = 0; i < 2; ++i) Activate<BallisticMissiles>(P::BallisticMissile);
  // Restarts the numbering but leaves the two running strikes alone: they still fire in the step
  // below, together with the third.
  Handler().StartShot();
  Activate<BallisticMissiles>(P::BallisticMissile);
  Handler().Process(kStep);
  ASSERT_EQ(Shots().size(), 3u);
  const char* expected[] = {"_0", "_1", "_0"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(NameOf(Shots()[i], contact->from), std::string("BallisticMissile_Powerup_Contact") + expected[i]);
    // The contact and the blast of one missile carry the same number, that of its strike.
    EXPECT_EQ(NameOf(Shots()[i], aoe->from), std::string("BallisticMissile_Powerup_AOE") + expected[i]);
  }
}

// ---- PopAndAwe ----

TEST_F(FlyerStrikePowerUps, ShellsFallTwoPerQuarterAfterTheDelayOnAnEmptyBoard) {
  RebuildGrid();
  Asset(P::PopAndAwe, 0.25f);
  // Activated off centre, yet the shells are still shared out among the quarters around the
  // board's centre.
  Activate<PopAndAwe>(P::PopAndAwe, {400.0f, 400.0f});
  std::vector<int> dropAt;
  for (int step = 1; Handler().ArePowerupsActive(); ++step) {
    const std::size_t before = Shots().size();
    Handler().Process(0.1f);
    if (Shots().size() > before) dropAt.push_back(step);
  }
  // The 0.25 s delay has passed in step 3 (0.3 s), then a shell follows every fifth step, 0.5 s
  // apart. A step is listed once however many shells fall in it; the eight shells counted below
  // show it is one each.
  EXPECT_EQ(dropAt, (std::vector<int>{3, 8, 13, 18, 23, 28, 33, 38}));
  int quarters[4] = {0, 0, 0, 0};
  for (const FiredShot& s : Shots()) {
    EXPECT_LE(std::abs(s.position.x), 600.0f);
    EXPECT_LE(std::abs(s.position.y), 600.0f);
    EXPECT_EQ(s.direction, engine::Vector2(0.0f, 0.0f));
    // A non-negative x adds 1 and a negative y adds 2, so (100, -50) counts for quarter 1 + 2 = 3.
    ++quarters[(s.position.x >= 0 ? 1 : 0) + (s.position.y >= 0 ? 0 : 2)];
  }
  EXPECT_EQ(std::vector<int>(quarters, quarters + 4), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(FlyerStrikePowerUps, ShellsInACrowdedQuarterFallOnTwoOfItsPombles) {
  std::vector<engine::Vector2> crowd;
  for (int i = 0; i < 5; ++i) {
    // x runs from -100 to -340 at y = 200, so all five stand in the same quarter and the other
    // three stay empty.
    crowd.push_back({-100.0f - 60.0f * static_cast<float>(i), 200.0f});
    leveltest::LevelFixture::AddPomble(T::Red, crowd.back());
  }
  RebuildGrid();
  auto blastFrom = std::make_shared<DamageAoeOnSpawnModel>();
  auto spawn = std::make_shared<SpawnProjectileOnExpireModel>();
  spawn->projectileLoadout = Loadout(blastFrom);
  Asset(P::PopAndAwe, 0.0f, 0.0f, Loadout(std::make_shared<FireRecorderModel>(), spawn));
  Activate<PopAndAwe>(P::PopAndAwe);
  RunOut(0.5f);
  ASSERT_EQ(Shots().size(), 8u);
  int onPombles = 0;
  for (const FiredShot& s : Shots()) {
    // Compared exactly, which works because such a shell takes over the pomble's position
    // unchanged.
    if (std::find(crowd.begin(), crowd.end(), s.position) != crowd.end()) ++onPombles;
    // The number belongs to the strike and not to the shell, so all eight end in 0.
    EXPECT_EQ(NameOf(s, blastFrom->from), "PopAndAwe_Powerup_AOE_0");
  }
  EXPECT_EQ(onPombles, 2);
}

// ---- TheAntiPomble ----

TEST_F(FlyerStrikePowerUps, AntiPombleGoesOffInTheStepItsTimeReachesTwoSeconds) {
  Activate<TheAntiPomble>(P::TheAntiPomble, {-40.0f, 70.0f});
  float gathered = 0.0f;
  int due = 0;
  // Adds up the steps in float instead of assuming 2 * 60 = 120, since rounding in the sum can
  // move the moment it reaches 2 s by a step.
  while (gathered < 2.0f) {
    gathered += kStep;
    ++due;
  }
  for (int i = 1; i < due; ++i) Handler().Process(kStep);
  EXPECT_TRUE(Shots().empty());
  Handler().Process(kStep);
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_EQ(Shots()[0].position, engine::Vector2(-40.0f, 70.0f));
  EXPECT_EQ(Shots()[0].direction, engine::Vector2(0.0f, 0.0f));
  EXPECT_EQ(NameOf(Shots()[0], contact->from), "TheAntiPomble_Powerup_AOE_0");
  // The blast does not remove the powerup in its own step; one more is needed.
  EXPECT_EQ(RunOut(kStep), 1);
}

}  // namespace
}  // namespace Quorbit::behaviourtest
