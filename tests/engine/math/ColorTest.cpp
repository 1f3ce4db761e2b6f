/*
 * Covers colours as floats and as bytes, the conversions between them, HTML hex text, arithmetic
 * and HSV. Clamping happens on the way to bytes or hex text; the arithmetic operators leave values
 * outside 0 to 1 alone. The byte conversion is the base for the parsing tests, which compare their
 * results as Color32.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ColorTest, FloatToByteRoundsHalfToEvenAfterClamping) {
  struct Case {
    float in;
    int expected;
  };
  const Case cases[] = {
      {0.0f, 0}, {1.0f, 255}, {-1.0f, 0}, {2.0f, 255}, {0.2f, 51},
      {0.5f, 128},  // 127.5 -> 128 (even)
      {0.3f, 76},   // 76.5 -> 76 (even), not 77
      {0.1f, 26},   // 25.5 -> 26 (even)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    const Color32 b = Color(c.in, c.in, c.in, c.in);
    EXPECT_EQ(b.r, c.expected);
    EXPECT_EQ(b.a, c.expected);
  }
}

TEST(ColorTest, ByteToFloat) {
  const Color c = Color32(255, 0, 51, 128);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 0.2f);
  EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
  EXPECT_EQ(Color32(c), Color32(255, 0, 51, 128));  // round trip of every byte value is exact
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    // Dividing by 255 and rounding back must restore each of the 256 values, or repeated
    // conversions would drift.
    ASSERT_EQ(Color32(Color(Color32(b, b, b, b))).g, b);
  }
}

TEST(ColorTest, ParseHtmlString) {
  struct Case {
    std::string text;
    Color32 expected;
  };
  const Case good[] = {
      {"#FF0000", {255, 0, 0, 255}},   {"#ff000080", {255, 0, 0, 128}}, {"#F00", {255, 0, 0, 255}},
      {"#f008", {255, 0, 0, 136}},     {"#12AbEf", {0x12, 0xAB, 0xEF, 255}}, {"#FF00", {255, 255, 0, 0}},
  };
  // Short forms double each digit, so the 8 in #f008 becomes 0x88 = 136. Four digits include
  // alpha: #FF00 reads as F, F, 0, 0. Without alpha digits the result is opaque.
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    Color out;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out));
    EXPECT_EQ(Color32(out), c.expected);
  }
  // Covers wrong lengths, a missing hash and characters that are not hex digits. The space and the
  // minus sign matter because a lenient number parser could accept them.
  const char* bad[] = {"", "#", "FF0000", "#FF000", "#GG0000", "#FF0000FF00", "#FF 000", "red", "#-F0000"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Color out(0.25f, 0.5f, 0.75f, 1);
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out));
    EXPECT_EQ(out, Color(0.25f, 0.5f, 0.75f, 1));  // untouched
  }
}

TEST(ColorTest, HtmlTextAndArithmetic) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 1)), "FF8000FF");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(0, 0, 1, 0)), "0000FF");
  // 2 clamps to FF, -1 to 00, and 0.2 * 255 = 51 is 33 in hex.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(2, -1, 0.2f, 0)), "FF003300");
  EXPECT_EQ(Color(), Color::clear());
  EXPECT_EQ(Color(1, 1, 1).a, 1);
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 0.5f), Color::gray());
  EXPECT_EQ(Color::red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
  // Alpha is added like the other channels and not clamped, so 1 + 1 stays 2.
  EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
  EXPECT_EQ(2 * Color::gray(), Color(1, 1, 1, 2));
}

TEST(ColorTest, HsvRoundTrip) {
  float h, s, v;
  Color::RGBToHSV(Color(0, 0.5f, 0.5f), h, s, v);
  // Hue runs from 0 to 1, so cyan at 180 degrees is 0.5. The value is the largest channel, 0.5.
  EXPECT_FLOAT_EQ(h, 0.5f);
  EXPECT_FLOAT_EQ(s, 1);
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0, 0.5f, 0.5f));
  EXPECT_EQ(Color::HSVToRGB(0, 0, 0.3f), Color(0.3f, 0.3f, 0.3f));
}

}  // namespace
}  // namespace engine
