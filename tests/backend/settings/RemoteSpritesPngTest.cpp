// Remote sprites with the SDL backend's real decoder: PNG bytes served over loopback HTTP become a
// sprite of the image's size, and a page that is no image fails the load without caching.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "src/backend/settings/RemoteSprites.h"
#include "src/backend/settings/SkuSettings.h"
#include "tests/backend/transport/FakeVantuService.h"
#include "tests/engine/backend/PngBytes.h"

namespace {

using namespace Quorbit;
using namespace TessaroTest;

class RemoteSpritesPngTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    RemoteSprites::ResetForTests();
    // The real decoder is set after the reset, which would otherwise be free to drop it.
    RemoteSprites::SetDecoder([](const std::string& bytes) { return engine::SdlImageDecoder::DecodeBytes(bytes, "remote image"); });
    auto sku = std::make_shared<Sku>();
    // LoadSprite takes its folder from the current settings, so an instance pointing at the
    // loopback server must be in place before a test loads anything.
    sku->settings.imageUrlPrefix = service_.BaseUrl() + "/img";
    SkuSettings::SetInstance(sku);
  }
  void TearDown() override {
    // Sprites, settings and web requests are static state; they are cleared before the base
    // fixture is taken down, in the reverse of the order in SetUp.
    RemoteSprites::ResetForTests();
    SkuSettings::SetInstance(nullptr);
    engine::WebRequest::ResetForTests();
    MainThreadTest::TearDown();
  }
  void Serve(const std::string& path, std::string body) {
    // The handler runs after Serve has returned, so it holds its own copy of the body. The content
    // type is image/png even for a page of HTML, which leaves the decoder to find out that the
    // bytes are no image.
    service_.On(path, [body](const FakeVantuService::Recorded&) {
      FakeVantuService::Answer a;
      a.status = 200;
      a.body = body;
      a.contentType = "image/png";
      return a;
    });
  }
  FakeVantuService service_;
  engine::ScopedLogCapture log_;
};

TEST_F(RemoteSpritesPngTest, AServedPngBecomesASpriteOfItsSize) {
  // 5 * 3 pixels of four RGBA bytes, 60 in all. The unequal sides would show up swapped
  // dimensions.
  std::vector<std::uint8_t> px(5 * 3 * 4, 0);
  px[0] = 255;  // top-left red, opaque
  px[3] = 255;
  Serve("/img/badge.png", engine_test::MakePngBytes(5, 3, px));
  auto load = RemoteSprites::LoadSprite("badge.png");
  PumpUntilDone(load);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  const auto sprite = load.Result();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect().width, 5.0f);
  EXPECT_EQ(sprite->rect().height, 3.0f);
  ASSERT_TRUE(sprite->texture());
  // Compares the whole picture byte for byte, so a flipped row order or changed channel order
  // would move the red pixel and fail.
  EXPECT_EQ(sprite->texture()->rgba(), px);
  // The cache key is the name given to LoadSprite, not the full address.
  EXPECT_EQ(RemoteSprites::SpriteCache().at("badge.png"), sprite);
}

TEST_F(RemoteSpritesPngTest, APageThatIsNoImageFailsTheLoadAndCachesNothing) {
  Serve("/img/oops.png", "<html>moved</html>");
  auto load = RemoteSprites::LoadSprite("oops.png");
  PumpUntilDone(load);
  // The request itself succeeds, so the failure comes from decoding and reaches the caller as a
  // faulted task.
  EXPECT_TRUE(load.IsFaulted());
  // Not even an empty entry is left under the name.
  EXPECT_EQ(RemoteSprites::SpriteCache().count("oops.png"), 0u);
}

}  // namespace
