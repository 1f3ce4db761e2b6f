// Scenes through the facade: the record, single-mode releases, keeping contents, failures.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "tests/assets/AssetsFixture.h"

namespace {

using engine::AssetStore;
using engine::LoadSceneMode;
using engine::SceneManager;
using Quorbit::ResourceLoader;
using Quorbit::SceneInstance;

class SceneLoadTest : public assets_test::AssetsTest {};

TEST_F(SceneLoadTest, TwoRequestsWhileLoadingShareOneLoad) {
  auto first = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Additive);
  // The second request joins the pending load, so after the frames there is one scene, one record
  // and the same scene in both results.
  auto second = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Additive);
  EXPECT_FALSE(first.IsCompleted());
  Frame(2);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_TRUE(first.Result().scene.IsValid());
  EXPECT_EQ(first.Result().scene, second.Result().scene);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(ResourceLoader::sceneInstanceDict().size(), 1u);
  // A finished load answers at once.
  auto third = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Single);
  // No frame runs in between: a recorded, finished load answers inside the call, even when asked
  // for in single mode.
  EXPECT_TRUE(third.IsCompletedSuccessfully());
}

TEST_F(SceneLoadTest, ASingleLoadOfANewNameReleasesEveryRecordedLoadFirst) {
  auto a = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Additive);
  Frame(2);
  // Kept outside the dictionary, so that its validity can still be checked after the record has
  // been removed.
  auto recordedA = ResourceLoader::sceneInstanceDict().at("A");
  // A recorded name in single mode releases nothing.
  auto again = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Single);
  EXPECT_TRUE(recordedA.IsValid());
  auto b = ResourceLoader::LoadSceneAsync("B", LoadSceneMode::Single);
  // Checked before any frame runs, which shows that the release happens inside the LoadSceneAsync
  // call and not when B arrives.
  EXPECT_FALSE(recordedA.IsValid()) << "released before B starts";
  Frame(3);
  ASSERT_TRUE(b.IsCompletedSuccessfully());
  // The finished task can still be read, but the scene in its result has become invalid. Code that
  // keeps a SceneInstance must test the scene again before using it.
  EXPECT_FALSE(a.Result().scene.IsValid()) << "A is gone";
  EXPECT_EQ(ResourceLoader::sceneInstanceDict().size(), 1u);
  EXPECT_EQ(SceneManager::GetSceneByName("B"), b.Result().scene);
}

TEST_F(SceneLoadTest, FailedFirstLoadsLeaveNoRecordAndUnloadNothing) {
  auto a = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Additive);
  Frame(2);
  struct Case {
    const char* name;
    const char* mentions;
  };
  // Every bad name is loaded twice. The store reports Failed with a text naming the cause; the
  // facade turns the same failure into a completed task with an invalid scene. Scene A stays open
  // throughout to reveal an unload that should not happen.
  for (const Case& c : {Case{"Wrong", "\"Other\""}, Case{"Unnamed", "\"NoName\""}, Case{"Broken", "NoSuchComponent"},
                        Case{"Nowhere", "Asset not found: \"Nowhere\""}, Case{"Data/X.json", "not a Scene"}}) {
    // Single mode on purpose: a failed load of this kind must leave A loaded, which is checked at
    // the end of the round.
    auto handle = AssetStore::LoadSceneAsync(c.name, LoadSceneMode::Single);
    Frame();
    EXPECT_EQ(handle.Status(), engine::AsyncOperationStatus::Failed) << c.name;
    EXPECT_NE(handle.ErrorText().find(c.mentions), std::string::npos) << c.name << ": " << handle.ErrorText();
    handle.Release();

    auto viaFacade = ResourceLoader::LoadSceneAsync(c.name, LoadSceneMode::Additive);
    Frame(2);
    ASSERT_TRUE(viaFacade.IsCompletedSuccessfully()) << c.name << ": an empty instance, not a fault";
    // Completion says nothing about success here, so callers have to look at scene.IsValid().
    EXPECT_FALSE(viaFacade.Result().scene.IsValid()) << c.name;
    EXPECT_EQ(ResourceLoader::sceneInstanceDict().count(c.name), 0u) << c.name;
    EXPECT_FALSE(ResourceLoader::AcquireScene(c.name).IsValid()) << c.name;
    EXPECT_TRUE(a.Result().scene.isLoaded()) << c.name << ": nothing else was unloaded";
    EXPECT_EQ(SceneManager::sceneCount(), 1) << c.name << ": no half-built scene";
  }
  // The name of a failed load is free again: "Unnamed" named "Unnamed" would now load anew.
  auto retry = ResourceLoader::LoadSceneAsync("Wrong", LoadSceneMode::Additive);
  // A remembered load would answer at once, as a recorded scene does, so an unfinished task proves
  // that a new load began.
  EXPECT_FALSE(retry.IsCompleted()) << "a fresh load, not the failed one";
}

TEST_F(SceneLoadTest, KeepingARootAfterItsSceneIsUnloaded) {
  auto load = ResourceLoader::LoadSceneAsync("A", LoadSceneMode::Additive);
  Frame(2);
  SceneInstance instance = load.Result();
  engine::GameObject* root = instance.scene.GetRootGameObjects()[0];
  auto keeper = SceneManager::CreateScene("Keeper");
  // The root has to move before the unload, since objects still in A go with their scene.
  SceneManager::MoveGameObjectToScene(root, keeper);
  // AcquireScene takes a further reference to the recorded load. It outlasts the record that
  // UnloadSceneAsync removes, and whoever acquired it must release it.
  auto kept = ResourceLoader::AcquireScene("A");
  ASSERT_TRUE(kept.IsValid());
  auto unload = ResourceLoader::UnloadSceneAsync(instance);
  Frame(2);
  EXPECT_TRUE(unload.IsCompletedSuccessfully());
  EXPECT_FALSE(instance.scene.isLoaded());
  EXPECT_TRUE(ResourceLoader::sceneInstanceDict().empty());
  EXPECT_TRUE(engine::Ref<engine::GameObject>(root)) << "the moved root lives on";
  EXPECT_TRUE(kept.IsValid()) << "the acquired reference holds the load";
  ResourceLoader::Release(kept);
  EXPECT_FALSE(kept.IsValid());
  ResourceLoader::Release(ResourceLoader::AcquireScene("Nope"));  // invalid: ignored
  // A default SceneInstance has nothing to unload and gives a task that is already complete.
  EXPECT_TRUE(ResourceLoader::UnloadSceneAsync(SceneInstance{}).IsCompletedSuccessfully());
}

TEST_F(SceneLoadTest, ReleasingTheLastReferenceOfAShownSceneUnloadsIt) {
  // Loaded straight from the store, so this handle is the only reference and its release is the
  // last one.
  auto handle = AssetStore::LoadSceneAsync("B", LoadSceneMode::Additive);
  Frame();
  ASSERT_TRUE(handle.Result().scene.isLoaded());
  // Copied out first, because the handle's result is not to be read after Release.
  auto scene = handle.Result().scene;
  handle.Release();
  Frame();
  EXPECT_FALSE(scene.isLoaded());
}

TEST_F(SceneLoadTest, ALoadDoneWhileAnAtlasLoadsReturnsOnceNoAtlasLoads) {
  auto* atlases = Quorbit::AtlasManager::Instance();
  // An atlas load that finishes when the test says so.
  auto op = std::make_shared<engine::detail::AsyncOperation>();
  op->key = "Slow";
  engine::AsyncOperationHandle<engine::SpriteAtlas> slow(engine::detail::NewTicket(op, nullptr, nullptr));
  // Placing the unfinished operation in atlasHandles is enough for the manager to count an atlas
  // as loading; it stays so until SucceedOperation is called below.
  atlases->atlasHandles["Slow"] = slow;
  auto load = ResourceLoader::LoadSceneAsync("B", LoadSceneMode::Additive);
  // Twice the two frames that suffice for a load elsewhere in these tests. B already exists by
  // then and its roots can be read, but the task is held back by the atlas alone.
  Frame(4);
  EXPECT_FALSE(load.IsCompleted()) << "waiting for the atlas";
  auto roots = SceneManager::GetSceneByName("B").GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_FALSE(roots[0]->activeSelf()) << "held inactive while the atlas loads";
  EXPECT_TRUE(atlases->IsSceneTemporarilyDisabled("B"));
  // Ends the only atlas load. The following frames bring back the root that was hidden, leave
  // alone the one that was inactive from the start, and complete the task.
  engine::detail::SucceedOperation(op);
  Frame(2);
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_TRUE(roots[0]->activeSelf());
  EXPECT_FALSE(roots[1]->activeSelf()) << "inactive before, inactive after";
  EXPECT_FALSE(atlases->IsSceneTemporarilyDisabled("B"));
}

}  // namespace
