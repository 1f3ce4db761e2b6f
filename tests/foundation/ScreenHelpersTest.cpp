// Screen density categories, safe-area insets, pointer-over-widget checks, animator repeats.
#include <gmock/gmock.h>

#include "EngineWorldFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "src/foundation/AnimatorRepeat.h"
#include "src/foundation/EnableDepthTexture.h"
#include "src/foundation/InputUtils.h"
#include "src/foundation/ResolutionHelper.h"
#include "src/foundation/SafeArea.h"

namespace Quorbit::testing {
namespace {

using engine::GameObject;
using engine::Screen;
using engine::Vector2;
using RC = ResolutionCategory;

class ScreenHelpersTest : public EngineWorldTest {};

TEST(ResolutionHelperTest, CategoryFollowsSmallestWidthAndDensity) {
  struct Case {
    float widthDp, ratio;
    RC expected;
  };
  // A width from 600 dp and a ratio from 1.5 each count: both give Ultra, one gives High, neither
  // gives Low. A high ratio alone can also reach Ultra, as 599 dp at 2.5 shows.
  const Case cases[] = {
      {600, 1.5f, RC::Ultra}, {600, 1.49f, RC::High}, {599, 1.5f, RC::High}, {599, 2.5f, RC::Ultra},
      {700, 1.4f, RC::High},  {320, 1.0f, RC::Low},   {320, 1.49f, RC::Low}, {320, 0.0f, RC::Low},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolutionHelper::DetermineScreenResolutionCategory(c.widthDp, c.ratio), c.expected)
        << c.widthDp << " dp at " << c.ratio;
}

TEST_F(ScreenHelpersTest, DpConversionsUseTheScreenAndFallBackForAnUnknownDpi) {
  // A dpi of zero or less falls back to a ratio of 2, so 1080 px become 540 dp. Otherwise the
  // ratio is dpi / 160: 480 gives 3, and 1080 / 3 = 360.
  EXPECT_FLOAT_EQ(ResolutionHelper::ToDp(1080, 0), 540.0f);
  EXPECT_FLOAT_EQ(ResolutionHelper::ToDp(1080, -5), 540.0f);
  EXPECT_FLOAT_EQ(ResolutionHelper::ToDp(1080, 480), 360.0f);

  Screen::SetSize(1080, 1920);
  Screen::SetDpi(480);
  EXPECT_FLOAT_EQ(ResolutionHelper::DensityPixelRatio(), 3.0f);
  EXPECT_FLOAT_EQ(ResolutionHelper::WidthDp(), 360.0f);
  EXPECT_FLOAT_EQ(ResolutionHelper::HeightDp(), 640.0f);
  EXPECT_FLOAT_EQ(ResolutionHelper::SmallestWidthDp(), 360.0f);
  EXPECT_EQ(ResolutionHelper::DetermineScreenResolutionCategory(), RC::Ultra);

  Screen::SetSize(2560, 1600);  // a landscape tablet
  Screen::SetDpi(320);
  // The shorter side counts whatever the orientation: 1600 px at a ratio of 2 is 800 dp.
  EXPECT_FLOAT_EQ(ResolutionHelper::SmallestWidthDp(), 800.0f);
  EXPECT_EQ(ResolutionHelper::DetermineScreenResolutionCategory(), RC::Ultra);

  // No dpi: sizes assume a ratio of 2, the category sees a ratio of 0.
  Screen::SetDpi(0);
  EXPECT_FLOAT_EQ(ResolutionHelper::SmallestWidthDp(), 800.0f);
  // 800 dp still passes the width limit, but a ratio of 0 does not pass the density one.
  EXPECT_EQ(ResolutionHelper::DetermineScreenResolutionCategory(), RC::High);
}

TEST_F(ScreenHelpersTest, SafeAreaMakesHorizontalInsetsSymmetricAndScalesThemToTheCanvas) {
  Screen::SetSize(2000, 1000);
  // 88 px cut out on the right, 40 at the bottom, 10 at the top.
  Screen::SetSafeArea(engine::Rect(0, 40, 2000 - 88, 1000 - 40 - 10));
  GameObject* canvasGo = GameObject::CreateUI("Canvas");
  // A scale other than 1 makes pixels and canvas units differ, so a missing conversion would show.
  canvasGo->AddComponent<engine::Canvas>()->SetScaleFactor(2.0f);
  GameObject* area = GameObject::CreateUI("SafeArea", canvasGo->transform());
  auto* rt = dynamic_cast<engine::RectTransform*>(area->transform());
  // Anchors on the parent's corners make the offsets plain insets from the canvas edges.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  auto* safe = area->AddComponent<SafeArea>();
  loop->RunFrame(0.016f);

  // The left side has no cutout but takes the 88 of the right one, the larger of the two.
  EXPECT_FLOAT_EQ(safe->left, 88.0f);
  EXPECT_FLOAT_EQ(safe->right, 88.0f);
  EXPECT_FLOAT_EQ(safe->bottom, 40.0f);
  EXPECT_FLOAT_EQ(safe->top, 10.0f);
  // The test assigned no canvas; the component found the one on its parent.
  EXPECT_EQ(safe->canvas.Get(), canvasGo->GetComponent<engine::Canvas>());
  // Insets are divided by the scale factor of 2. offsetMax is negative because it moves the upper
  // right corner inwards: 10 px at the top become -5.
  EXPECT_EQ(rt->offsetMin(), Vector2(44.0f, 20.0f));
  EXPECT_EQ(rt->offsetMax(), Vector2(-44.0f, -5.0f));
  // The rectangle now covers the safe area on the screen.
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Scaled back up, 44 and 20 canvas units land on pixels 88 and 40; the top edge is 1000 - 10 =
  // 990.
  EXPECT_EQ(corners[0], engine::Vector3(88.0f, 40.0f, 0.0f));
  EXPECT_EQ(corners[2], engine::Vector3(2000.0f - 88.0f, 990.0f, 0.0f));
}

TEST(InputUtilsTest, PointerOverLayerLooksAtTheTopmostUnlessCheckingAll) {
  // Objects go into a global scene, and this test has no fixture to clear it, hence a reset at
  // both ends.
  engine::SceneManager::ResetForTests();
  GameObject* ui = GameObject::Create("Button");
  ui->SetLayer(engine::LayerMask::NameToLayer("UI"));
  GameObject* world = GameObject::Create("Board");
  // Results are ordered topmost first, so Button covers Board here.
  std::vector<engine::RaycastResult> results(2);
  results[0].gameObject = ui;
  results[1].gameObject = world;
  struct Case {
    const char* layer;
    bool checkAll, expected;
  };
  // Board has no layer set and counts as Default. It is found only when checkAll looks past the
  // Button; a layer name without a match gives false even then.
  const Case cases[] = {{"Default", false, false}, {"Default", true, true}, {"UI", false, true},
                        {"UI", true, true},        {"Water", true, false},  {"NoSuchLayer", true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(InputUtils::IsPointerOverUIElement(results, c.layer, c.checkAll), c.expected)
        << c.layer << " checkAll=" << c.checkAll;
  EXPECT_FALSE(InputUtils::IsPointerOverUIElement({}, "Default", true));
  engine::SceneManager::ResetForTests();
}

TEST_F(ScreenHelpersTest, RaycastResultsListWidgetsUnderTheMouseTopmostFirst) {
  EXPECT_TRUE(InputUtils::GetEventSystemRaycastResults().empty());  // no event system yet
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* canvasGo = GameObject::CreateUI("Canvas");
  canvasGo->AddComponent<engine::Canvas>();
  auto widget = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, canvasGo->transform());
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetPosition(pos);
    go->AddComponent<engine::Graphic>();
    go->SetLayer(engine::LayerMask::NameToLayer("UI"));
    return go;
  };
  // Panel fills a 1080 x 1920 area and Button spans 50 to 150 on both axes, so the mouse at (120,
  // 90) is over both. The widget added later lies on top.
  widget("Panel", {540, 960}, {1080, 1920});
  widget("Button", {100, 100}, {100, 100});
  engine::Input::SetMousePosition({120, 90, 0});
  std::vector<std::string> names;
  for (const auto& r : InputUtils::GetEventSystemRaycastResults()) names.push_back(r.gameObject->name());
  EXPECT_THAT(names, ::testing::ElementsAre("Button", "Panel"));
  EXPECT_TRUE(InputUtils::IsPointerOverUIElement("UI"));
  // Both widgets are on the UI layer, so looking past the topmost one finds nothing in Default.
  EXPECT_FALSE(InputUtils::IsPointerOverUIElement("Default", true));
}

TEST_F(ScreenHelpersTest, AnimatorRepeatKeepsItsParameterTrueForTheRepeats) {
  GameObject* go = GameObject::Create("Anim");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->AddParameter("loop", engine::AnimatorControllerParameterType::Bool);
  auto* repeat = animator->AddStateBehaviour<AnimatorRepeat>("Bounce");
  repeat->repeatCount = 2;
  repeat->booleanVariableName = "loop";
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    animator->EnterState("Bounce");
    seen.push_back(animator->GetBool("loop"));
  }
  // Two repeats, then off; a fresh entry after that starts the count again.
  EXPECT_THAT(seen, ::testing::ElementsAre(true, true, false, true));
  // The fourth entry refilled the counter without using up a repeat.
  EXPECT_EQ(repeat->repeatsRemaining, 2);
}

TEST_F(ScreenHelpersTest, EnableDepthTextureTurnsOnTheDepthOfItsOwnCamera) {
  GameObject* go = GameObject::Create("Camera");
  auto* cam = go->AddComponent<engine::Camera>();
  // A flag set beforehand shows that Depth is added to the mode and does not replace it.
  cam->SetDepthTextureMode(engine::DepthTextureMode::MotionVectors);
  go->AddComponent<EnableDepthTexture>();
  GameObject::Create("Lonely")->AddComponent<EnableDepthTexture>();  // no camera: nothing to do
  loop->RunFrame(0.016f);
  EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::Depth | engine::DepthTextureMode::MotionVectors);
}

}  // namespace
}  // namespace Quorbit::testing
