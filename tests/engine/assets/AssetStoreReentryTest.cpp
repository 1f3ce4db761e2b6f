// Callbacks that re-enter the store: loads, releases and destruction from inside completions and
// scene teardown.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "tests/engine/assets/StoreFixture.h"

namespace {

using engine::AssetStore;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::GameObject;
using engine::TextAsset;
using store_test::StoreTest;
using store_test::TestLoadout;

// The inner load finds the key already loaded and is done within the callback. The count goes from
// 1 to 2 and back to 1 when outer is released, so the inner handle alone keeps the asset.
TEST_F(StoreTest, ALoadOfTheSameKeyInsideItsCompletionIsDoneAtOnce) {
  AsyncOperationHandle<TextAsset> inner;
  auto outer = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  outer.OnCompleted([&](const AsyncOperationHandle<TextAsset>&) {
    inner = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
    EXPECT_TRUE(inner.IsDone());
    outer.Release();  // the outer handle goes inside its own completion
  });
  Pump();
  EXPECT_TRUE(inner.IsValid());
  EXPECT_EQ(AssetStore::ReferenceCount("Data/X.json"), 1);
  inner.Release();
}

TEST_F(StoreTest, AnInstanceCallbackThatDestroysTheParentLeavesNothingBehind) {
  GameObject* parent = GameObject::Create("Parent");
  auto h = AssetStore::InstantiateAsync("Box", parent->transform());
  // The instance is already a child of the parent when the callback runs, so it is destroyed along
  // with it. The handle then reads as null and the reference on "Box" is given back without a
  // Release.
  h.OnCompleted([&](const AsyncOperationHandle<GameObject>&) { engine::DestroyImmediate(parent); });
  Pump(2);
  EXPECT_FALSE(h.Result()) << "the instance went with its parent";
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 0);
}

TEST_F(StoreTest, AnInstanceReleasedInsideItsOwnCompletionIsDestroyedOnce) {
  auto h = AssetStore::InstantiateAsync("Box", nullptr);
  engine::Ref<GameObject> made;
  h.OnCompleted([&](const AsyncOperationHandle<GameObject>& done) {
    made = done.Result();
    // The first call destroys the instance and uses up the handle; the second finds nothing to
    // release and returns false instead of dropping the count again.
    EXPECT_TRUE(AssetStore::ReleaseInstance(done));
    EXPECT_FALSE(AssetStore::ReleaseInstance(done));
  });
  Pump(2);
  // The Ref outlives its object and tests false once that object is destroyed.
  EXPECT_FALSE(made);
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 0);
}

// Dropping the handle does not release the instance. It holds the reference on "Box" itself, so
// the count stays 1 until its parent is destroyed.
TEST_F(StoreTest, AnInstanceWithoutAKeptHandleIsStillMadeAndOwnedByItself) {
  GameObject* parent = GameObject::Create("Parent");
  (void)AssetStore::InstantiateAsync("Box", parent->transform());  // fire and forget
  Pump();
  ASSERT_EQ(parent->transform()->childCount(), 1);
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 1);
  engine::DestroyImmediate(parent);
  Pump();
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 0);
}

TEST_F(StoreTest, ReleasingASceneFromItsOwnUnloadEventIsSafe) {
  auto h = AssetStore::LoadSceneAsync("A", engine::LoadSceneMode::Additive);
  Pump();
  ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
  // The handler releases the scene's handle while that scene is being unloaded. The unload in
  // progress must still complete, and the handle must end up invalid.
  auto token = engine::SceneManager::sceneUnloaded().Subscribe([&](engine::Scene) { h.Release(); });
  auto unload = AssetStore::UnloadSceneAsync(h.Result(), true);
  Pump(2);
  EXPECT_TRUE(unload.IsCompletedSuccessfully());
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(engine::SceneManager::sceneCount(), 0);
}

// The callback still gets the good member, with power 3, but the list as a whole fails and its
// Result stays empty. The failed list must be released too before the active load count returns to
// zero.
TEST_F(StoreTest, OneFailingMemberFailsTheListButTheOthersAreStillHandedOut) {
  std::vector<int> powers;
  auto list = AssetStore::LoadAssetsAsync<TestLoadout>("Mixed", [&](const std::shared_ptr<TestLoadout>& l) {
    powers.push_back(l->power);
  });
  Pump();
  EXPECT_EQ(list.Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(list.ErrorText().find("NoSuchType"), std::string::npos) << list.ErrorText();
  EXPECT_EQ(powers, (std::vector<int>{3}));
  EXPECT_TRUE(list.Result().empty());
  list.Release();
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
}

// The load is released while its completion is held back, so nothing is left to complete when the
// hold ends. The file is read only as part of completing, hence zero reads.
TEST_F(StoreTest, AHeldCompletionOfAReleasedLoadIsDropped) {
  AssetStore::HoldCompletions(true);
  auto h = AssetStore::LoadAssetAsync<TextAsset>("Data/X.json");
  Pump();
  h.Release();
  AssetStore::HoldCompletions(false);
  Pump();
  EXPECT_EQ(AssetStore::FileReads(), 0u);
}

}  // namespace
