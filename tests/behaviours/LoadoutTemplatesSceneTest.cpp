// A level started under a scene root has its display factory load the templates its loadouts
// name by address, so a shot's spawn effect and trail are really drawn; a headless level loads
// none and plays all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/effects/EffectBehaviours.h"
#include "src/level/BehaviourModelRegistry.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/level/LoadoutData.h"
#include "src/level/ObstacleDefinitionCache.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/ThemeData.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/DisplayFactoryHandle.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {
namespace {

using json = nlohmann::json;

// Both addresses are named by the models in Assets() and served by the catalog that SetUp builds
// over the project's data folder, so the scene test loads real prefab records and not stubs.
constexpr const char* EFFECT = "Prefabs/Effects/Muzzle";
constexpr const char* TRAIL = "Prefabs/Effects/ProjectileExpire";

// Loadout records by address, standing in for asset files. "V" names its projectile by the address
// "P", so reading one shooter makes the loader ask for both. The order of the models counts:
// Effect() takes index 0 and Trail() index 1.
std::map<std::string, json> Assets() {
  json models = json::array({{{"$type", "PlayEffectOnSpawnModel"}, {"effectPrefab", EFFECT}},
                             {{"$type", "LineTrailModel"}, {"trailPrefab", TRAIL}}});
  return {{"V", {{"$type", "VirezeLoadout"}, {"numberOfShots", 1}, {"shotSpeed", 900.0}, {"projectile", "P"}}},
          {"P", {{"$type", "ProjectileLoadout"}, {"id", "Traced"}, {"radius", 20.0}, {"models", models}}}};
}

// Returns a value, so it can't use ASSERT: a record that fails to decode marks the test as failed
// and an empty LevelData is returned in its place.
std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

// The engine, the registries and the settings used here are process-wide. SetUp therefore resets
// and fills them in dependency order, and TearDown empties them again, so that no test sees what
// another one left.
class LoadoutTemplatesScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::RenderComponents::Register();
    engine::Animator::RegisterComponent();
    RegisterDisplayComponents();
    // Any texture path yields a blank 8 by 8 texture, so drawing never depends on decoding an
    // image.
    engine::Texture2D::SetDecoder([](const std::string& path, float) {
      return std::make_shared<engine::Texture2D>(8, 8, path);
    });
    auto catalog = engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data");
    // Gives the background address of the "Traced" theme registered below something to load: the
    // muzzle prefab's record under a second address. It must be added before the catalog is moved
    // into the store as const.
    catalog.Add({"Backgrounds/Traced", "Prefabs/Effects/Muzzle.prefab.json", "00112233445566778899aabbccddeeff",
                 engine::AssetType::Prefab, {}});
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(std::move(catalog)));
    ThemeData::RegisterTheme(std::make_shared<ThemeData>(ThemeData{"Traced", {"Backgrounds/Traced"}}));
    auto sku = std::make_shared<Sku>();
    sku->levelShotData.shotCounts = {{4, 6}};
    SkuSettings::SetInstance(sku);
    AnalyticsManager::ResetForTests();
    Level::ResetStaticsForTests();
    ObstacleDefinitionCache::Clear();
    // The models have to be registered before "V" is loaded below, because each record's $type is
    // looked up in this registry.
    BehaviourModelRegistry::ResetForTests();
    RegisterBehaviourModels();
    // The lambda owns a copy of the table and answers with finished tasks, so LoadVirezeLoadout
    // completes inside the call and its result can be taken at once. An address outside the table
    // throws from at().
    auto loader = std::make_shared<LoadoutAssetLoader>(
        [files = Assets()](const std::string& address) { return engine::Task<json>::FromResult(files.at(address)); });
    LoadoutData::SetLoader(loader);
    auto load = loader->LoadVirezeLoadout("V");
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    vireze = load.Result();
    // Every type gets the same loadout, so whichever shooter the level deals fires the traced
    // projectile.
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, vireze);
  }
  void TearDown() override {
    vireze.reset();
    LoadoutData::ResetForTests();
    BehaviourModelRegistry::ResetForTests();
    ObstacleDefinitionCache::Clear();
    Level::ResetStaticsForTests();
    ThemeData::ResetForTests();
    SkuSettings::ResetForTests();
    ResourceLoader::ResetForTests();
    engine::Texture2D::SetDecoder(nullptr);
    engine::AssetStore::SetCatalog(nullptr);
    engine::SceneManager::ResetForTests();
    engine::MainThread::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
  }
  // The reference cast throws if the model at this index has another class, so a reordered fixture
  // fails loudly.
  const PlayEffectOnSpawnModel& Effect() const {
    return dynamic_cast<const PlayEffectOnSpawnModel&>(*vireze->projectile->models.at(0));
  }
  const LineTrailModel& Trail() const { return dynamic_cast<const LineTrailModel&>(*vireze->projectile->models.at(1)); }

  // A null root gives a headless level. The level is handed the address of the fixture's profile,
  // which outlives it because the tests hold the level in a local. The theme set here must be the
  // one SetUp registered.
  std::unique_ptr<Level> Start(engine::GameObject* root) {
    profile.SetTutorialAsSeen(TutorialType::All);
    profile.activeTheme = "Traced";
    auto level = std::make_unique<Level>(&profile, FixtureLevel(), 37, false);
    engine::Task<> init = level->Init("progression_level_00000037", root ? root->transform() : nullptr, false);
    // Loading may need frames to finish. The limit of 20 makes a load that hangs fail the next
    // expectation, where an open loop would never end.
    for (int i = 0; i < 20 && !init.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    // A fixed seed keeps the run repeatable.
    level->SetRNG(Random(77));
    level->Reveal();
    level->OnStateEntered(LevelStateType::MoveRedererIntro);
    return level;
  }
  // Steps until the first shot has flown `afterShot` steps.
  void PlayFirstShot(Level& level, int afterShot) {
    // Allows 600 steps, ten seconds of play, for the intro to end and the shot to fly. The flag
    // makes sure that only one shot is fired, even if the level comes back to waiting for one.
    bool fired = false;
    for (int step = 0; step < 600 && afterShot > 0; ++step) {
      if (!fired && level.CurrentStateType() == LevelStateType::WaitForShot) {
        level.SetMousePosition({0.0f, 300.0f});
        level.FireVireze();
        level.FinishedState();
        fired = true;
      }
      level.UpdateState(1.0f / 60.0f);
      Frames(1);
      // Counts only steps that end with a projectile on the board. With afterShot at 3 the loop
      // stops on the third such step, while the shot is still there to be examined.
      if (fired && !level.Projectiles().empty()) --afterShot;
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(afterShot, 0) << "the shot never flew";
  }

  PlayerProfileData profile;
  std::shared_ptr<const VirezeLoadout> vireze;
  engine::FrameLoop loop;
};

TEST_F(LoadoutTemplatesScene, TheScenesFactoryLoadsTheModelsTemplatesAndTheShotDrawsThem) {
  EXPECT_FALSE(Effect().effectPrefab) << "read as an address only";
  auto* root = engine::GameObject::Create("Level");
  engine::GameObject::Create("BackgroundContainer", root->transform());
  std::unique_ptr<Level> level = Start(root);
  // The level holds a handle, and the containers belong to the factory behind it. If either cast
  // fails the pointer is null and the test stops before using it.
  auto* handle = dynamic_cast<DisplayFactoryHandle*>(level->DisplayFactory());
  auto* factory = handle != nullptr ? dynamic_cast<DisplayFactory*>(handle->Target()) : nullptr;
  ASSERT_NE(factory, nullptr);
  ASSERT_TRUE(Effect().effectPrefab);
  EXPECT_EQ(Effect().effectPrefab->name(), "Muzzle");
  ASSERT_TRUE(Trail().trailPrefab);
  // The container may already have children once the level has started, so the shot's effect is
  // measured as growth from this count.
  const int effectsBefore = factory->effectContainer->childCount();

  PlayFirstShot(*level, 3);
  EXPECT_GT(factory->effectContainer->childCount(), effectsBefore) << "the spawn effect was created";
  ASSERT_GT(factory->lineContainer->childCount(), 0) << "the trail took a line";
  bool shownLine = false;
  for (int i = 0; i < factory->lineContainer->childCount(); ++i)
    shownLine = shownLine || factory->lineContainer->GetChild(i)->gameObject()->activeSelf();
  EXPECT_TRUE(shownLine) << "the trail is drawn while the shot flies";

  // The level goes first, then its scene root, and two frames let the destruction run through. The
  // fixture still holds the loadout, so an empty slot afterwards means that the template object is
  // gone, not the model.
  level.reset();
  engine::Destroy(root);
  Frames(2);
  EXPECT_FALSE(Effect().effectPrefab) << "the templates went with the factory that loaded them";
}

TEST_F(LoadoutTemplatesScene, AHeadlessLevelLoadsNoTemplateAndPlaysTheShot) {
  std::unique_ptr<Level> level = Start(nullptr);
  // A headless level still has a display factory; it is the factory's own answer that tells the
  // two kinds apart.
  ASSERT_TRUE(level->DisplayFactory()->IsHeadless());
  PlayFirstShot(*level, 3);
  EXPECT_FALSE(Effect().effectPrefab);
  EXPECT_FALSE(Trail().trailPrefab);
  EXPECT_FALSE(vireze->projectile->asset);
}

}  // namespace
}  // namespace Quorbit
