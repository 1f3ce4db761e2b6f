// Two screens over the fixture scenes, clicked through with scripted input and drawn headless:
// screen A with a focus group of three game buttons, screen B with a basic popup. The images go
// to the temporary folder (views-<step>.png) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/app/FrameLoop.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/UiViewUtil.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

using Quorbit::ScopedSoundRecorder;

class ScreenA : public UiViewBase {
 public:
  engine::Task<> Construct(engine::Transform* container) override {
    auto load = UiViewUtil::LoadViewAssetFromScene(this, "ScreenA", "ScreenA", container);  // named first: see Task.h
    // Root() is not there until the load has finished, so the buttons can be looked up only after
    // this point.
    co_await load;
    for (const char* name : {"Tab1", "Tab2", "Tab3"}) {
      auto* tab = FindUtil::Child<RedererBallButton>(Root()->transform(), name);
      tab->AddToGroup("tabs");
      // The handler keeps a checked Ref instead of the raw pointer, so a click that comes after
      // the tab is destroyed does nothing.
      engine::Ref<RedererBallButton> ref(tab);
      UiUtil::AttachClick(Root()->transform(), name, [ref] {
        if (ref) ref->Focus();
      });
    }
    // The manager is looked up when the click happens, not when the handler is attached, so the
    // handler uses whichever one is set at that time.
    UiUtil::AttachClick(Root()->transform(), "Next", [] { UI::transitionManager->GotoAddress("+ScreenB").Forget(); });
  }
};

class ScreenB : public UiViewBase {
 public:
  engine::Task<> Construct(engine::Transform* container) override {
    auto load = UiViewUtil::LoadViewAssetFromScene(this, "ScreenB", "ScreenB", container);  // named first: see Task.h
    co_await load;
    popup.Init(FindUtil::Child(Root()->transform(), "Popup"));
    // The click handlers here capture `this`, so the screen has to outlive any click that can
    // still reach them.
    UiUtil::AttachClick(Root()->transform(), "OpenPopup",
                        [this] { popup.Show("PopupTitle", "PopupText", "Okay", "Cancel", [this] { ++oks; }); });
    UiUtil::AttachClick(Root()->transform(), "Back", [this] { OnGoBack(); });
  }
  void Update(float dt) override {
    // A hidden screen must not react to keys: without this, Escape pressed on screen A would make
    // screen B go back too. It also keeps the base update from running while hidden.
    if (!IsRevealed()) return;
    UiViewBase::Update(dt);
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnGoBack();
  }
  BasicPopup popup;
  int oks = 0;
};

TEST_F(ViewsTest, TwoScreensClickedThroughAndDrawn) {
  engine::RenderComponents::Register();
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "views")));
  ScopedSoundRecorder sounds;
  engine::SdlBackendOptions o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  engine::SdlBackend backend(o);
  engine::FrameLoop loop;
  backend.Attach(loop);
  engine::ScriptedInput script;
  loop.SetInputHook(script.Hook());

  auto* canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // The canvas gets the same size as the window, 540 by 960, which the click positions further
  // down depend on.
  canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({540, 960});
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  UI root;
  // Points at a local object, so it is valid only while this test body runs.
  UI::instance = &root;
  auto* a = root.AddChild<ScreenA>("ScreenA");
  auto* b = root.AddChild<ScreenB>("ScreenB");
  UI::transitionManager = std::make_shared<TransitionManager>("+ScreenA", &root);
  auto buildA = a->Construct(canvas->transform());
  auto buildB = b->Construct(canvas->transform());
  // Both screens load side by side in the same frames. If either is still pending after 20 frames,
  // the assertions below end the test.
  for (int i = 0; i < 20 && !(buildA.IsCompleted() && buildB.IsCompleted()); ++i) loop.RunFrame(1.0f / 60.0f);
  ASSERT_TRUE(buildA.IsCompletedSuccessfully());
  ASSERT_TRUE(buildB.IsCompletedSuccessfully());
  UI::transitionManager->GotoAddress("+ScreenA").Forget();

  // The frame loop is not connected to the view tree, so the root is updated by hand once per
  // frame. Screen B reads Escape in that update and would miss the key without it.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      loop.RunFrames(1, 1.0f / 60.0f, *clock);
      root.Update(1.0f / 60.0f);
    }
  };
  // Two more frames let the latest state be drawn before the image is saved. A failed ASSERT
  // inside the lambda returns from the lambda alone; the test records the failure and carries on.
  auto shot = [&](const char* step) {
    run(2);
    const auto out = std::filesystem::temp_directory_path() / (std::string("views-") + step + ".png");
    ASSERT_TRUE(backend.SaveScreenshot(out.string()));
    std::cout << "image: " << out << "\n";
  };

  // The click positions depend on the layout in the fixture scenes: moving a button there means
  // changing its position here. An x of 270 is the middle of the 540 wide window.
  script.Click({270, 645});  // Tab2
  run(4);
  auto* tab2 = FindUtil::Child<RedererBallButton>(a->Root()->transform(), "Tab2");
  auto* tab1 = FindUtil::Child<RedererBallButton>(a->Root()->transform(), "Tab1");
  EXPECT_TRUE(tab2->IsFocused());
  EXPECT_FALSE(tab1->IsFocused());
  shot("a-tab2");

  script.Click({270, 350});  // Next
  run(4);
  EXPECT_TRUE(b->IsRevealed());
  EXPECT_FALSE(a->IsRevealed());
  shot("b");

  script.Click({270, 550});  // OpenPopup
  run(4);
  EXPECT_TRUE(b->popup.container->gameObject()->activeSelf());
  EXPECT_EQ(b->popup.title->text(), "PopupTitle");
  shot("b-popup");

  script.Click({175, 370});  // Okay
  run(4);
  EXPECT_EQ(b->oks, 1);
  EXPECT_FALSE(b->popup.container->gameObject()->activeSelf());

  script.TapKey(engine::KeyCode::Escape);
  run(4);
  EXPECT_TRUE(a->IsRevealed());
  EXPECT_FALSE(b->IsRevealed());
  EXPECT_EQ(UI::transitionManager->GetCurrentAddress(), "+ScreenA");
  // The focus chosen before leaving screen A has survived its being hidden and revealed again.
  EXPECT_TRUE(tab2->IsFocused());
  shot("a-back");
  // The four clicks are Tab2, Next, OpenPopup and Okay. Going back with Escape adds no click
  // sound.
  EXPECT_EQ(sounds.Count(Sound::Fx::Click01), 4u);
  // Clears the scenes while the backend, the loop and the view tree still exist. The reset in
  // TearDown comes only after these locals are gone.
  engine::SceneManager::ResetForTests();
}

}  // namespace
}  // namespace views_test
