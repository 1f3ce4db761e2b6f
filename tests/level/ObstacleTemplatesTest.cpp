// The templates an obstacle definition names are loaded when the definitions load and land in the
// definition once they arrive; a missing one is reported once and leaves the field none.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "src/assets/ResourceLoader.h"
#include "src/level/ObstacleData.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/presentation/display/DisplayComponents.h"

namespace Quorbit {
namespace {

// The main thread queue, the scene, the definition cache and the asset catalogue are shared by the
// whole process, so each test starts from a fresh set and clears it again afterwards.
class ObstacleTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::RenderComponents::Register();
    engine::Animator::RegisterComponent();
    RegisterDisplayComponents();
    ObstacleDefinitionCache::Clear();
    // The catalogue is built from the data folder of the source tree, so the first test below
    // reads the real definitions and depends on the template names they hold.
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));
  }
  void TearDown() override {
    ObstacleDefinitionCache::Clear();
    ResourceLoader::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::SceneManager::ResetForTests();
    engine::MainThread::Reset();
  }
  // Each turn runs the main thread work first and the pending destroys second. The tests pass 3
  // turns, which is enough for a template load to arrive or fail.
  static void Pump(int n) {
    for (int i = 0; i < n; ++i) {
      engine::MainThread::Pump();
      engine::SceneRuntime::ProcessDestroys();
    }
  }
};

TEST_F(ObstacleTemplates, TheDefinitionsTemplatesArriveAfterTheyLoad) {
  const engine::Task<> init = ObstacleDefinitions::Init();
  ASSERT_TRUE(init.IsCompletedSuccessfully());  // the definitions themselves do not wait for templates
  // Both pointers are taken before the pump and read again after it, so an arriving template has
  // to be written into the cached definition itself, not into a replacement.
  const auto brick = ObstacleDefinitionCache::Find(ObstacleType::Brick);
  const auto metal = ObstacleDefinitionCache::Find(ObstacleType::Metal);
  ASSERT_NE(brick, nullptr);
  ASSERT_NE(metal, nullptr);
  Pump(3);
  ASSERT_TRUE(brick->obstaclePrefab);
  EXPECT_EQ(brick->obstaclePrefab->name(), "Obstacle");
  ASSERT_TRUE(brick->destroyedEffect);
  EXPECT_EQ(brick->destroyedEffect->name(), "BrickDebris");
  EXPECT_TRUE(metal->obstaclePrefab);
  EXPECT_FALSE(metal->destroyedEffect);  // it names none
}

TEST_F(ObstacleTemplates, AMissingTemplateIsReportedOnceAndLeftNone) {
  engine::ScopedLogCapture log;
  auto a = std::make_shared<ObstacleData>();
  a->references.obstaclePrefab = "Prefabs/Obstacles/NoSuchObstacle";
  // The copy names the same missing path but is a separate object, so the single error expected
  // below is counted per path, not per definition.
  auto b = std::make_shared<ObstacleData>(*a);
  ResolveTemplates(a);
  ResolveTemplates(b);
  Pump(3);
  EXPECT_FALSE(a->obstaclePrefab);
  EXPECT_FALSE(b->obstaclePrefab);
  EXPECT_EQ(log.sink().Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Prefabs/Obstacles/NoSuchObstacle"));
}

TEST_F(ObstacleTemplates, ADefinitionDroppedBeforeItsTemplatesArriveIsLeftAlone) {
  auto data = std::make_shared<ObstacleData>();
  data->references.obstaclePrefab = "Prefabs/Obstacles/Obstacle";
  ResolveTemplates(data);
  // The reset comes before the pump, so the load ends after the test has given up its pointer. A
  // resolver that kept a plain pointer would write into freed memory here.
  data.reset();
  Pump(3);  // nothing to write into: no crash
}

}  // namespace
}  // namespace Quorbit
