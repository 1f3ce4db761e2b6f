// A level with a scene: its display factory comes from the "DisplayFactory" asset instantiated
// under the caller's root, and the theme's background is placed in "BackgroundContainer".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Pomble.h"
#include "src/model/ThemeData.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/FakeDisplayFactory.h"
#include "src/presentation/display/DisplayFactoryHandle.h"

namespace Quorbit {
namespace {

// The scene's display factory: a component that draws through the scene (here, through fakes).
class TestSceneDisplayFactory final : public engine::Component, public IDisplayFactory {
 public:
  // Answers as a drawing factory, the opposite of what the headless factory reports.
  bool IsHeadless() const override { return false; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& t) override {
    // Creation goes to the inner fake, so the level gets real, non-null displays to hold without
    // any rendering behind them; the first test checks this on its one pomble.
    return inner->CreateObstacleDisplay(t);
  }
  // Releasing does nothing here: the displays are shared pointers, so each one goes when its last
  // holder lets go of it.
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) override {}
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override { return inner->CreatePombleDisplay(); }
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override { return inner->CreateDozeDisplay(); }
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) override {}
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override { return inner->CreateProjectileDisplay(); }
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& t) override { return inner->CreatePowerup(t); }
  void CreateEffect(const ObjectTemplate&, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const std::string&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreatePopEffect(const ObjectTemplate&, PombleType, engine::Vector2, float, float, float, bool) override {}
  void CreateDamageEffect(engine::Vector2, std::int32_t, bool) override {}
  engine::Ref<Line> GetNewLine(float, const ObjectTemplate&) override { return nullptr; }
  float GetLayerDepth(DisplayLayer) const override { return 0.0f; }
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string& a) override { return inner->LoadPrefabAsync(a); }

  // Made by the member initialiser, so a component created by name through the registry is usable
  // at once, with no set-up call in between.
  std::shared_ptr<FakeDisplayFactory> inner = std::make_shared<FakeDisplayFactory>();
};

// Fixture that builds a one-pomble level against a small asset catalog. The catalog, theme table,
// settings and level statics are process-wide, so SetUp fills them and TearDown clears them again;
// a new piece of static state needs a line in both. Tests change the profile, container or catalog
// first and then call Init, which reads them.
class LevelSceneInit : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    // Init pumps the main-thread queue by hand, so the test's own thread has to be bound before
    // any asynchronous work starts.
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    // The asset can only name its component by text. This entry ties that text to the test class,
    // which the first test then finds behind the level's factory handle.
    engine::ComponentRegistry::Register<TestSceneDisplayFactory>("TestSceneDisplayFactory");
    const auto folder = std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levelscene";
    engine::AssetStore::SetCatalog(
        std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Load(folder / "catalog.json")));
    ThemeData::RegisterTheme(
        std::make_shared<ThemeData>(ThemeData{"Jungle", {"Backgrounds/Jungle0", "Backgrounds/Jungle1"}}));
    auto sku = std::make_shared<Sku>();
    // Level 4 gets 6 attempts from the settings while the record below says 3. The two differ so
    // that a test can tell which source won.
    sku->levelShotData.shotCounts = {{4, 6}};
    SkuSettings::SetInstance(sku);
    Level::ResetStaticsForTests();

    root = engine::GameObject::Create("LevelRoot");
    // A child of the root that Init receives. One test detaches it to make the set-up fail.
    container = engine::GameObject::Create("BackgroundContainer", root->transform());
    record->numberOfAttempts = 3;
    PombleData red;
    red.position = {0.0f, 0.0f};
    record->rederer = {red};
    profile.backgroundIndex = 3;  // 3 modulo 2 backgrounds: the second
  }
  void TearDown() override {
    // The level goes first, while the loader, catalog and scene it was built on are still there.
    level.reset();
    ResourceLoader::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::SceneManager::ResetForTests();
    engine::MainThread::Reset();
    ThemeData::ResetForTests();
    SkuSettings::ResetForTests();
    Level::ResetStaticsForTests();
  }

  // Builds a new level, replacing one from an earlier call in the same test, and drives its set-up
  // to the end. No frame loop runs here, so each round pumps the queue and carries out pending
  // destroys itself. Ten rounds is the limit, so a set-up that hangs shows up as a failed
  // expectation and not as an endless loop.
  engine::Task<> Init() {
    level = std::make_unique<Level>(&profile, record, 4, false);
    engine::Task<> init = level->Init("progression_level_00000004", root->transform(), false);
    for (int i = 0; i < 10 && !init.IsCompleted(); ++i) {
      engine::MainThread::Pump();
      engine::SceneRuntime::ProcessDestroys();
    }
    EXPECT_TRUE(init.IsCompleted());
    return init;
  }

  std::shared_ptr<LevelData> record = std::make_shared<LevelData>();
  // The level is given this object's address, so the profile must outlive it. Members are
  // destroyed in reverse order, which is why the level is declared last.
  PlayerProfileData profile;
  engine::GameObject* root = nullptr;
  engine::GameObject* container = nullptr;
  std::unique_ptr<Level> level;
};

TEST_F(LevelSceneInit, TheFactoryAssetDrawsTheBoardAndTheBackgroundIsPlaced) {
  const engine::Task<> init = Init();
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  // The level hands out a handle and not the scene component itself, so reaching the component
  // takes two casts: one to the handle, one on its target.
  auto* handle = dynamic_cast<DisplayFactoryHandle*>(level->DisplayFactory());
  ASSERT_NE(handle, nullptr);
  auto* factory = dynamic_cast<TestSceneDisplayFactory*>(handle->Target());
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->gameObject()->transform()->parent(), root->transform());
  ASSERT_EQ(container->transform()->childCount(), 1);
  // The index wraps round the theme's list: 3 modulo 2 is 1, which picks the second of the two
  // entries.
  EXPECT_EQ(container->transform()->GetChild(0)->gameObject()->name(), "Background1(Clone)");
  ASSERT_EQ(level->rederer.size(), 1u);
  EXPECT_NE(level->rederer[0]->display, nullptr);
  EXPECT_EQ(level->numberOfAttempts, 6);  // the remote count applies with a scene
  // A level that draws through a scene refuses to be copied into a snapshot.
  EXPECT_THROW((void)Level::Snapshot::Create(*level), std::logic_error);
}

TEST_F(LevelSceneInit, AMissingThemeOrContainerFailsTheInit) {
  // Only "Jungle" was registered, so looking up this theme finds nothing and the task ends as
  // faulted.
  profile.activeTheme = "Desert";
  const engine::Task<> noTheme = Init();
  EXPECT_TRUE(noTheme.IsFaulted());
  profile.activeTheme = "Jungle";
  // The container still exists, just no longer under the root. The set-up must therefore look for
  // it below the root it was given and not in the whole scene.
  container->transform()->SetParent(nullptr);
  const engine::Task<> noContainer = Init();
  EXPECT_TRUE(noContainer.IsFaulted());
}

TEST_F(LevelSceneInit, NoFactoryAssetFailsTheInit) {
  // Replaces the fixture's catalog with an empty one before the level asks for its factory.
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>());
  const engine::Task<> init = Init();
  EXPECT_TRUE(init.IsFaulted());
  // A failed load leaves neither a factory nor a partly built board behind.
  EXPECT_EQ(level->DisplayFactory(), nullptr);
  EXPECT_TRUE(level->rederer.empty());
}

TEST_F(LevelSceneInit, ALevelDroppedWhileItsFactoryLoadsIsNeverTouchedAgain) {
  // Built by hand because the Init helper would pump until the set-up had finished, and this test
  // needs to stop halfway.
  level = std::make_unique<Level>(&profile, record, 4, false);
  engine::Task<> init = level->Init("progression_level_00000004", root->transform(), false);
  ASSERT_FALSE(init.IsCompleted());  // the factory asset is still on its way
  level.reset();
  // Goes on pumping after the level is gone, so that the pending load can finish and its
  // continuation gets the chance to run.
  for (int i = 0; i < 10; ++i) {
    engine::MainThread::Pump();
    engine::SceneRuntime::ProcessDestroys();
  }
  EXPECT_EQ(Level::GetGameIndex(), 0);  // the rest of the set-up never ran
}

}  // namespace
}  // namespace Quorbit
