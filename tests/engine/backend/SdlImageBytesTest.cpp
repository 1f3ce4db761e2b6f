// Decoding images from memory: a PNG's size and pixels survive, and bytes that are not an image
// give no texture and a warning instead of a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/backend/PngBytes.h"

namespace engine {
namespace {

TEST(SdlImageBytesTest, APngFromBytesKeepsItsSizeNameAndPixels) {
  // 3x2: red, green, blue / white, half-transparent black, clear.
  const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                        255, 255, 255, 255, 0, 0, 0, 128, 0, 0, 0, 0};
  const std::string bytes = engine_test::MakePngBytes(3, 2, px);
  ASSERT_NE(bytes.find('\0'), std::string::npos);  // real binary data, NULs included
  const auto tex = SdlImageDecoder::DecodeBytes(bytes, "badge");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->name(), "badge");
  EXPECT_EQ(tex->rgba(), px);
}

TEST(SdlImageBytesTest, BytesThatAreNoImageGiveNoTextureAndAWarning) {
  const std::string png = engine_test::MakePngBytes(2, 2, std::vector<std::uint8_t>(16, 200));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "<html>not found</html>"},
      {"garbage", std::string("\x01\x02\x03\xff\x00\x7f", 6)},
      {"truncated png", png.substr(0, png.size() / 2)},
      {"png signature only", png.substr(0, 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    EXPECT_EQ(SdlImageDecoder::DecodeBytes(c.bytes, "remote"), nullptr);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_NE(log.entries().back().message.find("Cannot decode image remote"), std::string::npos);
  }
}

// A few bytes claiming 30000x30000 pixels are refused on their header's word, before the decoder
// allocates anything for them (it would take about a gigabyte), from memory and from a file.
TEST(SdlImageBytesTest, AHeaderAnnouncingTooManyPixelsIsRefusedBeforeDecoding) {
  std::string png = engine_test::MakePngBytes(1, 1, std::vector<std::uint8_t>(4, 9));
  for (int at : {16, 20}) {  // IHDR width and height, big-endian
    png[at] = 0;
    png[at + 1] = 0;
    png[at + 2] = static_cast<char>(30000 >> 8);
    png[at + 3] = static_cast<char>(30000 & 255);
  }
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04JF\xFF\xC0\x00\x11\x08\x75\x30\x75\x30\x03", 19);
  for (const auto& [what, bytes] : {std::pair{"png", png}, std::pair{"jpeg", jpeg}}) {
    SCOPED_TRACE(what);
    ScopedLogCapture log;
    EXPECT_EQ(SdlImageDecoder::DecodeBytes(bytes, "remote"), nullptr);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_NE(log.entries().back().message.find("Image too large: remote (its header says 30000x30000)"),
              std::string::npos)
        << log.entries().back().message;
  }
  const auto path = std::filesystem::temp_directory_path() / ("quorbit-huge-" + std::to_string(::getpid()) + ".png");
  std::ofstream(path, std::ios::binary) << png;
  {
    ScopedLogCapture log;
    EXPECT_EQ(SdlImageDecoder::DecodeNow(path.string(), 1.0f), nullptr);
    ASSERT_FALSE(log.entries().empty());
    EXPECT_NE(log.entries().front().message.find("its header says 30000x30000"), std::string::npos)
        << log.entries().front().message;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
