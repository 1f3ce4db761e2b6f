// Views whose visuals come out of their own scenes, loaded through the asset store.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "src/shell/views/UiViewUtil.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

// Adds to the base fixture what scene loading needs: a catalog built from the views fixtures
// folder, a frame loop to drive the load tasks, and a container that the loaded roots are placed
// under.
class ViewSceneTest : public ViewsTest {
 protected:
  // The base SetUp has to come first because it resets the scenes and the resource loader. The
  // catalog set here is removed by the base TearDown, which sets it to null, so this class needs
  // no TearDown of its own.
  void SetUp() override {
    ViewsTest::SetUp();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
        engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "views")));
    container = engine::GameObject::CreateUI("Container");
  }
  // Frames until the task is done (at most 30).
  void RunUntilDone(const engine::Task<>& task) {
    // The cap keeps a load that never finishes from hanging the test. A task still pending after
    // 30 frames simply falls through, and the caller's own check then fails.
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) loop.RunFrame(1.0f / 60.0f);
  }

  engine::FrameLoop loop;
  engine::GameObject* container = nullptr;
};

TEST_F(ViewSceneTest, AViewKeepsItsRootAfterItsSceneIsUnloaded) {
  TestView view;
  auto load = UiViewUtil::LoadViewAssetFromScene(&view, "ScreenA", "ScreenA", container->transform());
  RunUntilDone(load);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  ASSERT_TRUE(view.IsConstructed());
  EXPECT_EQ(view.Root()->transform()->parent(), container->transform());
  EXPECT_FALSE(view.Root()->activeSelf());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("ScreenA").IsValid());
  EXPECT_TRUE(view.SceneHandle().IsValid());

  // A Ref turns false once its object is destroyed, so it can still be asked after Unload, where a
  // raw pointer could not. The frame that follows Unload gives the destroy time to happen.
  engine::Ref<engine::GameObject> root(view.Root());
  view.Unload();
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(root);
  EXPECT_FALSE(view.IsConstructed());
  EXPECT_FALSE(view.SceneHandle().IsValid());  // its last reference went
  view.Unload();  // nothing left to do
}

TEST_F(ViewSceneTest, AMissingRootObjectFailsAndLeavesTheViewUnconstructed) {
  TestView view;
  // Here the scene exists but holds no object called "Missing", so the load fails after the scene
  // was opened and has to undo that: the scene is unloaded and the loader's dictionary ends empty.
  auto load = UiViewUtil::LoadViewAssetFromScene(&view, "NoRoot", "Missing", container->transform());
  RunUntilDone(load);
  ASSERT_TRUE(load.IsFaulted());
  EXPECT_FALSE(view.IsConstructed());
  EXPECT_FALSE(view.SceneHandle().IsValid());
  EXPECT_FALSE(log.entries().empty());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("NoRoot").IsValid());
  EXPECT_TRUE(ResourceLoader::sceneInstanceDict().empty());
}

TEST_F(ViewSceneTest, AnUnknownSceneFailsToo) {
  TestView view;
  auto load = UiViewUtil::LoadViewAssetFromScene(&view, "Nowhere", "Nowhere", container->transform());
  RunUntilDone(load);
  EXPECT_TRUE(load.IsFaulted());
  EXPECT_FALSE(view.IsConstructed());
}

TEST_F(ViewSceneTest, SceneButtonsReadTheirFields) {
  TestView view;
  auto load = UiViewUtil::LoadViewAssetFromScene(&view, "ScreenA", "ScreenA", container->transform());
  RunUntilDone(load);
  ASSERT_TRUE(view.IsConstructed());
  auto* tab = FindUtil::Child<RedererBallButton>(view.Root()->transform(), "Tab2");
  ASSERT_NE(tab, nullptr);
  // Nothing in this test sets the style, so Swap can only have come from the fields stored in the
  // scene.
  EXPECT_EQ(tab->style, ButtonTransitionStyle::Swap);
  EXPECT_NE(tab->active.Get(), nullptr);  // bound by name at creation
  EXPECT_NE(tab->inactive.Get(), nullptr);
}

}  // namespace
}  // namespace views_test
