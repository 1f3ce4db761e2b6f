// The developer obstacle spawner with and without its definition.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "level/LevelTestSupport.h"
#include "src/level/ObstacleData.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/ObstacleDefinitions.h"

namespace Quorbit::leveltest {
namespace {

// The definition cache and the asset catalog are static and outlive a test, so they are reset here
// to stop a stored brick or an empty catalog from reaching the next one.
class SpawnObstacle : public LevelFixture {
 protected:
  SpawnObstacle() { ObstacleDefinitionCache::Clear(); }
  ~SpawnObstacle() override {
    ObstacleDefinitionCache::Clear();
    engine::Assets::SetCatalog(nullptr);
  }
};

// With the definition already cached, the spawn finishes before it returns. The brick's own 5
// health and 300 bounce are not what the obstacle ends up with; it takes the values of Default().
TEST_F(SpawnObstacle, TakesTheDefaultsBehaviourAndJoinsTheObstacles) {
  auto brick = std::make_shared<ObstacleData>();
  brick->health = 5;
  brick->bounceForce = 300.0f;
  ObstacleDefinitionCache::Store(ObstacleType::Brick, brick);
  level.idGen = 4;
  const engine::Task<> spawn = level.SpawnObstacle(ObstacleType::Brick, 20.0f, -30.0f);
  ASSERT_TRUE(spawn.IsCompletedSuccessfully());
  ASSERT_EQ(level.obstacles.size(), 1u);
  const Obstacle& o = *level.obstacles[0];
  EXPECT_EQ(o.type, ObstacleType::Brick);
  EXPECT_EQ(o.ID(), 4);
  EXPECT_EQ(level.idGen, 5);
  EXPECT_EQ(o.health, ObstacleDefinitions::Default()->health);
  EXPECT_FLOAT_EQ(o.bounceForce, ObstacleDefinitions::Default()->bounceForce);
  EXPECT_FLOAT_EQ(o.levelScale, 1.0f);
  EXPECT_EQ(o.keyIndex, 0);
  EXPECT_EQ(o.localPosition, (engine::Vector2{20.0f, -30.0f}));
  EXPECT_NE(o.display, nullptr);
}

TEST_F(SpawnObstacle, AFailedDefinitionLoadAddsNothing) {
  engine::Assets::SetCatalog(std::make_shared<engine::AssetCatalog>());
  const engine::Task<> spawn = level.SpawnObstacle(ObstacleType::Metal, 0.0f, 0.0f);
  // A faulted task also counts as completed, so both states are checked. idGen staying at 0 shows
  // that a failed load uses up no id.
  ASSERT_TRUE(spawn.IsCompleted());
  EXPECT_TRUE(spawn.IsFaulted());
  EXPECT_TRUE(level.obstacles.empty());
  EXPECT_EQ(level.idGen, 0);
}

}  // namespace
}  // namespace Quorbit::leveltest
