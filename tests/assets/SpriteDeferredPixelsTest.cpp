// Sprites whose pictures are decoded on first use (as the game's SVGs are) through the sprite
// loads into images: delivered without decoding, decoded once by the first use, released before
// any use without ever decoding, and loaded from inside an unload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "tests/assets/AssetsFixture.h"

namespace {

using engine::AssetStore;
using engine::GameObject;
using engine::Image;
using Quorbit::ResourceLoader;

// On its destruction, loads a sprite into another image.
class LoadOnDestroy : public engine::Behaviour {
 public:
  engine::Ref<Image> target;
  std::string address;
  void OnDestroy() override {
    if (target) ResourceLoader::LoadSpriteAsync(address, target.Get());
  }
};

class SpriteDeferredPixelsTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // 8x8 pictures decoded only when their pixels are wanted; each texture is remembered.
    engine::Texture2D::SetDecoder([this](const std::string& path, float) -> std::shared_ptr<engine::Texture2D> {
      ++decodes;
      auto tex = engine::Texture2D::Deferred(8, 8, path, [this](std::vector<std::uint8_t>& out) {
        ++rasterised;
        out.assign(out.size(), 200);
        return true;
      });
      made.push_back(tex);
      return tex;
    });
  }
  Image* MakeImage(const char* name) { return GameObject::Create(name)->AddComponent<Image>(); }

  int rasterised = 0;
  std::vector<std::weak_ptr<engine::Texture2D>> made;
};

TEST_F(SpriteDeferredPixelsTest, ALoadedSpriteIsDecodedByItsFirstUseOnly) {
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Badge.svg", image, true);
  Frame(2);
  ASSERT_NE(image->spriteObject(), nullptr);
  const auto& tex = image->spriteObject()->texture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(image->spriteObject()->rect().width, 8.0f) << "the size is known before the pixels";
  EXPECT_EQ(rasterised, 0);
  EXPECT_EQ(tex->GetPixel(3, 3).a, 200.0f / 255.0f);
  EXPECT_EQ(tex->rgba().size(), 8u * 8u * 4u);
  EXPECT_EQ(rasterised, 1);
}

TEST_F(SpriteDeferredPixelsTest, ASpriteReleasedBeforeItsFirstUseIsNeverDecoded) {
  Image* image = MakeImage("Icon");
  ResourceLoader::LoadSpriteAsync("Sprites/Badge.svg", image, true);
  Frame(2);
  ASSERT_NE(image->spriteObject(), nullptr);
  engine::Destroy(image->gameObject());
  Frame(2);
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Badge.svg"), 0);
  EXPECT_EQ(rasterised, 0);
  ASSERT_FALSE(made.empty());
  for (const auto& tex : made) EXPECT_TRUE(tex.expired()) << "the undecoded texture went with its sprite";
}

TEST_F(SpriteDeferredPixelsTest, ASpriteLoadedFromInsideAnUnloadArrivesAndDecodesOnUse) {
  auto menu = engine::SceneManager::CreateScene("Menu");
  auto other = engine::SceneManager::CreateScene("Other");
  engine::SceneManager::SetActiveScene(other);
  Image* survivor = MakeImage("Survivor");
  engine::SceneManager::SetActiveScene(menu);
  Image* leaving = MakeImage("Leaving");
  ResourceLoader::LoadSpriteAsync("Sprites/Badge.svg", leaving, true);
  Frame(2);
  auto* hook = leaving->gameObject()->AddComponent<LoadOnDestroy>();
  hook->target = survivor;
  hook->address = "Sprites/Ring.svg";
  engine::SceneManager::UnloadScene(menu);  // the hook loads while the scene goes
  Frame(3);
  EXPECT_EQ(AssetStore::ReferenceCount("Sprites/Badge.svg"), 0);
  ASSERT_NE(survivor->spriteObject(), nullptr);
  EXPECT_EQ(rasterised, 0) << "neither picture was used";
  EXPECT_EQ(survivor->spriteObject()->texture()->rgba().size(), 8u * 8u * 4u);
  EXPECT_EQ(rasterised, 1);
}

}  // namespace
