#pragma once
// A level with a recording headless factory for behaviour tests: projectiles made from loadouts
// of real models, and target dummies that record the damage calls they receive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/Projectile.h"

namespace Quorbit::behaviourtest {

struct DamageCall {
  std::int32_t amount = 0;
  bool instaKill = false;
  bool stopRegrow = false;
  std::string from;
};

// A board entity that answers what a test sets and records every damage call.
class Dummy : public LevelEntity {
 public:
  PombleType type = PombleType::Red;
  bool hidden = false;
  bool targetable = true;
  float radius = 10.0f;
  float bounceForce = 0.0f;
  HitData answer{false, 1, false};
  std::vector<DamageCall> calls;

  float Radius() const override { return radius; }
  IDisplay* Display() const override { return nullptr; }
  void Process(float) override {}
  void RefreshDisplay() override {}
  void UpdateDisplay() override {}
  void SetMoveUp(float) override {}
  void AddMoveUp(float) override {}
  HitData Damage(std::int32_t damage, bool instaKill, bool, bool stopRegrow, const std::string& from,
                 const ObjectTemplate&) override {
    calls.push_back({damage, instaKill, stopRegrow, from});
    return answer;
  }
  bool IsHidden() const override { return hidden; }
  bool IsTargetable() const override { return targetable; }
  PombleType GetPombleType() const override { return type; }
  float Size() const override { return radius; }
  void ApplyDot(const DotInfo&) override {}
  void ApplyRTD(const RTDInfo&) override {}
  bool HasRTD() const override { return false; }
  float BounceForce() const override { return bounceForce; }
};

class BehaviourFixture : public leveltest::LevelFixture {
 protected:
  BehaviourFixture() {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
  }
  ~BehaviourFixture() override { BehaviourModelRegistry::ResetForTests(); }

  Dummy& AddDummy(engine::Vector2 position, PombleType type = PombleType::Red) {
    auto d = std::make_unique<Dummy>();
    d->level = &level;
    d->SetID(level.idGen++);
    d->localPosition = position;
    d->active = true;
    d->type = type;
    dummies.push_back(std::move(d));
    return *dummies.back();
  }
  // Files the dummies (then the level's own pombles and obstacles) in the grid.
  void BuildGrid() {
    level.collisionGrid.Clear();
    level.collisionGrid.Build(dummies);
    level.collisionGrid.Build(level.rederer);
    level.collisionGrid.Build(level.obstacles);
  }

  template <class... M>
  static std::shared_ptr<ProjectileLoadout> Loadout(std::shared_ptr<M>... models) {
    auto l = std::make_shared<ProjectileLoadout>();
    l->id = "Test";
    l->pierce = 100;
    l->radius = 5.0f;
    (l->models.push_back(models), ...);
    return l;
  }

  // Made, made live and fired. Unless `collide`, it looks for no hits of its own.
  Projectile& Launch(const std::shared_ptr<ProjectileLoadout>& loadout, engine::Vector2 position,
                     engine::Vector2 direction, engine::Vector2 target = {0.0f, 0.0f}, std::int32_t index = 0,
                     bool collide = false, Entity* parent = nullptr) {
    loadout->collideWithRederer = collide;
    Projectile* p = level.CreateProjectile(loadout, engine::Vector3(position.x, position.y, 0.0f), parent, index);
    EXPECT_NE(p, nullptr);
    level.ProcessProjectiles(0.0f);  // joins the live list
    p->Fire(direction, target, nullptr);
    return *p;
  }

  std::vector<std::unique_ptr<Dummy>> dummies;
};

}  // namespace Quorbit::behaviourtest
