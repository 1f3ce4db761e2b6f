// After warm-up, the level's per-frame writes to its views, the sprite lookups and the reuse of
// pooled effects and lines allocate nothing of their own: the level sets its views every frame,
// so any allocation there is paid per frame. Showing and hiding an object is the engine's
// activation walk, which has a cost of its own; the pools are held to exactly that cost.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "src/presentation/Line.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/presentation/display/PombleDisplay.h"
#include "src/presentation/display/ViewHandles.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/foundation/CountingNew.h"

using namespace Quorbit;

namespace {

class DisplayAllocation : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_SOURCE_DIR) / "data")));
    engine::Animator::RegisterComponent();
    RegisterDisplayComponents();
    AtlasManager::ResetForTests();
    RedereRpriteLoader::ResetForTests();
    ObstacleSpriteLoader::ResetForTests();
  }
  void TearDown() override {
    pombles.clear();
    obstacles.clear();
    RedereRpriteLoader::ResetForTests();
    ObstacleSpriteLoader::ResetForTests();
    AtlasManager::ResetForTests();
    AssetsTest::TearDown();
  }
  template <typename Task>
  void Wait(const Task& task) {
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(task.IsCompleted());
  }

  void Build() {
    AtlasManager::sInit();
    Wait(RedereRpriteLoader::Init());
    Wait(ObstacleSpriteLoader::Init());
    auto instance = ResourceLoader::InstantiateAsync("DisplayFactory", nullptr);
    Wait(instance.Task());
    factory = instance.Result()->GetComponent<DisplayFactory>();
    ASSERT_NE(factory, nullptr);
    auto obstacleLoad = factory->LoadPrefabAsync("Prefabs/Obstacles/Obstacle");
    auto effectLoad = factory->LoadPrefabAsync("CeramicBreak");
    Wait(obstacleLoad);
    Wait(effectLoad);
    effect = effectLoad.Result();
    lineTemplate = ObjectTemplate(engine::GameObject::Create("Beam"));
    lineTemplate->AddComponent<Line>();  // so that the cost measured below includes it
    for (int i = 0; i < 50; ++i) pombles.push_back(factory->CreatePombleDisplay());
    for (int i = 0; i < 5; ++i) obstacles.push_back(factory->CreateObstacleDisplay(obstacleLoad.Result()));
  }

  // What the level does to its views in one frame, with values that change every frame and
  // overlays that stay as they are.
  void SetViews(int frame) {
    const bool odd = frame % 2 == 1;
    for (std::size_t i = 0; i < pombles.size(); ++i) {
      auto& v = pombles[i];
      const float f = static_cast<float>(frame) + static_cast<float>(i);
      v->SetPosition({f, -f});
      v->SetScale(1.0f + 0.01f * static_cast<float>(frame % 3));
      v->SetDepth(0.001f * f);
      v->SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, f}));
      v->SetSprite(factory, odd ? PombleType::Green : PombleType::Ceramic, false, odd, i % 4 == 0, true, frame % 3);
      v->SetGlueActive(true, i % 2 == 0, false);
      v->SetIceActive(odd, false);
      v->SetCamoActive(!odd, false);
      v->SetRadius(f);
      (void)v->Position();
    }
    for (auto& o : obstacles) {
      o->SetPosition({static_cast<float>(frame), 0.0f});
      o->SetDamageState(frame * 10 % 100);
      o->SetSprite(odd ? ObstacleType::Brick : ObstacleType::Metal);
    }
    (void)RedereRpriteLoader::GetSprite(PombleType::Red, frame % 3, true, true, true);
  }
  // The blends' own per-frame step.
  void StepViews() {
    for (auto& v : pombles)
      if (auto* view = dynamic_cast<PombleDisplay*>(dynamic_cast<ViewHandle*>(v.get())->Component()))
        view->Step(1.0f / 60.0f);
  }
  // The engine's cost of showing and hiding a copy of `original` once.
  static std::uint64_t ActivationCost(engine::GameObject* original) {
    engine::GameObject* copy = engine::Instantiate(original);
    copy->SetActive(false);
    copy->SetActive(true);
    copy->SetActive(false);
    QuorbitTest::AllocationCounter counter;
    copy->SetActive(true);
    copy->SetActive(false);
    return counter.Count();
  }

  DisplayFactory* factory = nullptr;
  ObjectTemplate effect, lineTemplate;
  std::vector<std::shared_ptr<IPombleDisplay>> pombles;
  std::vector<std::shared_ptr<IObstacleDisplay>> obstacles;
};

}  // namespace

TEST_F(DisplayAllocation, AWarmFrameOfViewSettersAndSpriteLookupsAllocatesNothing) {
  Build();
  ASSERT_NE(factory, nullptr);
  // Warm-up frames of each parity: property blocks and the sprite-name cache reach their size.
  for (int frame = 0; frame < 6; ++frame) {
    SetViews(frame);
    StepViews();
  }
  std::uint64_t allocations = 0;
  {
    QuorbitTest::AllocationCounter counter;
    for (int frame = 6; frame < 8; ++frame) {
      SetViews(frame);
      StepViews();
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
}

TEST_F(DisplayAllocation, ReusedEffectsAndLinesCostNoMoreThanShowingAndHidingThem) {
  Build();
  ASSERT_NE(factory, nullptr);
  const std::uint64_t effectShowHide = ActivationCost(effect.Get());
  const std::uint64_t lineShowHide = ActivationCost(lineTemplate.Get());
  auto cycle = [this] {
    for (int i = 0; i < 40; ++i) factory->CreateEffect(effect, {1.0f, 2.0f}, 0.5f, 30.0f, 0.0f, false);
    for (int i = 0; i < 5; ++i) {
      engine::Ref<Line> line = factory->GetNewLine(0.0f, lineTemplate);
      line->Enable();
      line->KeepAlive();
      line->Disable();
    }
    factory->effects().Process(1.0f);  // every effect runs out and goes back to its pool
    factory->lines().Process(1.0f / 60.0f);
  };
  cycle();
  cycle();
  std::uint64_t allocations = 0;
  {
    QuorbitTest::AllocationCounter counter;
    cycle();
    allocations = counter.Count();
  }
  EXPECT_EQ(factory->effects().IdleCount(effect), 40u);  // the pool really was reused
  EXPECT_EQ(factory->effects().ActiveCount(), 0u);
  EXPECT_EQ(allocations, 40 * effectShowHide + 5 * lineShowHide);
}
