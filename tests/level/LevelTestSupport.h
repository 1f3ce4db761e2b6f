/*
 * Builds the board that level tests act on: the fixture's constructor sets the scale, the display
 * factory and a fixed random seed, and the add helpers then put initialised entities into the
 * level's own lists. Pombles and obstacles draw their ids from one counter in the level. Adding an
 * entity leaves the collision grid alone, so RebuildGrid belongs after the last add. Calls made on
 * the fake displays are read back through the log helpers.
 */
#pragma once
// A level with a recording headless factory, and helpers that put pombles and obstacles on its
// board the way the level does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/presentation/FakeDisplayFactory.h"
#include "src/presentation/FakeDisplays.h"

namespace Quorbit::leveltest {

struct PombleSetup {
  PombleType type = PombleType::Red;
  engine::Vector2 position{0.0f, 0.0f};
  bool camo = false;
  bool regrow = false;
  bool fortified = false;
  bool shielded = false;
  PowerUpType powerUp = PowerUpType::None;
};

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() : level(nullptr, levelDataShared, 10, false) {
    levelData.redereRcale = 1.0f;
    level.SetDisplayFactory(factory);
    level.SetRNG(Random(1234));
  }

  Pomble& AddPomble(const PombleSetup& setup) {
    auto p = std::make_unique<Pomble>();
    p->display = setup.type == PombleType::Doze ? factory->CreateDozeDisplay() : factory->CreatePombleDisplay();
    p->type = setup.type;
    p->camo = setup.camo;
    p->regrow = setup.regrow;
    p->fortified = setup.fortified;
    p->shielded = setup.shielded;
    p->containedPowerUp = setup.powerUp;
    p->levelScale = levelData.redereRcale;
    // Init comes after the fields are set, so it sees the final type and flags, and the pomble
    // joins the list only once it is complete.
    p->Init(&level, level.idGen++, setup.position);
    level.rederer.push_back(std::move(p));
    // The list holds owning pointers, so this reference stays valid when later adds make the list
    // grow.
    return *level.rederer.back();
  }
  Pomble& AddPomble(PombleType type, engine::Vector2 position = {0.0f, 0.0f}) {
    PombleSetup setup;
    setup.type = type;
    setup.position = position;
    return AddPomble(setup);
  }

  Obstacle& AddObstacle(std::int32_t health, engine::Vector2 position = {0.0f, 0.0f}, std::int32_t keyIndex = 0,
                        std::int32_t lockIndex = 0) {
    auto o = std::make_unique<Obstacle>();
    o->display = factory->CreateObstacleDisplay(ObjectTemplate{});
    o->type = ObstacleType::Brick;
    o->health = health;
    o->bounceForce = 600.0f;
    o->keyIndex = keyIndex;
    o->lockIndex = lockIndex;
    o->levelScale = 1.0f;
    o->Init(&level, level.idGen++, position);
    level.obstacles.push_back(std::move(o));
    return *level.obstacles.back();
  }

  // Files every collidable pomble and obstacle, as the entity step does when the grid is dirty.
  void RebuildGrid() {
    level.collisionGrid.SetDirty();
    level.collisionGrid.Clear();
    level.collisionGrid.Build(level.rederer);
    level.collisionGrid.Build(level.obstacles);
  }

  static DisplayCallLog& ViewLog(const IDisplay* view) {
    auto* fake = dynamic_cast<const FakeDisplay*>(view);
    EXPECT_NE(fake, nullptr);
    return *fake->Log();
  }
  static DisplayCallLog& ViewLog(const Pomble& p) { return ViewLog(p.Display()); }
  DisplayCallLog& FactoryLog() { return *factory->Log(); }

  // Layers' worth of the pombles waiting to join the board.
  std::int32_t SpawnedLayers() const {
    std::int32_t n = 0;
    // Weights each waiting pomble by its layers; pombles already in level.rederer are not counted.
    for (const auto& p : level.redererToAdd) n += Pomble::GetPombleLayers(p->type);
    return n;
  }

  std::shared_ptr<LevelData> levelDataShared = std::make_shared<LevelData>();
  LevelData& levelData = *levelDataShared;
  std::shared_ptr<FakeDisplayFactory> factory = std::make_shared<FakeDisplayFactory>(true);
  // Declared last, so it is built after the data and factory above and destroyed before them.
  Level level;
};

}  // namespace Quorbit::leveltest
