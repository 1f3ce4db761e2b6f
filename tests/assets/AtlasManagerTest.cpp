// Atlas requests: one load per name, a callback per request, release rules.
#include <gtest/gtest.h>

#include <vector>

#include "tests/assets/AssetsFixture.h"

namespace {

using engine::AssetStore;
using engine::SpriteAtlas;
using engine::SpriteAtlasManager;
using Quorbit::AtlasManager;

class AtlasManagerTest : public assets_test::AssetsTest {};

TEST_F(AtlasManagerTest, RequestsDuringTheLoadShareItAndEachGetsItsCallback) {
  auto* atlases = AtlasManager::Instance();
  std::vector<std::string> got;
  // Builds a callback that notes who was called and with which atlas, such as "first:UI", so one
  // vector shows both the order and the content. got is captured by reference, but who by value,
  // because it is a parameter that is gone once record returns.
  auto record = [&](const char* who) {
    return [&got, who](std::shared_ptr<SpriteAtlas> a) { got.push_back(std::string(who) + ":" + a->name()); };
  };
  EXPECT_TRUE(SpriteAtlasManager::Request("UI", record("first")));
  EXPECT_TRUE(SpriteAtlasManager::Request("UI", record("second")));
  EXPECT_TRUE(atlases->AtlasesAreLoading());
  // A refused release must also leave the load running, hence the second look at
  // AtlasesAreLoading.
  EXPECT_FALSE(atlases->TryReleaseAtlas("UI")) << "still loading";
  EXPECT_TRUE(atlases->AtlasesAreLoading());
  Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"first:UI", "second:UI"}));
  EXPECT_EQ(AssetStore::FileReads(), 3u) << "one atlas file and its two sprites";
  // The requests share a single reference, and the later call on the loaded atlas adds none. One
  // TryReleaseAtlas therefore brings the count from 1 to 0, however many callers asked.
  EXPECT_EQ(AssetStore::ReferenceCount("UI"), 1);

  // Loaded: the callback runs before TryLoadAtlas returns.
  bool called = false;
  atlases->TryLoadAtlas("UI", [&](std::shared_ptr<SpriteAtlas> a) { called = a->GetSprite("Star") != nullptr; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(atlases->TryReleaseAtlas("UI"));
  EXPECT_EQ(AssetStore::ReferenceCount("UI"), 0);
  EXPECT_FALSE(atlases->TryReleaseAtlas("UI")) << "unknown now";
}

TEST_F(AtlasManagerTest, AFailedFirstLoadForgetsTheNameSoTheNextRequestLoadsAnew) {
  auto* atlases = AtlasManager::Instance();
  int calls = 0;
  for (const char* name : {"BadAtlas", "NoSuchAtlas"}) {
    atlases->TryLoadAtlas(name, [&](std::shared_ptr<SpriteAtlas>) { ++calls; });
    Frame();
    // The entry has to be gone, not merely marked as failed: a name left in atlasHandles would
    // stand in the way of a new load.
    EXPECT_EQ(atlases->atlasHandles.count(name), 0u) << name;
    EXPECT_FALSE(atlases->TryReleaseAtlas(name)) << name;
    EXPECT_FALSE(atlases->AtlasesAreLoading()) << name;
  }
  EXPECT_EQ(calls, 0) << "a failed atlas calls nobody";
}

TEST_F(AtlasManagerTest, ASceneLoadedWithoutAtlasLoadingIsLeftAlone) {
  AtlasManager::Instance();
  auto load = Quorbit::ResourceLoader::LoadSceneAsync("B", engine::LoadSceneMode::Additive);
  Frame(2);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  auto roots = load.Result().scene.GetRootGameObjects();
  // Scene B has one active and one inactive root, so this catches both a root hidden and never
  // shown again and a blanket activation.
  EXPECT_TRUE(roots[0]->activeSelf());
  EXPECT_FALSE(roots[1]->activeSelf());
}

}  // namespace
