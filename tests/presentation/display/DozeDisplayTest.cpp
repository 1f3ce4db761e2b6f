// The doze view: stage models loaded by address and swapped under its container, the freeze on
// the current model, and the status children found by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DozeDisplay.h"
#include "tests/assets/AssetsFixture.h"

using namespace Quorbit;

namespace {

// Enough frames for the five stage models, loaded one after another.
constexpr int kLoadFrames = 12;

class DozeViewTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    UseFolder("displays");
    // The doze view keeps state that outlives a single view, so it is reset here and again in
    // TearDown; otherwise one test's loaded or failed stage models would reach the next.
    DozeDisplay::ResetForTests();
    RegisterDisplayComponents();
    log = std::make_shared<engine::CapturingLogSink>();
    // SetSink hands back the sink it replaces, which TearDown needs to put logging back as it was.
    previous = engine::Debug::SetSink(log);
  }
  void TearDown() override {
    engine::Debug::SetSink(previous);
    DozeDisplay::ResetForTests();
    AssetsTest::TearDown();
  }
  // Replaces the whole catalog. A test that wants another folder has to call this before it makes
  // its view, since making the view starts the loads.
  static void UseFolder(const char* folder) {
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / folder)));
  }
  // The view template's parts, built in code; the view wakes once they are there.
  DozeDisplay* MakeView(bool withAllParts = true) {
    auto* go = engine::GameObject::Create("DozeView");
    auto* container = engine::GameObject::Create("DozeContainer", go->transform());
    auto* model = engine::GameObject::Create("Model", container->transform());
    engine::GameObject::Create("Body", model->transform())->AddComponent<engine::SpriteRenderer>();
    for (const char* name : {"DamageBuffEffect", "HexEffect", "FireEffect", "ShieldEffect"})
      engine::GameObject::Create(name, go->transform())->AddComponent<engine::SpriteRenderer>();
    auto* ice = engine::GameObject::Create("IceV2Effect", go->transform());
    engine::GameObject::Create("Mesh", ice->transform())->AddComponent<engine::SpriteRenderer>();
    // With false, three children are left out, which is how the test at the end gets its errors
    // for missing parts. The remaining children are made either way.
    if (withAllParts)
      for (const char* name : {"AcidV1Effect", "AcidV2Effect", "StunEffect"})
        engine::GameObject::Create(name, go->transform());
    return go->AddComponent<DozeDisplay>();
  }
  // The child must exist, as the result of Find is used unchecked. It reads the child's own active
  // flag, so a hidden parent makes no difference.
  static bool Shown(engine::Transform* parent, const char* name) {
    return parent->Find(name)->gameObject()->activeSelf();
  }
  // Reads the value from the renderer's property block, where the view writes its per-object
  // shader values.
  static float Freeze(const engine::Renderer* r) { return r->propertyBlock().GetFloat("_FreezeLerp"); }

  std::shared_ptr<engine::CapturingLogSink> log;
  std::shared_ptr<engine::ILogSink> previous;
};

}  // namespace

// A new view already stands at stage 0, so asking for stage 0 must keep the template's own body
// instead of swapping in a loaded model.
TEST_F(DozeViewTest, StageZeroAfterCreationChangesOnlyTheShield) {
  DozeDisplay* view = MakeView();
  engine::Renderer* body = view->bodyMesh();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject()->name(), "Body");
  ASSERT_NE(view->iceV2Mesh(), nullptr);
  Frame(kLoadFrames);
  ASSERT_TRUE(view->StagesLoaded());
  // The four flags are regrow, fortified, camo and shield, followed by the damage stage. Only the
  // shield flag changes between this call and the next.
  view->SetSprite(nullptr, PombleType::Doze, false, false, false, true, 0);
  EXPECT_TRUE(Shown(view->transform(), "ShieldEffect"));
  EXPECT_EQ(view->rebuilds(), 0);
  // The same renderer pointer, not just an equal one: the model was never replaced.
  EXPECT_EQ(view->bodyMesh(), body);
  view->SetSprite(nullptr, PombleType::Doze, false, false, false, false, 0);
  EXPECT_FALSE(Shown(view->transform(), "ShieldEffect"));
}

TEST_F(DozeViewTest, ALaterStageSwapsTheModelOnceAndKeepsItFrozen) {
  DozeDisplay* view = MakeView();
  Frame(kLoadFrames);
  // The second flag makes the freeze immediate, so the body is at 1 with no Step in between.
  view->SetIceActive(true, true);
  view->SetIceV2Active(true);
  // The second-strength overlay has a freeze of its own. Half strength here, against full on the
  // body, shows that the swap mixes up neither.
  view->SetIceCoverV2(0.5f);
  view->SetSprite(nullptr, PombleType::Doze, false, false, false, false, 2);
  // Asking for the stage already shown must not build again, so the rebuild count below stays at 1
  // after two calls.
  view->SetSprite(nullptr, PombleType::Doze, false, false, false, false, 2);
  EXPECT_EQ(view->rebuilds(), 1);
  EXPECT_EQ(view->currentDamage(), 2);
  ASSERT_NE(view->bodyMesh(), nullptr);
  // The swap brings in a new renderer that never saw SetIceActive. The view has to write the
  // freeze to it again, or a frozen doze would thaw whenever its stage changed.
  EXPECT_FLOAT_EQ(Freeze(view->bodyMesh()), 1.0f);
  EXPECT_FLOAT_EQ(view->bodyMesh()->propertyBlock().GetFloat("_BlendAmount"), 0.7f);
  EXPECT_FLOAT_EQ(Freeze(view->iceV2Mesh()), 0.5f);
  Frame();  // the old model goes at the end of the frame
  ASSERT_EQ(view->modelContainer()->childCount(), 1);
  engine::Transform* model = view->modelContainer()->GetChild(0);
  EXPECT_EQ(model->gameObject()->name(), "DozeDamage2(Clone)");
  EXPECT_EQ(model->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  // The body renderer must belong to the new model. A pointer still held to the old one would
  // dangle once that model is gone.
  EXPECT_EQ(view->bodyMesh()->transform()->parent(), model);
}

// The request comes before any model is there, so the view has to remember the stage and apply it
// when loading ends.
TEST_F(DozeViewTest, AStageAskedForBeforeTheModelsLoadShowsWhenTheyArrive) {
  DozeDisplay* view = MakeView();
  view->SetSprite(nullptr, PombleType::Doze, false, false, false, false, 3);
  EXPECT_FALSE(view->StagesLoaded());
  EXPECT_EQ(view->rebuilds(), 0);
  Frame(kLoadFrames);
  ASSERT_TRUE(view->StagesLoaded());
  EXPECT_EQ(view->currentDamage(), 3);
  // One rebuild, straight from stage 0 to stage 3; the stages between are not shown on the way.
  EXPECT_EQ(view->rebuilds(), 1);
}

TEST_F(DozeViewTest, AViewDestroyedWhileItsModelsLoadIsLeftAlone) {
  DozeDisplay* view = MakeView();
  // Leaves a stage waiting, so that the end of loading would have work to do on the view if it
  // were still there.
  view->SetSprite(nullptr, PombleType::Doze, false, false, false, false, 1);
  engine::Destroy(view->gameObject());
  // The loads run on after the view is gone. Their completion must notice that and neither touch
  // the view nor log an error.
  Frame(kLoadFrames);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(DozeViewTest, MissingModelsAreLoggedOncePerAddressAndTheShownModelStays) {
  UseFolder("store");  // no doze models there
  DozeDisplay* first = MakeView();
  DozeDisplay* second = MakeView();
  Frame(kLoadFrames);
  // Loaded means that the attempts are over, not that they succeeded; it turns true with every
  // model missing.
  ASSERT_TRUE(first->StagesLoaded());
  // Five addresses and two views give five errors, not ten, because the views share one load per
  // address.
  EXPECT_EQ(log->Count(engine::LogType::Error), 5u);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "DozeDamage4"));
  engine::Renderer* body = second->bodyMesh();
  second->SetSprite(nullptr, PombleType::Doze, false, false, false, false, 2);
  EXPECT_EQ(second->bodyMesh(), body);
  // The stage stays at 0 along with the body, so the view doesn't claim a damage stage it could
  // not show.
  EXPECT_EQ(second->currentDamage(), 0);
}

TEST_F(DozeViewTest, OverlaysFollowTheirSettersAndCamoAndIconsDoNothing) {
  DozeDisplay* view = MakeView();
  engine::Transform* t = view->transform();
  // The flags are active, second strength and regrow. The first strength shows AcidV1Effect, the
  // second AcidV2Effect, and never both together.
  view->SetGlueActive(true, false, true);  // regrow does not matter
  EXPECT_TRUE(Shown(t, "AcidV1Effect"));
  EXPECT_FALSE(Shown(t, "AcidV2Effect"));
  view->SetGlueActive(true, true, false);
  EXPECT_FALSE(Shown(t, "AcidV1Effect"));
  EXPECT_TRUE(Shown(t, "AcidV2Effect"));
  struct Case {
    void (DozeDisplay::*set)(bool);
    const char* child;
  };
  // Each setter is driven off and then on, so neither check can pass merely because of the state
  // the child started in.
  for (const Case& c : {Case{&DozeDisplay::SetDamageBuffActive, "DamageBuffEffect"},
                        Case{&DozeDisplay::SetHexActive, "HexEffect"}, Case{&DozeDisplay::SetFireActive, "FireEffect"},
                        Case{&DozeDisplay::SetStunActive, "StunEffect"},
                        Case{&DozeDisplay::SetShieldActive, "ShieldEffect"},
                        Case{&DozeDisplay::SetIceV2Active, "IceV2Effect"}}) {
    (view->*c.set)(false);
    EXPECT_FALSE(Shown(t, c.child)) << c.child;
    (view->*c.set)(true);
    EXPECT_TRUE(Shown(t, c.child)) << c.child;
  }
  view->SetCamoActive(true, true);
  view->SetPowerUpIcon(PowerUpType::Radar);
  // The property is absent from the block, not just zero: the doze takes the camo call and writes
  // nothing.
  EXPECT_FALSE(view->bodyMesh()->propertyBlock().HasProperty("_CamoLerp"));
  EXPECT_TRUE(view->IsDoze());
}

// Without the immediate flag the freeze moves only in Step. From 0 towards 1, a step of 0.1 s at
// six per second covers 0.1 * 6 = 0.6 of the way.
TEST_F(DozeViewTest, TheFreezeBlendsAtSixPerSecondAndStopsWithinAHundredth) {
  DozeDisplay* view = MakeView();
  view->SetIceActive(true, false);
  view->Step(0.1f);
  EXPECT_FLOAT_EQ(view->currentIceV1(), 0.6f);
  // Another 100 / 60 = 1.67 s, ample time to settle. The blend may stop up to 0.01 short of 1, so
  // a range is checked and not an exact end value.
  for (int i = 0; i < 100; ++i) view->Step(1.0f / 60.0f);
  EXPECT_GE(view->currentIceV1(), 0.99f);
  EXPECT_LE(view->currentIceV1(), 1.0f);
  // What the renderer was last given must match the value the view keeps, also after the blend has
  // stopped.
  EXPECT_FLOAT_EQ(Freeze(view->bodyMesh()), view->currentIceV1());
}

TEST_F(DozeViewTest, AMissingChildIsLoggedByName) {
  (void)MakeView(false);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "AcidV1Effect"));
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "StunEffect"));
}
