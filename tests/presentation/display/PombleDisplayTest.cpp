// The pomble view: its sprite from the pomble atlas, the overlays, the icons and the two blends it
// runs by itself; and the atlas lookups of the pomble sprite loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/assets/AtlasManager.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/PombleDisplay.h"
#include "tests/assets/AssetsFixture.h"

using namespace Quorbit;

namespace {

using T = PombleType;

class PombleViewTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "displays")));
    // The atlas manager and the sprite loader both keep static state. Both are cleared on each
    // side of a test, or a later test would find the atlas already loaded.
    AtlasManager::ResetForTests();
    RedereRpriteLoader::ResetForTests();
    RegisterDisplayComponents();
    log = std::make_shared<engine::CapturingLogSink>();
    previous = engine::Debug::SetSink(log);
  }
  void TearDown() override {
    engine::Debug::SetSink(previous);
    RedereRpriteLoader::ResetForTests();
    AtlasManager::ResetForTests();
    AssetsTest::TearDown();
  }
  // Drives Init for at most 20 frames. It demands success even where the atlas is missing, because
  // the loader reports that through the log and not through a failed Init.
  void LoadAtlas() {
    auto init = RedereRpriteLoader::Init();
    for (int i = 0; i < 20 && !init.IsCompleted(); ++i) Frame();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
  }
  // The view from the fixture template, instantiated like the factory does.
  PombleDisplay* MakeView() {
    auto original = engine::AssetStore::LoadNow<engine::GameObject>("PombleView");
    // Keeps the template alive beyond this function, and lets a test check that changes to the
    // copy did not reach it. A further MakeView call replaces it.
    templateKeep = original;
    engine::GameObject* copy = engine::Instantiate(original.get());
    return copy->GetComponent<PombleDisplay>();
  }
  // A reference that is not set counts as hidden, so a false result alone does not prove that the
  // part exists.
  static bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }
  static float Prop(const engine::Renderer* r, const char* name) { return r->propertyBlock().GetFloat(name); }

  std::shared_ptr<engine::GameObject> templateKeep;
  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previous;
};

}  // namespace

// Names are built from type, stage and flags, and kept in a static cache, which is why the test
// resets it first.
TEST(PombleSpriteNames, FollowTheRuleAndAreCachedPerCombination) {
  RedereRpriteLoader::ResetForTests();
  struct Case {
    T type;
    int stage;
    bool regrow, fortified, camo;
    std::optional<std::string> name;
  };
  // Plain types ignore the stage and append their flags in the order Regrow, Fortified, Camo.
  // Ceramic also appends Damage and the stage, unless the stage is 0. Golden, Powerup and
  // Pombletonium ignore the flags and append the bare stage number, again not for 0. Vuvi and Vez
  // borrow the names Black and Red whatever their flags, and Doze is always just Doze.
  const Case cases[] = {
      {T::Red, 0, false, false, false, "Red"},
      {T::Red, 4, true, false, true, "RedRegrowCamo"},
      {T::Green, 2, true, true, true, "GreenRegrowFortifiedCamo"},
      {T::Ceramic, 3, false, true, false, "CeramicFortifiedDamage3"},
      {T::Ceramic, 0, false, false, false, "Ceramic"},
      {T::Golden, 2, true, true, true, "GoldenPomble2"},
      {T::Golden, 0, false, false, false, "GoldenPomble"},
      {T::Powerup, 1, false, false, true, "PowerPomble1"},
      {T::Pombletonium, 1, false, false, false, "PombletoniumPomble1"},
      {T::Vuvi, 3, true, true, true, "Black"},
      {T::Vez, 2, true, false, false, "Red"},
      {T::Doze, 4, false, false, true, "Doze"},
      {T::None, 0, false, false, false, std::nullopt},
      // Outside the named types: no name, and no cross-talk with Red's camo entry (79 = 64 + 15).
      {static_cast<T>(79), 0, false, false, false, std::nullopt},
      {static_cast<T>(-1), 0, false, false, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RedereRpriteLoader::GetSpriteName(c.type, c.stage, c.regrow, c.fortified, c.camo), c.name)
        << static_cast<int>(c.type) << " stage " << c.stage;

  // Empties the cache that the table above has filled, so the counts below start from zero.
  RedereRpriteLoader::ResetForTests();
  // The stage is part of the key even for Red, whose name does not depend on it.
  EXPECT_NE(RedereRpriteLoader::encode(T::Red, 0, false, false, false),
            RedereRpriteLoader::encode(T::Red, 1, false, false, false));
  (void)RedereRpriteLoader::GetSpriteName(T::Red, 0, false, false, false);
  (void)RedereRpriteLoader::GetSpriteName(T::Red, 1, false, false, false);
  EXPECT_EQ(RedereRpriteLoader::CachedNameCount(), 2u);  // one name, two keys
  (void)RedereRpriteLoader::GetSpriteName(T::None, 0, false, false, false);
  (void)RedereRpriteLoader::GetSpriteName(T::None, 0, false, false, false);
  EXPECT_EQ(RedereRpriteLoader::CachedNameCount(), 3u);  // none is cached too
  EXPECT_EQ(RedereRpriteLoader::GetSprite(T::None, 0, false, false, false), nullptr);
  // The key is packed into separate bits: the type below 64, the three flags at 64, 128 and 256,
  // and the stage from bit 9 up. Here that is 4 + 64 + 128 + 256 + 1536 = 1988.
  EXPECT_EQ(RedereRpriteLoader::encode(T::Ceramic, 3, true, true, true), 4u | 64u | 128u | 256u | (3u << 9));
}

TEST_F(PombleViewTest, TheAtlasIsIndexedByNameWithoutCloneSuffix) {
  EXPECT_EQ(RedereRpriteLoader::GetSprite(T::Red, 0, false, false, false), nullptr);  // before Init
  LoadAtlas();
  EXPECT_EQ(RedereRpriteLoader::SpriteCount(), 4u);
  auto red = RedereRpriteLoader::GetSprite(T::Red, 0, false, false, false);
  ASSERT_NE(red, nullptr);
  // Stage 2 gives Red the same name as stage 0, so both lookups end at the same sprite object.
  EXPECT_EQ(RedereRpriteLoader::GetSprite(T::Red, 2, false, false, false), red);
  EXPECT_NE(RedereRpriteLoader::GetShieldSprite(), nullptr);
  EXPECT_EQ(RedereRpriteLoader::GetSprite(T::Blue, 0, false, false, false), nullptr);  // not in the atlas
  // GetSprite also takes any record with these four fields; the stage is passed separately. This
  // local type shows that no particular class is required.
  struct Record {
    T type = T::Red;
    bool regrow = true, fortified = false, camo = true;
  };
  EXPECT_EQ(RedereRpriteLoader::GetSprite(Record{}, 0), RedereRpriteLoader::GetSprite(T::Red, 0, true, false, true));
}

// Both calls are made before a frame has run, so the second finds the first still loading. It has
// to wait for that load and not start another.
TEST_F(PombleViewTest, TwoInitsAtOnceShareOneAtlasLoad) {
  auto first = RedereRpriteLoader::Init();
  auto second = RedereRpriteLoader::Init();
  for (int i = 0; i < 20 && !(first.IsCompleted() && second.IsCompleted()); ++i) Frame();
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(RedereRpriteLoader::SpriteCount(), 4u);
  // One handle in the atlas manager is the proof: a second load would have left a second handle or
  // replaced sprites already given out.
  EXPECT_EQ(AtlasManager::Instance()->atlasHandles.size(), 1u);
}

TEST_F(PombleViewTest, AnAtlasThatDoesNotLoadIsLoggedOnceAndGivesNoSprites) {
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "store")));
  // Init is run twice on purpose. The second run must end well too, and the error count below
  // shows that it does not log the failure again.
  LoadAtlas();
  LoadAtlas();
  EXPECT_EQ(RedereRpriteLoader::GetSprite(T::Red, 0, false, false, false), nullptr);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "Rederer"));
  EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

TEST_F(PombleViewTest, SetSpriteShowsTheAtlasSpriteItsRectAndTheShield) {
  LoadAtlas();
  PombleDisplay* view = MakeView();
  ASSERT_NE(view, nullptr);
  // The flags are regrow, fortified, camo and shield. The first three pick the sprite, and the
  // shield only switches its own overlay.
  view->SetSprite(nullptr, T::Red, true, false, true, true, 0);
  ASSERT_NE(view->image()->sprite(), nullptr);
  EXPECT_EQ(view->image()->sprite(), RedereRpriteLoader::GetSprite(T::Red, 0, true, false, true));
  const engine::Vector4 rect = view->image()->propertyBlock().GetVector("_TextureRect");
  EXPECT_FLOAT_EQ(rect.x, 4.0f);
  EXPECT_FLOAT_EQ(rect.y, 0.0f);
  EXPECT_FLOAT_EQ(rect.z, 0.25f);
  EXPECT_FLOAT_EQ(rect.w, 0.5f);
  EXPECT_TRUE(Shown(view->shieldEffect));

  // No such sprite: the image is cleared and the rectangle stays as it was.
  view->SetSprite(nullptr, T::Blue, false, false, false, false, 0);
  EXPECT_EQ(view->image()->sprite(), nullptr);
  EXPECT_FLOAT_EQ(view->image()->propertyBlock().GetVector("_TextureRect").x, 4.0f);
  // The shield follows its flag even when no sprite was found, so a missing picture does not cut
  // the call short.
  EXPECT_FALSE(Shown(view->shieldEffect));

  view->SetSprite(nullptr, T::Vuvi, false, false, false, false, 0);
  // Vuvi is drawn under Black's name, so both lookups agree. Its glue scale is the plain 1, while
  // the glue test below sees 1.1 for Ceramic and 0.9 for Red.
  EXPECT_EQ(view->image()->sprite(), RedereRpriteLoader::GetSprite(T::Black, 0, false, false, false));
  EXPECT_FLOAT_EQ(view->glueScale(), 1.0f);
}

TEST_F(PombleViewTest, TheCopyDrawsOnItsOwnParts) {
  PombleDisplay* view = MakeView();
  ASSERT_NE(view, nullptr);
  // The fields hold references to other objects of the template. After copying they must point at
  // the copy's own children; references left on the template would make all views switch the same
  // overlays.
  for (const auto* part : {&view->damageBuffEffect, &view->shieldEffect, &view->bigV2GlueEffect}) {
    ASSERT_TRUE(*part);
    EXPECT_EQ((*part)->parent(), view->transform());
  }
  EXPECT_EQ(view->powerUpEffect->transform()->parent(), view->transform());
  EXPECT_EQ(view->iceV2Image->transform()->parent(), view->transform());
  view->SetHexActive(true);
  EXPECT_TRUE(Shown(view->hexEffect));
  EXPECT_FALSE(templateKeep->transform()->Find("Hex")->gameObject()->activeSelf());  // the template is untouched
}

TEST_F(PombleViewTest, GlueShowsOneOverlayAndFollowsRegrowAndTheTypesScale) {
  LoadAtlas();
  PombleDisplay* view = MakeView();
  // The flags are active, second strength and regrow. Strength and regrow together choose one of
  // four overlays, here the small one of the second strength.
  view->SetGlueActive(true, true, false);
  EXPECT_FALSE(Shown(view->smallV1GlueEffect));
  EXPECT_FALSE(Shown(view->bigV1GlueEffect));
  EXPECT_TRUE(Shown(view->smallV2GlueEffect));
  EXPECT_FALSE(Shown(view->bigV2GlueEffect));
  // No glue call is made here: SetSprite alone has to move the visible glue from small to big,
  // because the pomble has gained regrow.
  view->SetSprite(nullptr, T::Ceramic, true, false, false, false, 0);
  EXPECT_FALSE(Shown(view->smallV2GlueEffect));
  EXPECT_TRUE(Shown(view->bigV2GlueEffect));
  EXPECT_FLOAT_EQ(view->bigV2GlueEffect->localScale().x, 1.1f);
  // The scale is written to the hidden overlays as well, so one that is shown later already has
  // the right size.
  EXPECT_FLOAT_EQ(view->smallV1GlueEffect->localScale().y, 1.1f);
  view->SetSprite(nullptr, T::Red, false, false, false, false, 0);  // regrow lost: back to small
  EXPECT_TRUE(Shown(view->smallV2GlueEffect));
  EXPECT_FALSE(Shown(view->bigV2GlueEffect));
  EXPECT_FLOAT_EQ(view->smallV2GlueEffect->localScale().z, 0.9f);
  // Switching off hides the overlay whatever the strength flag says.
  view->SetGlueActive(false, true, false);
  EXPECT_FALSE(Shown(view->smallV2GlueEffect));
}

TEST_F(PombleViewTest, CamoIsImmediateOrBlendsAndStopsShortOfItsTarget) {
  PombleDisplay* view = MakeView();
  const engine::Color before = view->powerUpEffect->color();
  // The second flag makes the change immediate, so the value jumps to its target with no Step.
  view->SetCamoActive(true, true);
  EXPECT_FLOAT_EQ(view->currentCamo(), 1.0f);
  EXPECT_FLOAT_EQ(Prop(view->image(), "_CamoLerp"), 1.0f);
  EXPECT_FLOAT_EQ(Prop(view->image(), "_Alpha"), 0.5f);
  EXPECT_EQ(view->powerUpEffect->color(), before);  // icons are tinted only while the blend moves

  // Back to 0 at once, so that the blend started by the next line has the whole way to go.
  view->SetCamoActive(false, true);
  view->SetCamoActive(true, false);
  int steps = 0;
  // Steps until one of them leaves the value unchanged. Starting last at -1 lets the first pass
  // run, and the cap of 200 ends the loop if the blend never settles.
  for (float last = -1.0f; last != view->currentCamo() && steps < 200; ++steps) {
    last = view->currentCamo();
    view->Step(1.0f / 60.0f);
  }
  EXPECT_GT(steps, 5);
  // The blend stops once it is close enough, so it may rest up to 0.032 below 1. Code that waits
  // for exactly 1 would wait forever.
  EXPECT_GE(view->currentCamo(), 0.968f);
  EXPECT_LE(view->currentCamo(), 1.0f);
  EXPECT_FLOAT_EQ(Prop(view->image(), "_CamoLerp"), view->currentCamo());
  const engine::Color icon = view->powerUpEffect->color();
  // The icon goes from white towards the camo tint by the same fraction. At a camo of 0.97 the
  // alpha would be 1 - 0.5 * 0.97 = 0.515 and the red 1 - 0.435 * 0.97 = 0.578.
  EXPECT_NEAR(icon.a, 1.0f + (0.5f - 1.0f) * view->currentCamo(), 1e-5f);
  EXPECT_NEAR(icon.r, 1.0f + (0.565f - 1.0f) * view->currentCamo(), 1e-5f);
  EXPECT_EQ(view->miniPowerUpEffect->color(), icon);
}

TEST_F(PombleViewTest, FreezeBlendsOnTheImageAndTheSecondStrengthOverlay) {
  PombleDisplay* view = MakeView();
  view->SetIceActive(true, true);
  EXPECT_FLOAT_EQ(Prop(view->image(), "_FreezeLerp"), 1.0f);
  EXPECT_FLOAT_EQ(Prop(view->image(), "_BlendAmount"), 0.7f);
  EXPECT_EQ(view->image()->propertyBlock().GetColor("_BlendColor"), engine::Color(0.6f, 0.85f, 1.0f, 1.0f));
  view->SetCamoActive(true, true);  // one block, refilled before each write: both values survive
  EXPECT_FLOAT_EQ(Prop(view->image(), "_FreezeLerp"), 1.0f);

  view->SetIceV2Active(true);
  EXPECT_TRUE(view->iceV2Image->gameObject()->activeSelf());
  // Two seconds of steps, enough for the overlay's own blend to come to rest near 1.
  for (int i = 0; i < 120; ++i) view->Step(1.0f / 60.0f);
  EXPECT_GE(view->currentIceV2(), 0.968f);
  EXPECT_FLOAT_EQ(Prop(view->iceV2Image.Get(), "_FreezeLerp"), view->currentIceV2());
  // Camo was switched on above, but it belongs to the main image; the ice overlay's block never
  // receives it.
  EXPECT_FALSE(view->iceV2Image->propertyBlock().HasProperty("_CamoLerp"));

  // Not immediate, so the freeze fades out in Step. It too stops short, this time up to 0.032
  // above 0.
  view->SetIceActive(false, false);
  for (int i = 0; i < 120; ++i) view->Step(1.0f / 60.0f);
  EXPECT_LE(view->currentIceV1(), 0.032f);
}

TEST_F(PombleViewTest, IconsLoadByTheirSmallKeyAndATypeWithoutOneClears) {
  PombleDisplay* view = MakeView();
  // Puts a picture on the icon first, so that the null checked below is the setter's doing and not
  // the starting state.
  view->powerUpEffect->SetSprite(engine::Sprite::Load("Sprites/Obstacle/Metal.png"));
  view->SetPowerUpIcon(PowerUpType::SupplyCrate);
  // Gives a load time to finish; a type without a key must still end up with no picture.
  Frame(2);
  EXPECT_EQ(view->powerUpEffect->sprite(), nullptr);
  view->SetPowerUpActive(false);
  EXPECT_FALSE(view->powerUpEffect->gameObject()->activeSelf());
  view->SetMiniPowerUpActive(false);
  EXPECT_FALSE(view->miniPowerUpEffect->gameObject()->activeSelf());
}

TEST_F(PombleViewTest, TheBlendSpeedOffsetIsAWholeNumberFromMinusTwoToOne) {
  // Views draw from their own source: the simulation's global generator is left as it was.
  engine::Random::InitState(42);
  // The state is saved before a view exists, so the same draw can be repeated later as if no view
  // had been made.
  const auto before = engine::Random::state();
  // The offset is random per view, so twenty views are made and each is checked against the range.
  for (int i = 0; i < 20; ++i) {
    const float offset = MakeView()->effectLerpSpeedOffset();
    EXPECT_GE(offset, -2.0f);
    EXPECT_LE(offset, 1.0f);
    // The cast to int drops any fraction, so the two sides are equal only for whole numbers.
    EXPECT_EQ(offset, static_cast<float>(static_cast<int>(offset)));
  }
  // The first draw after twenty views must equal the first draw from the saved state. One view
  // drawing from the global generator would shift the sequence and with it every later simulation
  // result.
  const std::int32_t afterViews = engine::Random::Range(0, 1000000);
  engine::Random::SetState(before);
  EXPECT_EQ(afterViews, engine::Random::Range(0, 1000000));
}
