// The shipped shots' hit filters over real pombles, with the loadouts read from data/ as the game
// reads them: darts fly on through lead, bombs burst only while they fall, and a blade that has
// cut sails through what it meets next before it can cut again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "engine/assets/Assets.h"
#include "src/level/LoadoutData.h"
#include "src/level/Pomble.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"

namespace Quorbit::behaviourtest {
namespace {

using engine::Vector2;

class ShippedShotsTest : public BehaviourFixture {
 protected:
  ShippedShotsTest() {
    LoadoutData::ResetForTests();
    engine::Assets::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));
  }
  ~ShippedShotsTest() override {
    level.projectilesToExpire.clear();
    level.newProjectiles.clear();
    level.projectiles.clear();
    level.rederer.clear();
    LoadoutData::ResetForTests();
    engine::Assets::SetCatalog(nullptr);
  }

  // A copy of the kind's shipped projectile, so the fixture's launch leaves the shared one alone.
  static std::shared_ptr<ProjectileLoadout> Shipped(VirezeType kind) {
    const engine::Task<> init = LoadoutData::Init();
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.IsFaulted());
    const auto& projectile = LoadoutData::GetLoadout(kind).projectile;
    EXPECT_NE(projectile, nullptr);
    return std::make_shared<ProjectileLoadout>(projectile ? *projectile : ProjectileLoadout{});
  }
};

TEST_F(ShippedShotsTest, FiltersLetTheShotsPassWhatTheirKindPassesThrough) {
  struct Target {
    Vector2 position;
    PombleType type;
    bool popped;
  };
  struct Case {
    const char* name;
    VirezeType kind;
    Vector2 from;
    Vector2 velocity;
    std::vector<Target> targets;
  };
  const Case cases[] = {
      // Two pierces: spent on the two leads, the dart would never reach the red.
      {"dart through lead", VirezeType::DartVireze, {0.0f, 300.0f}, {0.0f, -1500.0f},
       {{{0.0f, 200.0f}, PombleType::Lead, false}, {{0.0f, 120.0f}, PombleType::Lead, false},
        {{0.0f, 40.0f}, PombleType::Red, true}}},
      {"bomb falling onto a pomble", VirezeType::BombShooter, {0.0f, 100.0f}, {0.0f, -1100.0f},
       {{{0.0f, 0.0f}, PombleType::Red, true}}},
      {"bomb rising through a pomble", VirezeType::BombShooter, {0.0f, -100.0f}, {0.0f, 1100.0f},
       {{{0.0f, 0.0f}, PombleType::Red, false}}},
      // 80 units apart at 1400 units a second: the second is met well within the blade's wait.
      {"blade after a cut", VirezeType::Sefrine, {0.0f, 300.0f}, {0.0f, -1400.0f},
       {{{0.0f, 200.0f}, PombleType::Red, true}, {{0.0f, 120.0f}, PombleType::Red, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level.projectilesToExpire.clear();
    level.newProjectiles.clear();
    level.projectiles.clear();
    level.rederer.clear();
    std::vector<Pomble*> placed;
    for (const Target& t : c.targets) placed.push_back(&AddPomble(t.type, t.position));
    BuildGrid();
    Projectile& p = Launch(Shipped(c.kind), c.from, c.velocity, {0.0f, 0.0f}, 0, true);
    for (int i = 0; i < 20 && p.Active(); ++i) level.ProcessProjectiles(1.0f / 60.0f);
    for (std::size_t i = 0; i < c.targets.size(); ++i) {
      EXPECT_EQ(!placed[i]->active, c.targets[i].popped) << "target " << i;
    }
  }
}

}  // namespace
}  // namespace Quorbit::behaviourtest
