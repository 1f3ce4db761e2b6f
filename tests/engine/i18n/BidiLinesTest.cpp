// Right-to-left line breaking: a shaped line goes back to reading order and, whole, back to the
// very display order the shaping step gave; reading order puts the first words first.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/i18n/ArabicShaping.h"
#include "engine/i18n/BidiLines.h"

namespace engine {
namespace {

struct RoundTrip {
  const char* name;
  std::string text;
  bool marks;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class BidiLinesRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BidiLinesRoundTrip, ShapedLineComesBackUnchanged) {
  const RoundTrip& c = GetParam();
  const std::string display = ArabicShaping::Fix(c.text, c.marks, false);
  const std::string reading = BidiLines::ReadingOrder(display);
  EXPECT_EQ(BidiLines::DisplayOrder(reading), display);
  // Nothing is lost or added on the way.
  EXPECT_EQ(utf8::Decode(reading).size(), utf8::Decode(display).size());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BidiLinesRoundTrip,
    ::testing::Values(RoundTrip{"Words", "مرحبا بكم في البلدة", false},
                      RoundTrip{"Digits", "المرحلة 12 من 150", false},
                      RoundTrip{"Percent", "خصم 50% اليوم", false},
                      RoundTrip{"Latin", "اضغط Play now للبدء", false},
                      RoundTrip{"LatinFirst", "Play now اضغط", false},
                      RoundTrip{"Brackets", "الجائزة (ذهبية) هنا", false},
                      RoundTrip{"LatinInBrackets", "اضغط (Play) هنا", false},
                      RoundTrip{"Placeholder", "{0} عملة", false},
                      RoundTrip{"Punctuation", "مرحباً بك في البلدة! شيء ما يتحرك...", false},
                      RoundTrip{"Marks", "بَيْتٌ كَبِيرٌ", true},
                      RoundTrip{"LamAlef", "العب الآن", false}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// Reading order starts with the first word, and a number inside reads as written.
TEST(BidiLines, ReadingOrderStartsWithTheFirstWord) {
  const BidiLines::Reordered r = BidiLines::ReadingOrder(std::u32string_view(U"\u0632\u0648\u0631 12 \u062F\u0627\u0631"));
  // Display "زور 12 دار" is read from the right: "راد", then 12, then "روز".
  EXPECT_EQ(r.text, std::u32string(U"\u0631\u0627\u062F 12 \u0631\u0648\u0632"));
  ASSERT_EQ(r.source.size(), r.text.size());
  EXPECT_EQ(r.source.front(), r.text.size() - 1);
  EXPECT_EQ(r.source[4], 4u);  // the number keeps its own order
  EXPECT_EQ(r.source[5], 5u);
  EXPECT_TRUE(BidiLines::ReadingOrder(std::u32string_view()).text.empty());
  EXPECT_TRUE(BidiLines::DisplayOrder(std::u32string_view()).text.empty());
  EXPECT_TRUE(BidiLines::HasRightToLeft(U"\uFEE3"));
  EXPECT_FALSE(BidiLines::HasRightToLeft(U"Play 12"));
}

}  // namespace
}  // namespace engine
