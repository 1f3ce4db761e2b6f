// Textures whose pixels are decoded on first use: every way of reaching the pixels decodes them
// once, a texture dropped before use never decodes, and a source that fails, throws or reads its
// own texture leaves transparent pixels instead of recursing or crashing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// A 2x2 picture, top row first: red, green / blue, white.
const std::vector<std::uint8_t> kPicture = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

// The counter is held through a shared pointer so that the test and the pixel source count in the
// same int, and either may be dropped first.
struct Counted {
  std::shared_ptr<int> runs = std::make_shared<int>(0);
  std::shared_ptr<Texture2D> texture;
};

Counted MakeCounted(std::vector<std::uint8_t> pixels = kPicture) {
  Counted c;
  // The source captures its own reference to the counter, not the struct, which is returned from
  // here and may be taken apart by the test.
  auto runs = c.runs;
  c.texture = Texture2D::Deferred(2, 2, "Deferred", [runs, pixels](std::vector<std::uint8_t>& out) {
    ++*runs;
    out = pixels;
    return true;
  });
  return c;
}

TEST(DeferredTextureTest, EveryWayToThePixelsDecodesThemOnceAndSeesTheSourcesPicture) {
  const struct {
    const char* what;
    std::function<void(Texture2D&)> touch;
  } cases[] = {
      {"rgba", [](Texture2D& t) { EXPECT_EQ(static_cast<const Texture2D&>(t).rgba(), kPicture); }},
      {"mutableRgba", [](Texture2D& t) { EXPECT_EQ(t.mutableRgba(), kPicture); }},
      {"GetPixel", [](Texture2D& t) { EXPECT_EQ(t.GetPixel(0, 1), Color(1, 0, 0, 1)) << "top left is red"; }},
      {"GetPixels32", [](Texture2D& t) { EXPECT_EQ(t.GetPixels32().at(0), 0xFFFF0000u) << "bottom left is blue"; }},
      {"SetPixel keeps the rest",
       [](Texture2D& t) {
         // On the first touch this write comes before any read, so it has to decode first:
         // otherwise the green pixel at the top right, (1, 1), would be missing or would later
         // overwrite the black one.
         t.SetPixel(0, 0, Color::black());
         EXPECT_EQ(t.GetPixel(1, 1), Color(0, 1, 0, 1));
         EXPECT_EQ(t.GetPixel(0, 0), Color::black());
       }},
      {"LoadPixels", [](Texture2D& t) { t.LoadPixels(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Counted counted = MakeCounted();
    // The size was given to Deferred, so asking for it must not trigger a decode.
    EXPECT_EQ(counted.texture->width(), 2);
    EXPECT_EQ(counted.texture->height(), 2);
    EXPECT_FALSE(counted.texture->pixelsLoaded());
    EXPECT_EQ(*counted.runs, 0) << "nothing is decoded at load";
    c.touch(*counted.texture);
    EXPECT_TRUE(counted.texture->pixelsLoaded());
    // The second touch finds the pixels present; a count of 2 below would mean that this access
    // decodes again.
    c.touch(*counted.texture);
    EXPECT_EQ(*counted.runs, 1);
  }
}

TEST(DeferredTextureTest, ATextureDroppedBeforeUseNeverDecodesAndFreesItsSource) {
  Counted counted = MakeCounted();
  // A weak pointer watches the counter without adding to its use count.
  std::weak_ptr<int> source = counted.runs;
  const std::shared_ptr<int> runs = counted.runs;
  // With the struct's reference gone, the remaining owners are the local one and the source inside
  // the texture, so dropping the texture must bring the count to exactly 1.
  counted.runs.reset();
  counted.texture.reset();
  EXPECT_EQ(*runs, 0);
  EXPECT_EQ(source.use_count(), 1) << "only this test still holds the counter: the source is gone";
}

TEST(DeferredTextureTest, ASourceThatFailsThrowsOrGivesTheWrongSizeLeavesTransparentPixels) {
  ScopedLogCapture log;
  const std::vector<std::uint8_t> clear(16, 0);
  const struct {
    const char* what;
    Texture2D::PixelSource source;
    bool warns;
  } cases[] = {
      {"fails", [](std::vector<std::uint8_t>& out) {
         // Bytes written before returning false must be thrown away, so nines showing up in the
         // result would be a failure.
         out.assign(out.size(), 9);
         return false;
       }, false},
      {"throws", [](std::vector<std::uint8_t>&) -> bool { throw std::runtime_error("bad file"); }, true},
      {"shrinks the buffer", [](std::vector<std::uint8_t>& out) {
         // Returning true is not enough: 3 bytes cannot fill a 2x2 texture, which needs 2 * 2 * 4
         // = 16.
         out.resize(3);
         return true;
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entries are emptied for each case, or the warning from the throwing source would count
    // for the case after it.
    log.sink().entries.clear();
    auto tex = Texture2D::Deferred(2, 2, "Broken", c.source);
    EXPECT_EQ(tex->rgba(), clear);
    // A failed decode still ends in the loaded state, with the transparent pixels standing as the
    // result.
    EXPECT_TRUE(tex->pixelsLoaded());
    bool warned = false;
    for (const LogEntry& e : log.entries()) warned = warned || e.type == LogType::Warning;
    EXPECT_EQ(warned, c.warns);
  }
}

TEST(DeferredTextureTest, ASourceThatReadsItsOwnTextureSeesTransparentPixelsAndRunsOnce) {
  std::shared_ptr<Texture2D> tex;
  int runs = 0;
  std::vector<std::uint8_t> seenInside;
  // The capture is by reference because tex is still null while the source is being built; a
  // captured copy would stay null. The source runs only at the first rgba() below, when tex is
  // set.
  tex = Texture2D::Deferred(2, 2, "SelfReading", [&](std::vector<std::uint8_t>& out) {
    ++runs;
    seenInside = tex->rgba();  // from inside its own decode
    out = kPicture;
    return true;
  });
  EXPECT_EQ(tex->rgba(), kPicture);
  EXPECT_EQ(runs, 1);
  // The inner read got the blank 16 bytes, while the outer one got the finished picture.
  EXPECT_EQ(seenInside, std::vector<std::uint8_t>(16, 0));
}

TEST(DeferredTextureTest, TexturesMadeInCodeAndWithoutASourceHaveTheirPixelsAtOnce) {
  Texture2D made(3, 1);
  EXPECT_TRUE(made.pixelsLoaded());
  EXPECT_EQ(made.rgba().size(), 12u);
  // With no source there is nothing to wait for, so the texture counts as loaded from the start
  // with 3 * 1 * 4 zero bytes.
  auto empty = Texture2D::Deferred(3, 1, "NoSource", nullptr);
  EXPECT_TRUE(empty->pixelsLoaded());
  EXPECT_EQ(empty->rgba(), std::vector<std::uint8_t>(12, 0));
}

}  // namespace
}  // namespace engine
