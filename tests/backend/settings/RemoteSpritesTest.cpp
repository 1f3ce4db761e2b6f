// Remote sprites over loopback HTTP with a fake image decoder: caching, retries, addresses and the
// sprite's shape.
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "src/backend/settings/RemoteSprites.h"
#include "src/backend/settings/SkuSettings.h"
#include "tests/backend/transport/FakeVantuService.h"

namespace {

using namespace Quorbit;
using namespace TessaroTest;

class RemoteSpritesTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    RemoteSprites::ResetForTests();
    // "IMG <w> <h>" decodes to a texture of that size; anything else does not decode.
    RemoteSprites::SetDecoder([](const std::string& bytes) -> std::shared_ptr<engine::Texture2D> {
      int w = 0, h = 0;
      // Both numbers must be read. A null texture is how a decoder says that the bytes are no
      // image.
      if (std::sscanf(bytes.c_str(), "IMG %d %d", &w, &h) != 2) return nullptr;
      return std::make_shared<engine::Texture2D>(w, h);
    });
    UsePrefix(service_.BaseUrl() + "/img");
  }
  void TearDown() override {
    RemoteSprites::ResetForTests();
    SkuSettings::SetInstance(nullptr);
    engine::WebRequest::ResetForTests();
    MainThreadTest::TearDown();
  }
  // Installs a fresh Sku whose other members are defaults, so a test can change the folder midway.
  // Sprites already cached are not touched.
  void UsePrefix(const std::string& prefix) {
    auto sku = std::make_shared<Sku>();
    sku->settings.imageUrlPrefix = prefix;
    SkuSettings::SetInstance(sku);
  }
  // Unlike the content type, the status can be chosen, so a test can tell an HTTP error from a
  // body that does not decode.
  void Serve(const std::string& path, int status, std::string body) {
    service_.On(path, [status, body](const FakeVantuService::Recorded&) {
      FakeVantuService::Answer a;
      a.status = status;
      a.body = body;
      a.contentType = "image/png";
      return a;
    });
  }
  template <class T>
  void Wait(const engine::Task<T>& task) {
    PumpUntilDone(task);
  }
  // Counts the requests that reached the server under exactly this path; the tests use it to tell
  // a cached answer from a new download.
  std::size_t Count(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& r : service_.Requests()) n += r.path == path;
    return n;
  }
  FakeVantuService service_;
};

TEST_F(RemoteSpritesTest, ASuccessLoadsOnceAsAWholeTextureSprite) {
  Serve("/img/hat.png", 200, "IMG 64 32");
  auto first = RemoteSprites::LoadSprite("hat.png");
  Wait(first);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  const auto sprite = first.Result();
  ASSERT_TRUE(sprite);
  // The sprite covers the whole texture from its origin, with the pivot at (0, 0) and not in the
  // middle, so layout code must expect it there.
  EXPECT_EQ(sprite->rect().x, 0.0f);
  EXPECT_EQ(sprite->rect().width, 64.0f);
  EXPECT_EQ(sprite->rect().height, 32.0f);
  EXPECT_EQ(sprite->pivot().x, 0.0f);
  EXPECT_EQ(sprite->pivot().y, 0.0f);
  auto second = RemoteSprites::LoadSprite("hat.png");
  Wait(second);
  // Compares pointers: the second load gives the same sprite object, and the single request
  // counted below shows that it came from the cache.
  EXPECT_EQ(second.Result(), sprite);
  EXPECT_EQ(Count("/img/hat.png"), 1u);
}

TEST_F(RemoteSpritesTest, FailuresGiveNoneAndAreTriedAgain) {
  Serve("/img/gone.png", 404, "missing");
  // An HTTP error completes the task with a null sprite instead of faulting it, so callers must
  // test the result as well as the task.
  for (int i = 0; i < 2; ++i) {
    auto load = RemoteSprites::LoadSprite("gone.png");
    Wait(load);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_FALSE(load.Result());
  }
  // The first failure did not stop the second load from asking the server again.
  EXPECT_EQ(Count("/img/gone.png"), 2u);
  // The failed name stays in the cache with a null sprite. Code that reads SpriteCache must not
  // take an entry's presence for a picture.
  ASSERT_EQ(RemoteSprites::SpriteCache().count("gone.png"), 1u);
  EXPECT_FALSE(RemoteSprites::SpriteCache().at("gone.png"));

  // Bytes that do not decode reach the caller and are not cached.
  Serve("/img/bad.png", 200, "not an image");
  auto bad = RemoteSprites::LoadSprite("bad.png");
  Wait(bad);
  // Here the server answered 200, so the error is in the bytes and faults the task, unlike the 404
  // above.
  EXPECT_TRUE(bad.IsFaulted());
  EXPECT_EQ(RemoteSprites::SpriteCache().count("bad.png"), 0u);

  // Nothing listening: a network failure gives none.
  UsePrefix("http://127.0.0.1:1/img");
  auto offline = RemoteSprites::LoadSpriteAsync("hat.png");
  Wait(offline);
  ASSERT_TRUE(offline.IsCompletedSuccessfully());
  EXPECT_FALSE(offline.Result());
}

// The image folder comes from downloaded settings: it is held to the transport rule, and a
// picture over the size cap is not kept.
TEST_F(RemoteSpritesTest, AFolderOrReplyThatMayNotBeUsedGivesNone) {
  Serve("/img/hat.png", 200, "IMG 64 32");
  // The body is "IMG 1 1" plus as many spaces as the cap allows, seven bytes too many. The fake
  // decoder would accept it, so the size alone can cause the refusal.
  Serve("/img/huge.png", 200, "IMG 1 1" + std::string(RemoteSprites::kMaxPictureBytes, ' '));
  struct Case {
    const char* what;
    std::string prefix;
    const char* image;
  };
  // 127.0.0.2 stands for another device: outside the loopback names plain http may go to, and
  // nothing listens there.
  const std::string elsewhere = "127.0.0.2:" + std::to_string(service_.Port());
  const Case cases[] = {
      {"no folder", "", "hat.png"},
      {"plain http off this device", "http://" + elsewhere + "/img", "hat.png"},
      {"a user name in front of another host", "http://127.0.0.1@" + elsewhere + "/img", "hat.png"},
      {"not http", "ftp://127.0.0.1/img", "hat.png"},
      {"over the size cap", service_.BaseUrl() + "/img", "huge.png"},
  };
  for (const Case& c : cases) {
    UsePrefix(c.prefix);
    auto load = RemoteSprites::LoadSpriteAsync(c.image);
    Wait(load);
    // A refused folder is not an error for the caller: the task completes and gives no sprite.
    ASSERT_TRUE(load.IsCompletedSuccessfully()) << c.what;
    EXPECT_FALSE(load.Result()) << c.what;
  }
  // The picture was being served, so a count of zero shows that none of the refused folders led to
  // a request for it.
  EXPECT_EQ(Count("/img/hat.png"), 0u);
}

TEST_F(RemoteSpritesTest, Addresses) {
  EXPECT_EQ(RemoteSprites::ImageUrl("", "name"), "/name");
  // The name is escaped as a single path segment: the slashes become %2F, so "../" inside it can't
  // climb out of the folder. Dots in a longer name stay as they are.
  EXPECT_EQ(RemoteSprites::ImageUrl("https://cdn/x", "a b/../c"), "https://cdn/x/a%20b%2F..%2Fc");
  // A name made of dots alone would be a step upwards, so here the dots are escaped too.
  EXPECT_EQ(RemoteSprites::ImageUrl("https://cdn/x", ".."), "https://cdn/x/%2E%2E");
  // A percent sign is escaped itself, or the server would read it as the start of an escape.
  EXPECT_EQ(RemoteSprites::ImageUrl("https://cdn/x", "100%.png"), "https://cdn/x/100%25.png");

  // The path is registered in its decoded form, while the request is sent with a%20b.
  Serve("/img/a b", 200, "IMG 1 1");
  auto spaced = RemoteSprites::LoadSprite("a b");
  Wait(spaced);
  EXPECT_TRUE(spaced.IsCompletedSuccessfully() && spaced.Result());
}

}  // namespace
