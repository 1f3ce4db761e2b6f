// A lightning leap drawn through a factory that hands out lines: the line is enabled and laid
// from the previous link to the next, whatever happens to the behaviour afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/presentation/Line.h"

namespace Quorbit::behaviourtest {
namespace {

// Draws nothing but lines, each on an object of its own.
class LineFactory : public IDisplayFactory {
 public:
  // Headless, yet lines are still asked for: the tests below count the ones handed out.
  bool IsHeadless() const override { return true; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate&) override { return nullptr; }
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return nullptr; }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return nullptr; }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return nullptr; }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate&) override { return nullptr; }
  void CreateEffect(const ObjectTemplate&, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const std::string&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(engine::Vector2, std::int32_t, bool) override {}
  // The object stays owned by objects; the caller gets a pointer to its line. Starting inactive is
  // what lets the test show that the drawing code, and not the factory, turned the line on.
  engine::Ref<Line> GetNewLine(float duration, const ObjectTemplate&) override {
    objects.push_back(engine::GameObject::CreateDetached("PowerUpLightning"));
    objects.back()->SetActive(false);
    Line* line = objects.back()->AddComponent<Line>();
    line->Init(duration, "PowerUpLightning");
    return line;
  }
  float GetLayerDepth(DisplayLayer) const override { return 0.0f; }
  // Already complete, so the line is drawn inside the hit call and can be checked right after it.
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string&) override {
    return engine::Task<ObjectTemplate>::FromResult(ObjectTemplate{});
  }

  // Holding the objects by unique_ptr keeps their addresses fixed while the vector grows, so lines
  // handed out earlier stay valid.
  std::vector<std::unique_ptr<engine::GameObject>> objects;
};

class LightningLineTest : public BehaviourFixture {
 protected:
  // The default initialiser of lines runs before this body, so the level gets a real factory and
  // the test keeps a second owner to look into.
  LightningLineTest() { level.SetDisplayFactory(lines); }
  std::shared_ptr<LineFactory> lines = std::make_shared<LineFactory>();
};

// The offset (30, 40) makes a 3-4-5 triangle: length 50, inside the maxRadius of 60; midpoint (15,
// 20); angle atan(40/30), about 53.13 degrees.
TEST_F(LightningLineTest, EachLeapLaysAnEnabledLineFromItsOriginToItsTarget) {
  Dummy& struck = AddDummy({0.0f, 0.0f});
  Dummy& next = AddDummy({30.0f, 40.0f});
  BuildGrid();
  auto m = std::make_shared<LightningOnHitModel>();
  m->lightningCount = 1;
  m->maxRadius = 60.0f;
  m->damage = 1;
  Projectile& p = Launch(Loadout(m), {0.0f, 0.0f}, {0.0f, -1.0f});
  // The hit is delivered by hand to the only behaviour, so the test does not depend on the shot
  // flying into its target.
  p.behaviours[0]->OnHitEntity(&struck, false);

  ASSERT_EQ(lines->objects.size(), 1u);
  EXPECT_EQ(next.calls.size(), 1u);
  engine::GameObject& object = *lines->objects[0];
  Line* line = object.GetComponent<Line>();
  EXPECT_TRUE(line->IsActive());
  EXPECT_TRUE(object.activeSelf());
  EXPECT_FLOAT_EQ(line->duration, 0.2f);
  const engine::Transform* t = object.transform();
  EXPECT_NEAR(t->localScale().x, 50.0f, 1e-4f);  // the leap's length
  EXPECT_NEAR(t->position().x, 15.0f, 1e-4f);    // its midpoint
  EXPECT_NEAR(t->position().y, 20.0f, 1e-4f);
  EXPECT_NEAR(t->rotation().eulerAngles().z, 53.130102f, 1e-3f);  // turned along it
}


// A scene factory's template load finishes at a later frame; by then the level that borrowed the
// factory may be gone, and the drawing must not reach the factory through it.
class HeldLineFactory : public LineFactory {
 public:
  // The task stays pending until the test sets a result on held, which plays the part of a load
  // that ends in a later frame.
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string&) override { return held.Task(); }
  engine::TaskCompletionSource<ObjectTemplate> held;
};

TEST_F(LightningLineTest, ALineLoadFinishingAfterItsLevelIsGoneDrawsNothing) {
  auto held = std::make_shared<HeldLineFactory>();
  // A level apart from the fixture's own, because the test has to destroy it midway.
  auto doomed = std::make_unique<Level>(nullptr, levelDataShared, 10, false);
  doomed->SetDisplayFactory(held);
  Dummy struck, next;
  // These dummies do not come from AddDummy, so their level, IDs, position, active flags and grid
  // entries are set by hand, all against the doomed level.
  struck.level = doomed.get();
  next.level = doomed.get();
  struck.SetID(doomed->idGen++);
  next.SetID(doomed->idGen++);
  next.localPosition = engine::Vector2(30.0f, 40.0f);
  struck.active = next.active = true;
  std::vector<Dummy*> board{&struck, &next};
  doomed->collisionGrid.Clear();
  doomed->collisionGrid.Build(board);
  auto m = std::make_shared<LightningOnHitModel>();
  m->lightningCount = 1;
  m->maxRadius = 60.0f;
  m->damage = 1;
  Projectile* p = doomed->CreateProjectile(Loadout(m), engine::Vector3(0.0f, 0.0f, 0.0f), nullptr, 0);
  ASSERT_NE(p, nullptr);
  doomed->ProcessProjectiles(0.0f);
  p->Fire(engine::Vector2(0.0f, -1.0f), engine::Vector2(0.0f, 0.0f), nullptr);
  p->behaviours[0]->OnHitEntity(&struck, false);
  EXPECT_EQ(next.calls.size(), 1u) << "the damage is dealt at once";

  // The level has to go before the result arrives; that order is the case under test. From here on
  // the dummies' level pointers dangle and nothing may go through them, while held keeps the
  // factory alive for the last check.
  doomed.reset();
  held->held.SetResult(ObjectTemplate{});
  EXPECT_TRUE(held->objects.empty()) << "no line asked of the factory after its level went";
}

}  // namespace
}  // namespace Quorbit::behaviourtest
