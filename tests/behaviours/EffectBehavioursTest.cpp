// Effect, sound and trail behaviours through real projectiles: where and when effects are asked
// of the display factory, what the sound service is asked to play, and how a trail line is laid.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "behaviours/SpawnTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/Line.h"
#include "src/presentation/Sound.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

// The factory's record of one effect: no template, the Back depth (0 headless), 1 second, never
// past the limiter.
std::string Effect(Vector2 position, float rotation = 0.0f) {
  // Builds the text with the same Join that the log offers for its entries, so a test can compare
  // whole records. Position and rotation are what the cases vary; the other arguments are the same
  // for each effect here.
  return DisplayCallLog::Join(std::string("none"), position, 0.0f, rotation, 1.0f, false);
}

// The position of a recorded effect.
Vector2 EffectAt(const std::string& record) {
  // Reads the position back as numbers, for tests where rounding in the movement rules out
  // comparing text. A record in another form fails the expectation with the record shown.
  Vector2 at;
  EXPECT_EQ(std::sscanf(record.c_str(), "none, (%f, %f)", &at.x, &at.y), 2) << record;
  return at;
}

// Fixture for behaviours seen through what they ask of the outside. Effects returns the logged
// CreateEffect calls, so pop effects and line requests do not show up in its counts.
class EffectTest : public BehaviourFixture {
 protected:
  std::vector<std::string> Effects() { return FactoryLog().All("CreateEffect"); }
};

TEST_F(EffectTest, OnHitPlacesTurnsAndDelaysItsEffect) {
  // Either flag works on its own terms: with useEntityPosition false the effect goes to the struck
  // dummy, and with it true to the projectile, or to the named eject point if there is one.
  struct Case {
    const char* name;
    bool useEntityPosition, useParentRotation;
    std::string ejectPoint;
    std::string expected;
  };
  const Case cases[] = {
      {"on the struck pomble", false, false, "", Effect({100.0f, 200.0f})},
      {"on the projectile", true, false, "", Effect({5.0f, 6.0f})},
      {"on its eject point", true, false, "Tip", Effect({7.0f, 9.0f})},
      {"turned with the projectile", true, true, "", Effect({5.0f, 6.0f}, 90.0f)},
  };
  for (const Case& c : cases) {
    FactoryLog().Clear();
    Dummy& struck = AddDummy({100.0f, 200.0f});
    auto m = std::make_shared<PlayEffectOnHitModel>();
    m->useEntityPosition = c.useEntityPosition;
    m->useParentRotation = c.useParentRotation;
    m->ejectPoint = c.ejectPoint;
    // Movement along +x corresponds to a rotation of 90 degrees, the value expected in the case
    // that turns the effect.
    Projectile& p = Launch(Loadout(m), {5.0f, 6.0f}, {3.0f, 0.0f});  // straight along +x
    auto view = std::make_shared<MarkerDisplay>();
    view->SetPosition({5.0f, 6.0f});
    view->markers["Tip"] = {7.0f, 9.0f};
    p.display = view;
    p.behaviours[0]->OnHitEntity(&struck, true);
    EXPECT_TRUE(Effects().empty()) << c.name << ": movement only";
    p.behaviours[0]->OnHitEntity(&struck, false);
    EXPECT_EQ(Effects(), std::vector<std::string>{c.expected}) << c.name << ": at once with delay 0";
  }
}

TEST_F(EffectTest, OnHitDelayedEffectWaitsItsFullDelayForEveryHit) {
  Dummy& first = AddDummy({10.0f, 10.0f});
  Dummy& second = AddDummy({20.0f, 20.0f});
  auto m = std::make_shared<PlayEffectOnHitModel>();
  // Steps of 0.0625 are exact in binary: three count 0.1875, below the delay of 0.2, and the
  // fourth counts 0.25 and shows the effect.
  m->delay = 0.2f;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  MBBehaviour& b = *p.behaviours[0];
  b.OnHitEntity(&first, false);
  b.OnHitEntity(&second, false);  // replaces the pending target; still one effect
  for (int i = 0; i < 3; ++i) b.Process(0.0625f);
  EXPECT_TRUE(Effects().empty()) << "0.1875 s counted";
  b.Process(0.0625f);
  EXPECT_EQ(Effects(), std::vector<std::string>{Effect({20.0f, 20.0f})});
  // One more step without a new hit must add nothing, so showing the effect also ends the wait.
  b.Process(0.0625f);
  EXPECT_EQ(Effects().size(), 1u);
  // A later hit is counted from zero again, not shown on the next sub-step.
  b.OnHitEntity(&first, false);
  for (int i = 0; i < 3; ++i) b.Process(0.0625f);
  EXPECT_EQ(Effects().size(), 1u);
  b.Process(0.0625f);
  EXPECT_EQ(Effects().size(), 2u);
  EXPECT_EQ(Effects()[1], Effect({10.0f, 10.0f}));
}

TEST_F(EffectTest, OnSpawnShowsItsEffectWhereTheProjectileIsAfterItsFirstSubStep) {
  auto m = std::make_shared<PlayEffectOnSpawnModel>();
  auto l = Loadout(m);
  l->moves = true;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 10.0f});
  EXPECT_TRUE(Effects().empty()) << "nothing inside Fire";
  level.ProcessProjectiles(0.3f);  // three sub-steps of 0.1, each moving 1.3 units
  ASSERT_EQ(Effects().size(), 1u);
  // 10 units per second over 0.1 s with a movement factor of 1.3 gives 1.3. An effect shown at the
  // launch would be at 0, and one shown after the last sub-step at 3.9.
  EXPECT_NEAR(EffectAt(Effects()[0]).y, 1.3f, 1e-4f) << Effects()[0];
  EXPECT_TRUE(p.Active());
}

// Expire only starts the outro. The effect belongs to the removal, and it appears where the
// projectile stood, since an expired projectile's position is the one recorded.
TEST_F(EffectTest, OnExpireWaitsForTheRemovalAfterTheOutro) {
  auto m = std::make_shared<PlayEffectOnExpireModel>();
  auto l = Loadout(m);
  l->outroDelay = 0.25f;
  Projectile& p = Launch(l, {4.0f, 5.0f}, {0.0f, -1.0f});
  p.Expire();
  EXPECT_TRUE(Effects().empty());
  level.ProcessProjectiles(0.375f);  // 0.125 per sub-step: removed in the third
  EXPECT_EQ(Effects(), std::vector<std::string>{Effect({4.0f, 5.0f})});
}

TEST_F(EffectTest, AfterSecondsShowsOneEffectOrOnePerCycle) {
  struct Case {
    bool repeat;
    std::vector<int> steps;  // sub-steps of 0.125 s at which an effect appears, over 4 s
  };
  // More than 1 s, then more than 0.5 s counted from the following sub-step.
  const Case cases[] = {{false, {14}}, {true, {14, 26}}};
  for (const Case& c : cases) {
    auto m = std::make_shared<PlayEffectAfterSecondsModel>();
    m->spawnInterval = 1.0f;
    m->delay = 0.5f;
    m->repeat = c.repeat;
    Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
    std::vector<int> seen;
    for (int step = 1; step <= 32; ++step) {
      // Clearing before each step makes a filled log mean that the effect was shown in this very
      // step.
      FactoryLog().Clear();
      p.behaviours[0]->Process(0.125f);
      if (!Effects().empty()) seen.push_back(step);
    }
    EXPECT_EQ(seen, c.steps) << c.repeat;
  }
}

TEST_F(EffectTest, SoundsPlayTheirDefinitionAtTheZeroPosition) {
  ScopedSoundRecorder sounds;
  auto def = std::make_shared<AudioDefData>();
  def->soundId = Sound::Fx::HitDoze;
  def->volume = 0.5f;
  def->limitTimer = 3;
  auto onHit = std::make_shared<PlaySoundOnHitModel>();
  onHit->audioDefData = def;
  auto onSpawn = std::make_shared<PlaySoundOnSpawnModel>();
  onSpawn->audioDefData = def;
  auto onExpire = std::make_shared<PlaySoundOnExpireModel>();
  onExpire->audioDefData = def;
  auto silent = std::make_shared<PlaySoundOnHitModel>();  // no definition: nothing
  // The hit sound comes first, so behaviours[0] is the one struck below. The silent model sits in
  // the same loadout, and the exact counts would expose a call made without a definition.
  auto l = Loadout(onHit, onSpawn, onExpire, silent);
  // The long outro keeps the projectile on the board through the processing below, so the second
  // Expire meets one that has already expired.
  l->outroDelay = 5.0f;
  Dummy& struck = AddDummy({0.0f, 0.0f});
  Projectile& p = Launch(l, {300.0f, 400.0f}, {0.0f, -1.0f});
  EXPECT_EQ(sounds.Calls().size(), 1u) << "fired";
  p.behaviours[0]->OnHitEntity(&struck, true);
  EXPECT_EQ(sounds.Calls().size(), 1u) << "movement only";
  p.behaviours[0]->OnHitEntity(&struck, false);
  EXPECT_EQ(sounds.Calls().size(), 2u) << "hit";
  p.Expire();
  level.ProcessProjectiles(0.3f);  // still in its outro
  p.Expire();
  EXPECT_EQ(sounds.Calls().size(), 3u) << "expired once";
  for (const Sound::PlayCall& call : sounds.Calls()) {
    EXPECT_EQ(call.id, Sound::Fx::HitDoze);
    // The projectile was fired from (300, 400), so a zero position shows that its place is not
    // passed to the sound service.
    EXPECT_EQ(call.position, engine::Vector3::zero());
    EXPECT_FLOAT_EQ(call.volume, 0.5f);
    EXPECT_EQ(call.limitTimer, 3);
  }
}

// Hands out real lines on objects of their own; depths differ per layer.
class LineFactory final : public IDisplayFactory {
 public:
  // Headless by its own account, yet it hands out lines. The trail test draws with this factory,
  // so a trail depends on the line it was given and not on this answer.
  bool IsHeadless() const override { return true; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate&) override { return nullptr; }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return nullptr; }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return nullptr; }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return nullptr; }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate&) override { return nullptr; }
  void CreateEffect(const ObjectTemplate&, Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const std::string&, PombleType, Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(Vector2, std::int32_t, bool) override {}
  // The reference returned does not own the line; the object stays in objects. Removing that entry
  // destroys the line, which the teardown test uses on purpose.
  engine::Ref<Line> GetNewLine(float duration, const ObjectTemplate&) override {
    objects.push_back(engine::GameObject::CreateDetached("Trail"));
    Line* line = objects.back()->AddComponent<Line>();
    line->Init(duration, "Trail");
    return line;
  }
  // Distinct values per layer let a test tell which one was used; the Back layer comes out as 30.
  float GetLayerDepth(DisplayLayer layer) const override { return 10.0f * static_cast<float>(layer); }
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string&) override {
    return engine::Task<ObjectTemplate>::FromResult(ObjectTemplate{});
  }

  std::vector<std::unique_ptr<engine::GameObject>> objects;
};

TEST_F(EffectTest, TrailIsHiddenUntilTheFirstSubStepThenSpansFromTheFiringPoint) {
  auto lines = std::make_shared<LineFactory>();
  // The factory has to be in place before the launch, because the trail asks for its line while
  // the projectile is being fired.
  level.SetDisplayFactory(lines);
  auto m = std::make_shared<LineTrailModel>();
  m->lineDisplayLayer = DisplayLayer::Back;
  auto l = Loadout(m);
  l->moves = true;
  Projectile& p = Launch(l, {10.0f, 20.0f}, {30.0f, 40.0f});
  ASSERT_EQ(lines->objects.size(), 1u);
  engine::GameObject& object = *lines->objects[0];
  Line* line = object.GetComponent<Line>();
  EXPECT_FLOAT_EQ(line->duration, 0.5f);
  EXPECT_FALSE(object.activeSelf()) << "hidden until the first sub-step";
  EXPECT_FALSE(line->IsActive());

  // Movement carries a factor of 1.3, so a third of this time moves the projectile by exactly one
  // velocity, (30, 40), which is 50 units long. Three sub-steps take it from (10, 20) to (100,
  // 140).
  level.ProcessProjectiles(3.0f / 1.3f);  // moves by (30, 40) per sub-step
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(line->IsActive());
  const engine::Transform* t = object.transform();
  // The line is stretched to the distance from the firing point, 3 x 50 = 150, and centred halfway
  // at (55, 80). Its angle is that of (30, 40), about 53.13 degrees.
  EXPECT_NEAR(t->localScale().x, 150.0f, 1e-2f);  // three sub-steps of 50
  EXPECT_NEAR(t->localPosition().x, 10.0f + 45.0f, 1e-2f);
  EXPECT_NEAR(t->localPosition().y, 20.0f + 60.0f, 1e-2f);
  EXPECT_FLOAT_EQ(t->localPosition().z, 30.0f) << "the Back layer's depth";
  EXPECT_NEAR(t->localRotation().eulerAngles().z, 53.130102f, 1e-3f);

  p.Expire();
  EXPECT_TRUE(line->readyToRemove) << "handed back to fade";
  const float scale = t->localScale().x;
  // After the expiry the line belongs to its fade, and the behaviour must not change it even if it
  // is still processed.
  p.behaviours[0]->Process(0.1f);  // forgotten: no longer stretched
  EXPECT_FLOAT_EQ(t->localScale().x, scale);
}

TEST_F(EffectTest, TrailWhoseLineObjectIsDestroyedInFlightStopsDrawing) {
  // A scene teardown can destroy the pooled line while its projectile still flies.
  auto lines = std::make_shared<LineFactory>();
  level.SetDisplayFactory(lines);
  auto l = Loadout(std::make_shared<LineTrailModel>());
  l->moves = true;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 10.0f});
  ASSERT_EQ(lines->objects.size(), 1u);
  // Destroys the object and the line on it before the first sub-step, so both the processing and
  // the expiry meet a reference to something gone.
  lines->objects[0].reset();
  level.ProcessProjectiles(0.3f);
  p.Expire();
  // The reference must test false by the end, so nothing can reach the destroyed line through it.
  EXPECT_FALSE(dynamic_cast<LineTrail&>(*p.behaviours[0]).line);
}

TEST_F(EffectTest, HeadlessTrailAndForeignRecordsDoNothing) {
  // The recording headless factory hands out no lines.
  auto trail = std::make_shared<LineTrailModel>();
  auto l = Loadout(trail);
  l->moves = true;
  Projectile& p = Launch(l, {0.0f, 0.0f}, {0.0f, 10.0f});
  level.ProcessProjectiles(0.3f);
  p.Expire();
  // One request for the whole flight: a trail that got no line does not ask again in later
  // sub-steps.
  EXPECT_EQ(FactoryLog().Count("GetNewLine"), 1u);

  ScopedSoundRecorder sounds;
  FactoryLog().Clear();
  // A model that belongs to none of the eight behaviours below. Each must notice that its data is
  // of another type and stay idle, not read members that are not there.
  auto foreign = std::make_shared<FireCatcherModel>();
  std::vector<std::unique_ptr<MBBehaviour>> all;
  all.push_back(std::make_unique<PlayEffectOnHit>());
  all.push_back(std::make_unique<PlayEffectOnSpawn>());
  all.push_back(std::make_unique<PlayEffectOnExpire>());
  all.push_back(std::make_unique<PlayEffectAfterSeconds>());
  all.push_back(std::make_unique<PlaySoundOnHit>());
  all.push_back(std::make_unique<PlaySoundOnSpawn>());
  all.push_back(std::make_unique<PlaySoundOnExpire>());
  all.push_back(std::make_unique<LineTrail>());
  Dummy& d = AddDummy({0.0f, 0.0f});
  // Takes each behaviour through a whole life in order, from Init to Deleted. Five steps of 10 s
  // would pass ordinary delays, so a pending effect would have shown up in the log.
  for (auto& b : all) {
    b->Init(&level, &p, foreign.get());
    b->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, &d);
    b->OnHitEntity(&d, false);
    for (int i = 0; i < 5; ++i) b->Process(10.0f);
    b->Expire();
    b->Deleted();
  }
  EXPECT_TRUE(FactoryLog().Calls().empty());
  EXPECT_TRUE(sounds.Calls().empty());
}

}  // namespace
}  // namespace Quorbit::behaviourtest
