/*
 * Drives small visual components frame by frame and compares renderer and transform state with
 * values worked out by hand. Some write to a renderer's property block; the others blink eyes,
 * move an object along a curve and turn clock hands. Components that act on activation are added
 * to an inactive object, so that their fields are set before they run.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "presentation/animation/AnimationTestSupport.h"
#include "src/presentation/animation/SmallVisuals.h"

namespace anim_test {
namespace {

class SmallVisualsTest : public AnimationTest {};

TEST_F(SmallVisualsTest, PropertyOnAwakeKeepsTheBlocksOtherValues) {
  auto* go = engine::GameObject::Create("Orb");
  go->SetActive(false);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  engine::MaterialPropertyBlock before;
  before.SetFloat("_Other", 2.0f);
  r->SetPropertyBlock(before);
  auto* set = go->AddComponent<Quorbit::MPB_SetFloatOnAwake>();
  set->propertyName = "_Glow";
  set->value = 0.5f;
  go->AddComponent<Quorbit::MPB_SetIntOnAwake>();  // no name: nothing
  // Awake runs here, with names and values set. It has to start from the renderer's existing
  // block, since a block holding _Glow alone would lose _Other.
  go->SetActive(true);
  EXPECT_FLOAT_EQ(r->propertyBlock().GetFloat("_Glow"), 0.5f);
  EXPECT_FLOAT_EQ(r->propertyBlock().GetFloat("_Other"), 2.0f);
}

TEST_F(SmallVisualsTest, FadeRunsOnlyForADeclaredPropertyAndEndsAtOne) {
  struct Case {
    std::vector<std::string> declared;
    float duration;
    bool runs;
  };
  // One case that fades and two that must not: a material that does not declare _Fade, and a
  // duration of zero.
  for (const Case& c : {Case{{"_Fade"}, 0.5f, true}, Case{{}, 0.5f, false}, Case{{"_Fade"}, 0.0f, false}}) {
    auto* go = engine::GameObject::Create("Fader");
    go->SetActive(false);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSharedMaterial(std::make_shared<engine::Material>("Sprite", "Fade", c.declared));
    auto* f = go->AddComponent<Quorbit::MPB_LerpFloatOnEnable>();
    f->property = "_Fade";
    f->duration = c.duration;
    go->SetActive(true);
    // 0.8 s in total, past the 0.5 s duration, so the value has to stop at 1 and not run on to
    // 1.6.
    for (int i = 0; i < 8; ++i) {
      Frame(0.1f);
    }
    EXPECT_EQ(r->propertyBlock().HasProperty("_Fade"), c.runs);
    if (c.runs) {
      EXPECT_FLOAT_EQ(r->propertyBlock().GetFloat("_Fade"), 1.0f);
    }
  }
}

TEST_F(SmallVisualsTest, EyesCloseForSixFramesAtTheChosenFrame) {
  auto* go = engine::GameObject::Create("Face");
  auto* eyes = engine::GameObject::Create("Closed", go->transform())->AddComponent<engine::MeshRenderer>();
  go->SetActive(false);
  auto* blink = go->AddComponent<Quorbit::EyesBlink>();
  blink->eyeMeshRenderer = eyes;
  go->SetActive(true);
  EXPECT_FALSE(eyes->enabled());
  for (int i = 0; i < 6; ++i) Frame(0.016f);  // the sixth frame ends the (first) blink and picks anew
  ASSERT_GE(blink->nextBlinkFrame, 100);
  ASSERT_LT(blink->nextBlinkFrame, 300);
  const int at = blink->nextBlinkFrame;
  // Six frames are already counted, so this loop brings the count to one less than the chosen
  // frame.
  for (int i = 7; i < at; ++i) Frame(0.016f);
  EXPECT_FALSE(eyes->enabled());
  Frame(0.016f, 0.0f);  // paused frames do not count
  EXPECT_FALSE(eyes->enabled());
  Frame(0.016f);
  EXPECT_TRUE(eyes->enabled());
  for (int i = 0; i < 6; ++i) Frame(0.016f);
  EXPECT_FALSE(eyes->enabled());
}

TEST_F(SmallVisualsTest, LerpToPositionArrivesAfterOneSecondAndRestartsOnEnable) {
  auto* go = engine::GameObject::Create("Coin");
  go->transform()->SetPosition({0.0f, 0.0f, 5.0f});
  go->SetActive(false);
  auto* l = go->AddComponent<Quorbit::LerpToPosition>();
  l->targetPosition = {100.0f, 50.0f};
  go->SetActive(true);
  Frame(0.5f);
  // This fits a quadratic curve with its control point at target x and start y, (100, 0): at half
  // time x = 0.5 * 100 + 0.25 * 100 = 75 and y = 0.25 * 50 = 12.5.
  EXPECT_NEAR(go->transform()->position().x, 75.0f, 1e-3f);  // quadratic: leaves horizontally
  EXPECT_NEAR(go->transform()->position().y, 12.5f, 1e-3f);
  Frame(0.5f);
  // One step beyond the end, at 1.5 s: the object must stay on the target and not overshoot.
  Frame(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(go->transform()->position().y, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(go->transform()->position().z, 5.0f);
  l->targetPosition = {0.0f, 0.0f};
  go->SetActive(false);
  go->SetActive(true);
  Frame(0.5f);
  // The new run starts from (100, 50), where the object was left, so at half time x is 0.25 * 100
  // = 25.
  EXPECT_NEAR(go->transform()->position().x, 25.0f, 1e-3f);
}

TEST_F(SmallVisualsTest, ClockHandsStepToTheTime) {
  auto* go = engine::GameObject::Create("Clock");
  auto* clock = go->AddComponent<Quorbit::ClockTimeAnimator>();
  clock->hourHand = engine::GameObject::Create("H", go->transform());
  clock->minuteHand = engine::GameObject::Create("M", go->transform());
  clock->secondHand = engine::GameObject::Create("S", go->transform());
  clock->Show(14, 35, 20);
  // A minute or a second is 6 degrees, an hour 30: 35 * 6 = 210 and 20 * 6 = 120. Hour 14 wraps to
  // 2 and gives 60; the 35 minutes do not move the hour hand.
  EXPECT_NEAR(clock->minuteHand->transform()->localEulerAngles().z, 210.0f, 1e-3f);
  EXPECT_NEAR(clock->hourHand->transform()->localEulerAngles().z, 60.0f, 1e-3f);
  EXPECT_NEAR(clock->secondHand->transform()->localEulerAngles().z, 120.0f, 1e-3f);
  clock->hourHand = nullptr;
  clock->Show(3, 0, 0);  // a hand not set is skipped
}

}  // namespace
}  // namespace anim_test
