// The shipped placeholder content of the level displays, read from data/: every sprite name the
// pomble rule can give is in the atlas, the factory's template makes working views, and every
// template, sprite and icon the game asks for by address is catalogued.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/assets/AtlasManager.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/DozeDisplay.h"
#include "src/presentation/display/EffectHandler.h"
#include "src/presentation/display/ObstacleDisplay.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/presentation/display/PombleDisplay.h"
#include "src/presentation/display/ViewHandles.h"
#include "tests/assets/AssetsFixture.h"

using namespace Quorbit;

namespace {

// Checks the shipped data directory by loading from it, through a catalogue the fixture builds
// before each test. Some tests load with LoadNow or pump frames until an asynchronous load ends;
// others only look an address up, which proves the entry exists but loads nothing. The fixture
// also swaps in a capturing log sink, so a test can require that building views logged no error or
// warning. The catalogue and the sink are global state, so SetUp runs the base fixture first and
// TearDown restores the sink before the base cleans up.
class DisplayContentTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));
    engine::Animator::RegisterComponent();
    RegisterDisplayComponents();
    DozeDisplay::ResetForTests();
    log = std::make_shared<engine::CapturingLogSink>();
    // SetSink hands back the sink it replaces; it is kept because TearDown must put it back for
    // whatever runs next.
    previous = engine::Debug::SetSink(log);
  }
  void TearDown() override {
    engine::Debug::SetSink(previous);
    AssetsTest::TearDown();
  }
  static bool Catalogued(const std::string& address) { return engine::Assets::Catalog()->Find(address) != nullptr; }
  template <typename Task>
  void Wait(const Task& task) {
    // Waits at most 30 frames, and none if the task is already complete. The assertion below
    // leaves only this helper, so callers still check the result they read.
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(task.IsCompleted());
  }

  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previous;
};

}  // namespace

TEST_F(DisplayContentTest, TheAtlasHasEveryNameOfTheRuleAndTheShield) {
  auto atlas = engine::AssetStore::LoadNow<engine::SpriteAtlas>("Rederer");
  ASSERT_NE(atlas, nullptr);
  const auto list = atlas->spriteNames();
  const std::set<std::string> names(list.begin(), list.end());
  // A set drops duplicates, so a repeated name makes the sizes differ: three entries with one
  // repeat leave a set of two.
  EXPECT_EQ(names.size(), list.size()) << "sprite names repeat";
  EXPECT_TRUE(names.count("ShieldedPomble"));
  // The stages a level can reach per type: health lost (halved for ceramics, one step for
  // pombletonium); the others' names ignore the stage.
  auto maxStage = [](PombleType t) {
    // These are highest stages, not counts. Ceramic's 4 means stages 0 to 4, which with eight flag
    // combinations asks for 40 names.
    switch (t) {
      case PombleType::Ceramic: return 4;
      case PombleType::Golden: return 1;
      case PombleType::Powerup: return 2;
      case PombleType::Pombletonium: return 1;
      default: return 0;
    }
  };
  for (int v = 1; v <= 18; ++v) {
    const auto type = static_cast<PombleType>(v);
    for (int stage = 0; stage <= maxStage(type); ++stage)
      for (int flags = 0; flags < 8; ++flags) {
        // The three low bits of flags become the three switches: 5 turns on the first and third, 0
        // none, 7 all.
        const auto name = RedereRpriteLoader::GetSpriteName(type, stage, flags & 1, flags & 2, flags & 4);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(name.has_value()) << v;
        EXPECT_TRUE(names.count(*name)) << *name;
      }
  }
}

TEST_F(DisplayContentTest, TheFactoryTemplateMakesEveryKindOfView) {
  auto handle = ResourceLoader::InstantiateAsync("DisplayFactory", nullptr);
  Wait(handle.Task());
  engine::GameObject* root = handle.Result().Get();
  ASSERT_NE(root, nullptr);
  auto* factory = root->GetComponent<DisplayFactory>();
  ASSERT_NE(factory, nullptr);
  // Only the order of the layers is tested, so the shipped depths may change as long as these two
  // relations hold.
  EXPECT_GT(factory->GetLayerDepth(DisplayLayer::Back), factory->GetLayerDepth(DisplayLayer::Pomble));
  EXPECT_LT(factory->GetLayerDepth(DisplayLayer::Front), factory->GetLayerDepth(DisplayLayer::Middle));

  auto pomble = factory->CreatePombleDisplay();
  ASSERT_NE(pomble, nullptr);
  EXPECT_FALSE(pomble->IsDoze());
  auto doze = factory->CreateDozeDisplay();
  ASSERT_NE(doze, nullptr);
  EXPECT_TRUE(doze->IsDoze());

  auto obstacleLoad = factory->LoadPrefabAsync("Prefabs/Obstacles/Obstacle");
  Wait(obstacleLoad);
  auto obstacle = factory->CreateObstacleDisplay(obstacleLoad.Result());
  ASSERT_NE(obstacle, nullptr);
  obstacle->SetDamageState(60);
  obstacle->SetTrigger("Hit");
  Frame(12);  // the doze's stage models arrive meanwhile
  auto* obstacleView = dynamic_cast<ViewHandle*>(obstacle.get())->Component();
  EXPECT_TRUE(obstacleView->transform()->Find("Cracks")->gameObject()->activeSelf());  // past half its health
  doze->SetSprite(factory, PombleType::Doze, false, false, false, false, 2);
  // The sink has been capturing since the end of SetUp, so a message from any earlier step of this
  // test fails here too, not just one from the last call.
  EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
  EXPECT_EQ(log->Count(engine::LogType::Warning), 0u);
}

TEST_F(DisplayContentTest, EveryEffectTheLevelAndTheObstaclesNameLoadsWithAnEffect) {
  for (const char* address :
       {"ShieldEffect", "CeramicBreak", "PowerUpPop", "MiniPowerUpPop", "PombletoniumPop", "CollectedPomblePrefab",
        "OnFireBurst", "Prefabs/Effects/BrickDebris", "Prefabs/Effects/ObstacleBreak",
        "Prefabs/Effects/ObstacleExplosion", "Prefabs/Effects/RubberBurst", "Prefabs/Effects/Muzzle",
        "Prefabs/Effects/ProjectileExpire"}) {
    // Loads the template without instantiating it; the component and its duration are read from
    // the template itself.
    auto t = engine::AssetStore::LoadNow<engine::GameObject>(address);
    ASSERT_NE(t, nullptr) << address;
    auto* effect = t->GetComponent<Effect>();
    ASSERT_NE(effect, nullptr) << address;
    EXPECT_GT(effect->duration, 0.0f) << address;
  }
  for (int stage = 0; stage < 5; ++stage) EXPECT_TRUE(Catalogued(DozeDisplay::StageAddress(stage))) << stage;
}

TEST_F(DisplayContentTest, PortraitsObstacleSpritesAndIconsAreAtTheirAddresses) {
  // The bound is written out by hand, so a new value past 25 is covered only once it is raised.
  for (int v = 0; v < 26; ++v)
    EXPECT_TRUE(Catalogued(VirezeSpriteLoader::GetSpritePath(static_cast<VirezeType>(v)))) << v;
  for (ObstacleType t : {ObstacleType::Rubber, ObstacleType::DecayingRubber, ObstacleType::Brick, ObstacleType::Metal})
    EXPECT_TRUE(Catalogued(ObstacleSpriteLoader::GetSpriteAddress(t))) << static_cast<int>(t);
  for (PowerUpType t : PowerupsEnumUtil::Types)
    for (bool large : {false, true})
      if (auto key = PowerupSpriteLoader::GetPowerupSpriteKey(t, large)) {
        EXPECT_TRUE(Catalogued(*key)) << *key;
      }
}
