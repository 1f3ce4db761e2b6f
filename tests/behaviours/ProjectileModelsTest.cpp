// What the projectile asks of the model registry: a gravity model makes a shot that has not
// bounced yet, whatever the model's position in the loadout.
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/TestModels.h"
#include "level/LevelTestSupport.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/Projectile.h"

namespace Quorbit::behaviourtest {
namespace {

class ProjectileModelsTest : public leveltest::LevelFixture {
 protected:
  ProjectileModelsTest() {
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    RegisterTestModels();
  }
  ~ProjectileModelsTest() override { BehaviourModelRegistry::ResetForTests(); }
};

TEST_F(ProjectileModelsTest, AGravityModelStartsTheShotUnbounced) {
  struct Case {
    std::vector<std::shared_ptr<const IBehaviourModel>> models;
    bool hasBounced;
  };
  const Case cases[] = {
      {{}, true},
      {{std::make_shared<TestSpawnModel>()}, true},
      {{std::make_shared<TestSpawnModel>(), std::make_shared<AffectedByGravityModel>()}, false},
      {{std::make_shared<BounceOffEntityModel>()}, true},
  };
  for (const Case& c : cases) {
    auto loadout = std::make_shared<ProjectileLoadout>();
    loadout->models = c.models;
    Projectile* p = level.CreateProjectile(loadout, {0, 0, 0}, nullptr, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->HasBounced(), c.hasBounced);
    EXPECT_EQ(p->behaviours.size(), c.models.size());
  }
}

}  // namespace
}  // namespace Quorbit::behaviourtest
