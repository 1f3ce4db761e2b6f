/*
 * Drives the loading facade against a test asset store: assets by address or reference, JSON text,
 * prefab instances, cancelling and releasing. A load normally stays pending until Pump runs, so
 * tests check the state before and after pumping. The store's reference counts and active load
 * count then show whether each handle was given back. Empty or unusable keys take a separate path
 * that completes at once and touches no load.
 */
#include "src/assets/ResourceLoader.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "tests/engine/assets/StoreFixture.h"

namespace {

using engine::AssetStore;
using engine::AsyncOperationStatus;
using engine::GameObject;
using engine::TextAsset;
using Quorbit::PrefabReference;
using Quorbit::ResourceLoader;
using store_test::TestLoadout;

class ResourceLoaderTest : public store_test::StoreTest {
 protected:
  void TearDown() override {
    // The facade's own state goes first, while the store fixture below it is still set up.
    ResourceLoader::ResetForTests();
    StoreTest::TearDown();
  }
};

TEST_F(ResourceLoaderTest, EmptyKeysAndUnusableReferencesGiveACompletedEmptyOperation) {
  auto byKey = ResourceLoader::LoadAsync<TestLoadout>("");
  auto byRef = ResourceLoader::LoadAsync<GameObject>(PrefabReference());
  auto byBadRef = ResourceLoader::LoadAsync<GameObject>(PrefabReference("not-a-guid"));
  // The handles have different result types; converting them to the untyped handle lets one loop
  // check them all.
  for (const engine::AsyncOperationHandle<>& h : {engine::AsyncOperationHandle<>(byKey), engine::AsyncOperationHandle<>(byRef),
                                                  engine::AsyncOperationHandle<>(byBadRef)}) {
    EXPECT_TRUE(h.IsDone());
    // An empty key counts as success with a null result, so callers that look only at the status
    // must still test the result before using it.
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(h.Result(), nullptr);
    EXPECT_EQ(h.ErrorText(), "");
  }
  auto awaited = byKey.Task();
  ASSERT_TRUE(awaited.IsCompletedSuccessfully());
  EXPECT_EQ(awaited.Result(), nullptr);
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
}

TEST_F(ResourceLoaderTest, LoadsDataAssetsByAddressAndReference) {
  auto h = ResourceLoader::LoadAsync<TestLoadout>("Data/Virezes/Basic.asset");
  auto r = ResourceLoader::LoadAsync<TestLoadout>(engine::AssetReferenceT<TestLoadout>("B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0"));
  auto task = h.Task();
  Pump();
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result()->power, 3);
  // Address and reference lead to the same object, yet each handle holds its own claim and is
  // released separately below.
  EXPECT_EQ(r.Result(), task.Result());
  EXPECT_TRUE(ResourceLoader::Succeeded(h));
  ResourceLoader::Release(h);
  ResourceLoader::Release(r);
  ResourceLoader::Release(r);  // invalid now: ignored
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u);
}

TEST_F(ResourceLoaderTest, LoadJsonAppendsTheSuffixAndReleasesTheLoad) {
  auto text = ResourceLoader::LoadJsonAsync("Data/X");
  EXPECT_FALSE(text.IsCompleted());
  Pump();
  ASSERT_TRUE(text.IsCompletedSuccessfully());
  EXPECT_EQ(text.Result(), "{ \"level\": 7 }\n");
  // The load is already given back when the task completes, so the caller owns plain text and has
  // nothing to release.
  EXPECT_EQ(AssetStore::ReferenceCount("Data/X.json"), 0);

  struct Case {
    const char* address;
    const char* mentions;
  };
  // The suffix is added without looking at the address: "" becomes ".json" and "Data/X.json"
  // becomes "Data/X.json.json". An empty address therefore faults here, unlike in LoadAsync, where
  // it completes empty.
  for (const Case& c : {Case{"", "Asset not found: \".json\""}, Case{"Data/X.json", "\"Data/X.json.json\""},
                        Case{"Nope", "\"Nope.json\""}}) {
    auto failed = ResourceLoader::LoadJsonAsync(c.address);
    Pump();
    ASSERT_TRUE(failed.IsFaulted()) << c.address;
    try {
      std::rethrow_exception(failed.Exception());
    } catch (const engine::AssetNotFoundException& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(AssetStore::ActiveLoadCount(), 0u) << "failed loads are given back too";
}

TEST_F(ResourceLoaderTest, InstantiatesUnderTheParentAndTracksTheInstance) {
  GameObject* parent = GameObject::Create("Parent");
  int calls = 0;
  engine::Ref<GameObject> made;
  auto h = ResourceLoader::InstantiateAsync("Box", parent->transform(), [&](auto done) {
    ++calls;
    made = done.Result();
  });
  EXPECT_EQ(calls, 0);
  Pump();
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.Get(), h.Result().Get());
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_EQ(made->transform()->GetChild(0)->gameObject()->name(), "Lid");
  // Each live instance holds one reference to its template: 1 here, 2 after the second instance,
  // and 0 once both are gone.
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 1);

  // The template is held now: a second instance comes at once, its callback before the return.
  int second = 0;
  auto h2 = ResourceLoader::InstantiateAsync(PrefabReference("0b0c0b0c0b0c0b0c0b0c0b0c0b0c0b0c"), parent->transform(),
                                             [&](auto) { ++second; });
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(h2.IsDone());
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 2);

  // Releasing an instance destroys it; destroying an instance drops its reference.
  ResourceLoader::ReleaseInstance(h);
  EXPECT_FALSE(h.IsValid());
  // The two instances leave by different routes, one through its handle and one destroyed
  // directly, and both must lower the count. The pump is needed because the released instance
  // lives until the end of the frame.
  engine::DestroyImmediate(h2.Result().Get());
  Pump();
  EXPECT_FALSE(made) << "destroyed at the end of the frame";
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 0);
  ResourceLoader::ReleaseInstance(h);  // invalid: nothing
}

TEST_F(ResourceLoaderTest, InstantiateWithAnEmptyAddressNeverCallsBack) {
  int calls = 0;
  // No callback comes although the handle reports success, so code that waits on the callback
  // alone would wait forever. The empty result on the handle is the only sign.
  auto h = ResourceLoader::InstantiateAsync("", nullptr, [&](auto) { ++calls; });
  auto r = ResourceLoader::InstantiateAsync(PrefabReference(), nullptr, [&](auto) { ++calls; });
  Pump();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_FALSE(h.Result());
  EXPECT_FALSE(r.Result());
}

TEST_F(ResourceLoaderTest, AParentDestroyedBeforeTheTemplateArrivesFailsTheInstance) {
  GameObject* parent = GameObject::Create("Parent");
  auto h = ResourceLoader::InstantiateAsync("Box", parent->transform());
  // Nothing has been pumped yet, so the template is still on its way when the parent goes. The
  // instance then fails rather than appearing without a parent.
  engine::DestroyImmediate(parent);
  Pump();
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(h.ErrorText().find("parent"), std::string::npos);
  // A failed handle still has to be released; only then is the count on "Box" sure to be zero.
  ResourceLoader::Release(h);
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 0);
}

TEST_F(ResourceLoaderTest, CancelReleasesALoadingHandleWhenItFinishesAndLeavesAFinishedOne) {
  auto loading = ResourceLoader::LoadAsync<TextAsset>("Data/X.json");
  // Cancelling does not stop the load. The handle stays valid until the load finishes and is then
  // released without a further call from the owner.
  ResourceLoader::Cancel(loading);
  EXPECT_TRUE(loading.IsValid());
  Pump();
  EXPECT_FALSE(loading.IsValid());
  auto done = ResourceLoader::LoadAsync<TextAsset>("Data/X.json");
  Pump();
  // On a finished handle Cancel does nothing, so the owner still has to call Release.
  ResourceLoader::Cancel(done);
  EXPECT_TRUE(done.IsValid());
  ResourceLoader::Release(done);

  auto instance = ResourceLoader::InstantiateAsync("Box", nullptr);
  // The same rule for instances: once the load has finished, both the handle and the template's
  // reference must be gone.
  ResourceLoader::CancelInstance(instance);
  Pump(2);
  EXPECT_FALSE(instance.IsValid());
  EXPECT_EQ(AssetStore::ReferenceCount("Box"), 0);
}

}  // namespace
