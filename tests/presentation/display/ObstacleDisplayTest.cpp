// Obstacle sprites loaded once, and the obstacle view drawing them with its fire and damage.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/ObstacleDisplay.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "tests/assets/AssetsFixture.h"

using namespace Quorbit;

namespace {

class ObstacleViewTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(
        std::filesystem::path(QUORBIT_FIXTURES_DIR) / "displays")));
    // The loader's sprites are static and shared by all tests in the process, so they are dropped
    // before and after each one.
    ObstacleSpriteLoader::ResetForTests();
    RegisterDisplayComponents();
    log = std::make_shared<engine::CapturingLogSink>();
    previous = engine::Debug::SetSink(log);
  }
  void TearDown() override {
    engine::Debug::SetSink(previous);
    ObstacleSpriteLoader::ResetForTests();
    AssetsTest::TearDown();
  }
  // Runs frames until the loader is done, at most 20, so a load that hangs fails the test and
  // doesn't block it. A failed ASSERT leaves only this helper; the calling test carries on.
  void LoadSprites() {
    auto init = ObstacleSpriteLoader::Init();
    for (int i = 0; i < 20 && !init.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
  }
  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previous;
};

}  // namespace

// The loader handles each sprite by itself: one bad file is logged with its address and leaves a
// null, while Init still completes successfully and the others are usable.
TEST_F(ObstacleViewTest, OneFailingSpriteLeavesTheOthersLoaded) {
  EXPECT_EQ(ObstacleSpriteLoader::GetSpriteAddress(ObstacleType::Brick), "Sprites/Obstacle/Brick.png");
  EXPECT_EQ(ObstacleSpriteLoader::GetSpriteAddress(ObstacleType::Explosive), "");
  LoadSprites();
  EXPECT_EQ(ObstacleSpriteLoader::GetSprite(ObstacleType::Brick), nullptr);  // its file does not decode
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Sprites/Obstacle/Brick.png"));
  for (ObstacleType t : {ObstacleType::Rubber, ObstacleType::DecayingRubber, ObstacleType::Metal})
    EXPECT_NE(ObstacleSpriteLoader::GetSprite(t), nullptr) << static_cast<int>(t);
  // Explosive and Default have no sprite even after a successful load, so callers must be ready
  // for null.
  EXPECT_EQ(ObstacleSpriteLoader::GetSprite(ObstacleType::Explosive), nullptr);
  EXPECT_EQ(ObstacleSpriteLoader::GetSprite(ObstacleType::Default), nullptr);
}

TEST_F(ObstacleViewTest, TheViewDrawsItsMaterialFireAndDamage) {
  LoadSprites();
  // The children come first because the view looks for them by name while it is being added.
  auto* go = engine::GameObject::Create("Obstacle");
  auto* image = engine::GameObject::Create("Image", go->transform())->AddComponent<engine::SpriteRenderer>();
  auto* fire = engine::GameObject::Create("FireEffect", go->transform())->AddComponent<engine::SpriteRenderer>();
  auto* view = go->AddComponent<ObstacleDisplay>();
  view->SetSprite(ObstacleType::Metal);
  EXPECT_EQ(image->sprite(), ObstacleSpriteLoader::GetSprite(ObstacleType::Metal));
  view->SetSprite(ObstacleType::Default);
  // Default has no sprite, and the view passes that null on, clearing Metal's picture instead of
  // leaving it in place.
  EXPECT_EQ(image->sprite(), nullptr);
  view->SetFireActive(false);
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  view->SetDamageState(40);  // no animator on the object: nothing

  // The smallest controller that can hold the value: one Int parameter and one empty layer.
  auto controller = std::make_shared<engine::AnimatorController>("Damage");
  engine::AnimatorControllerParameter damage;
  damage.name = "Damage";
  damage.type = engine::AnimatorControllerParameterType::Int;
  // The hash has to be made from the same text as the name, or a lookup by hash would miss the
  // parameter.
  damage.nameHash = engine::Animator::StringToHash("Damage");
  controller->parameters.push_back(damage);
  controller->layers.push_back({});
  // This object has an animator but neither an Image nor a FireEffect child, the reverse of the
  // first one.
  auto* withAnimator = engine::GameObject::Create("Crate");
  auto* animator = withAnimator->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  auto* damaged = withAnimator->AddComponent<ObstacleDisplay>();
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Image"));  // the missing parts are named
  damaged->SetDamageState(60);
  // The damage number goes to the animator unchanged, and the missing picture does not get in its
  // way.
  EXPECT_EQ(animator->GetInteger("Damage"), 60);
  // The last two calls have no check after them; the point is that they return without touching
  // the parts that were not found.
  damaged->SetSprite(ObstacleType::Metal);
  damaged->SetFireActive(true);
}

// Needs no store, since names and keys are worked out from the type alone and the sprite lookups
// here are for types that have none.
TEST(SpriteNames, PortraitsAndIconKeys) {
  EXPECT_EQ(VirezeSpriteLoader::GetSpriteName(VirezeType::GlueGunner), "GlueVireze_V1");
  EXPECT_EQ(VirezeSpriteLoader::GetSpriteName(VirezeType::MegaGlueGunner), "GlueVireze_V2");
  EXPECT_EQ(VirezeSpriteLoader::GetSpriteName(VirezeType::CaptainDromwald), "Dromwald");
  EXPECT_EQ(VirezeSpriteLoader::GetSpriteName(VirezeType::MegaKurvoVireze), "KurvoVireze_V2");
  // NONE has no name at all, which is reported as nullopt, so a caller can tell it from a real
  // name.
  EXPECT_EQ(VirezeSpriteLoader::GetSpriteName(VirezeType::NONE), std::nullopt);
  // The path is the portrait folder, the sprite name and the .png ending put together.
  EXPECT_EQ(VirezeSpriteLoader::GetSpritePath(VirezeType::Arbelo), "Sprites/Virezes/Portraits/Arbelo.png");
  EXPECT_EQ(VirezeSpriteLoader::GetSprite(VirezeType::NONE), nullptr);

  // Large asks for the store picture. Maelstrom has one and changes folder with the flag, while
  // TackBlast has none and falls back to the ordinary folder even when large is true. SupplyCrate
  // has no icon, hence no key.
  const struct {
    PowerUpType type;
    bool large;
    std::optional<std::string> key;
  } keys[] = {
      {PowerUpType::Maelstrom, true, "Sprites/UI/PowerupIconsStore/MaelstromIcon.png"},
      {PowerUpType::Maelstrom, false, "Sprites/PowerupIcons/MaelstromIcon.png"},
      {PowerUpType::BallisticMissile, false, "Sprites/PowerupIcons/BallisticMissilesIcon.png"},
      {PowerUpType::TackBlast, true, "Sprites/PowerupIcons/TackIcon.png"},
      {PowerUpType::HeartStopper, false, "Sprites/PowerupIcons/HeartStopperIcon.png"},
      {PowerUpType::SupplyCrate, true, std::nullopt},
  };
  for (const auto& k : keys)
    EXPECT_EQ(PowerupSpriteLoader::GetPowerupSpriteKey(k.type, k.large), k.key) << static_cast<int>(k.type);
  // A type without a key gives null without a load having been started.
  EXPECT_EQ(PowerupSpriteLoader::GetSprite(PowerUpType::SupplyCrate, false), nullptr);
}

TEST_F(ObstacleViewTest, IconLoadsThatFailAreLoggedAndInitStillFinishes) {
  // The icon loader is not among those the fixture resets, so the test clears it itself before
  // counting on an empty start.
  PowerupSpriteLoader::ResetForTests();
  auto init = PowerupSpriteLoader::Init();
  for (int i = 0; i < 20 && !init.IsCompleted(); ++i) Frame();
  // Failed icons do not fail Init: the caller may go on after it and gets null from GetSprite.
  EXPECT_TRUE(init.IsCompletedSuccessfully());  // none of the icons are in this store
  EXPECT_EQ(PowerupSpriteLoader::GetSprite(PowerUpType::Maelstrom, false), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Sprites/UI/PowerupIconsStore/MaelstromIcon.png"));
  // TackBlast has no store picture, so that address is never asked for and can't turn up as an
  // error; this matches the fallback in the key table above.
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "Sprites/UI/PowerupIconsStore/TackIcon.png"));
}

// Loads the factory from a stored template, unlike the tests that wire its fields in code. It
// covers both the plain values and the references between the template's objects.
TEST_F(ObstacleViewTest, TheFactoryTemplateReadsItsFieldsAndPointsAtItsOwnCopies) {
  auto* levelRoot = engine::GameObject::Create("Level");
  auto handle = ResourceLoader::InstantiateAsync("DisplayFactory", levelRoot->transform());
  for (int i = 0; i < 10 && !handle.IsDone(); ++i) Frame();
  ASSERT_TRUE(handle.Result());
  auto* factory = handle.Result()->GetComponent<IDisplayFactory>();
  ASSERT_NE(factory, nullptr);
  // These depths come from the stored template. They differ from the -2 and 2 that DisplayTest
  // sets by hand.
  EXPECT_EQ(factory->GetLayerDepth(DisplayLayer::Front), -3.0f);
  EXPECT_EQ(factory->GetLayerDepth(DisplayLayer::BehindPomble), 1.0f);
  // An empty ObjectTemplate is passed, so the factory has to use its own pop template.
  factory->CreatePopEffect(ObjectTemplate(), PombleType::Red, {1, 2}, 0, 0, 0, false);
  engine::Transform* effects = handle.Result()->transform()->Find("Effects");
  ASSERT_EQ(effects->childCount(), 1);  // the instance's own container, not the stored template's
  EXPECT_TRUE(effects->GetChild(0)->gameObject()->activeSelf());
  // Twenty frames outlast 0.25 s as long as a frame takes at least 12.5 ms.
  Frame(20);  // the template's 0.25 s runs out: hidden and pooled
  // The effect is still a child of the container, only inactive: it was put aside for reuse and
  // not destroyed.
  EXPECT_FALSE(effects->GetChild(0)->gameObject()->activeSelf());
  ResourceLoader::ReleaseInstance(handle);
  // One more frame, so that removals put off to the end of a frame happen before the fixture is
  // taken down.
  Frame();
}
