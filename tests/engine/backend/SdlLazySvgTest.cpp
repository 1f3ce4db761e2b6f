// SVG pictures at their own size are rasterised when first used: the header's size stands in
// until then, the pixels match an eager decode byte for byte, headers the quick reading does not
// trust are decoded at once, a file that breaks before its first draw stays transparent with a
// warning, and every shipped picture's header gives the size SDL2_image rasterises it at.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Red left half, blue right half.
std::string Svg(const std::string& attributes) {
  // The attributes go into the root tag unchanged, so each case decides alone what the header says
  // about size. The two rectangles meet at x = 6 and together cover 12x12 units, whatever size is
  // announced.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
         "><rect x=\"0\" y=\"0\" width=\"6\" height=\"12\" fill=\"#FF0000\"/>"
         "<rect x=\"6\" y=\"0\" width=\"6\" height=\"12\" fill=\"#0000FF\"/></svg>";
}

// Gives each test a directory of its own and captures the log from before SetUp until after
// TearDown, so a test can also assert that nothing was logged.
class SdlLazySvgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quorbit-lazy-svg-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a decoder opens the returned path. Writing the same name again replaces the old
    // contents.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  fs::path dir_;
  ScopedLogCapture log;
};

TEST_F(SdlLazySvgTest, APictureAtItsOwnSizeKeepsItsSizeAndDecodesOnFirstUseAsAnEagerDecodeWould) {
  const std::string path = Write("Halves.svg", Svg("width=\"12\" height=\"12\" viewBox=\"0 0 12 12\""));
  const auto lazy = SdlImageDecoder::Decode(path, 1.0f);
  ASSERT_TRUE(lazy);
  // This has to come before rgba() below, because asking for the pixels is what makes the picture
  // decode.
  EXPECT_FALSE(lazy->pixelsLoaded());
  EXPECT_EQ(lazy->width(), 12);
  EXPECT_EQ(lazy->height(), 12);
  EXPECT_EQ(lazy->name(), "Halves");
  EXPECT_EQ(lazy->source(), path);
  const auto eager = SdlImageDecoder::DecodeNow(path, 1.0f);
  ASSERT_TRUE(eager);
  EXPECT_TRUE(eager->pixelsLoaded());
  EXPECT_EQ(lazy->rgba(), eager->rgba());
  EXPECT_EQ(lazy->GetPixel(1, 1), Color(1, 0, 0, 1));
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SdlLazySvgTest, OnlyHeadersWithWholePixelSizesAreLeftToTheFirstDraw) {
  // A width of 0 means the case expects no particular size. The odder texts aim at careless header
  // reading: a search for "<svg" alone would stop inside the comment at "<svgish>", and one for
  // "width=" would take 3 from stroke-width. With a scale of 2, 12x8 becomes 24x16 and is decoded
  // at once.
  const struct {
    const char* what;
    std::string text;
    float scale;
    bool deferred;
    int width, height;
  } cases[] = {
      {"bare numbers", Svg("width=\"12\" height=\"8\""), 1.0f, true, 12, 8},
      {"px, single quotes, reversed", Svg("height='8px' width='12px'"), 1.0f, true, 12, 8},
      {"a prolog and a comment first", "<?xml version=\"1.0\"?><!-- <svgish> -->\n" + Svg("width=\"12\" height=\"8\""),
       1.0f, true, 12, 8},
      {"stroke-width is not the width", Svg("stroke-width=\"3\" width=\"12\" height=\"8\""), 1.0f, true, 12, 8},
      {"fractions", Svg("width=\"12.5\" height=\"8\""), 1.0f, false, 0, 0},
      {"other units", Svg("width=\"12mm\" height=\"8mm\""), 1.0f, false, 0, 0},
      {"no size", Svg("viewBox=\"0 0 12 8\""), 1.0f, false, 0, 0},
      {"a scale", Svg("width=\"12\" height=\"8\""), 2.0f, false, 24, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("Case.svg", c.text);
    const auto tex = SdlImageDecoder::Decode(path, c.scale);
    ASSERT_TRUE(tex);
    EXPECT_EQ(!tex->pixelsLoaded(), c.deferred);
    if (c.width > 0) {  // 0: whatever SDL2_image makes of it
      EXPECT_EQ(tex->width(), c.width);
      EXPECT_EQ(tex->height(), c.height);
    }
    // Whichever way, the size agrees with an eager decode.
    const auto eager = SdlImageDecoder::DecodeNow(path, c.scale);
    ASSERT_TRUE(eager);
    // For a deferred picture these still compare the size read from the header, since its pixels
    // are first asked for by rgba() below.
    EXPECT_EQ(tex->width(), eager->width());
    EXPECT_EQ(tex->height(), eager->height());
    EXPECT_EQ(tex->rgba(), eager->rgba());
  }
}

TEST_F(SdlLazySvgTest, AFileGoneBeforeTheFirstDrawStaysTransparentWithAWarning) {
  const std::string path = Write("Gone.svg", Svg("width=\"4\" height=\"4\""));
  const auto tex = SdlImageDecoder::Decode(path, 1.0f);
  ASSERT_TRUE(tex);
  // The file must exist for Decode to read its header, and must be gone before rgba() asks for the
  // pixels.
  fs::remove(path);
  // 4 x 4 pixels of 4 bytes make 64 zero bytes: the announced size is kept, with every pixel
  // clear.
  EXPECT_EQ(tex->rgba(), std::vector<std::uint8_t>(64, 0));
  ASSERT_FALSE(log.entries().empty());
  EXPECT_THAT(log.entries().front().message, ::testing::HasSubstr("Gone.svg"));
}

TEST_F(SdlLazySvgTest, APictureDrawnBeforeItIsDecodedIsDecodedByTheDrawAndDrawnWhole) {
  SdlBackendOptions o;
  o.headless = true;
  o.width = 12;
  o.height = 12;
  SdlBackend backend(o);
  const auto tex = SdlImageDecoder::Decode(Write("Drawn.svg", Svg("width=\"12\" height=\"12\"")), 1.0f);
  ASSERT_TRUE(tex);
  ASSERT_FALSE(tex->pixelsLoaded());
  DrawList list;
  // Green appears in neither half of the picture, so a pixel the quad failed to cover would read
  // 0, 255, 0 and fail the checks below.
  list.SetClearColor(Color(0, 1, 0, 1));
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 12, 12), tex, Rect(0, 0, 12, 12), Color::white());
  backend.Draw(list);
  EXPECT_TRUE(tex->pixelsLoaded());
  const auto px = backend.ReadPixels();
  ASSERT_EQ(px.size(), 12u * 12u * 4u);
  const auto at = [&](int x, int y) {
    // Four bytes per pixel, row by row: (2, 6) starts at (6 * 12 + 2) * 4 = 296.
    const std::size_t i = (static_cast<std::size_t>(y) * 12u + static_cast<std::size_t>(x)) * 4u;
    return std::vector<int>{px[i], px[i + 1], px[i + 2]};
  };
  // Both samples lie well away from the colour boundary at x = 6, so smoothing along that edge
  // cannot affect them.
  EXPECT_EQ(at(2, 6), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(9, 6), (std::vector<int>{0, 0, 255}));
}

TEST_F(SdlLazySvgTest, EveryShippedPictureIsTheSizeItsHeaderSays) {
  const fs::path data = fs::path(QUORBIT_SOURCE_DIR) / "data";
  int checked = 0;
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    // The comparison is case-sensitive, so a file ending in ".SVG" is passed over.
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    const auto lazy = SdlImageDecoder::Decode(e.path().string(), 1.0f);
    ASSERT_TRUE(lazy) << e.path();
    if (lazy->pixelsLoaded()) continue;  // decoded at once: nothing promised
    const auto eager = SdlImageDecoder::DecodeNow(e.path().string(), 1.0f);
    ASSERT_TRUE(eager) << e.path();
    EXPECT_EQ(lazy->width(), eager->width()) << e.path();
    EXPECT_EQ(lazy->height(), eager->height()) << e.path();
    ++checked;
  }
  // Without this the test would pass even if the loop had compared nothing.
  EXPECT_GT(checked, 0) << "no shipped picture was left to its first draw";
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace engine
