// Wrapping of shaped Arabic: the text arrives in display order (as the Arabic table holds it) and
// is drawn by a left-to-right text; its lines must read top to bottom in reading order, each line
// right to left. The fake metrics make every code point half the font size wide, so at size 20
// a width of 100 holds ten characters. The words avoid the lam-alef pair, whose ligature would
// make a word one character shorter than it is written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/i18n/ArabicShaping.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
namespace {

std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) {
    std::string text;
    for (const TextRun& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

TextSettings Settings(TextDirection direction) {
  TextSettings s;
  s.fontSize = 20;
  s.direction = direction;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  return s;
}

struct WrapCase {
  const char* name;
  std::string text;                 // reading order, as written in the table
  float width;
  std::vector<std::string> lines;   // reading order, top to bottom
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class RightToLeftWrapTest : public ::testing::TestWithParam<WrapCase> {
 protected:
  void SetUp() override { FontMetrics::ResetForTests(); }
};

// The shaped text laid out at the width shows, from the top, each expected line shaped on its own.
TEST_P(RightToLeftWrapTest, LinesReadTopToBottomAndEachRightToLeft) {
  const WrapCase& c = GetParam();
  const TextSettings s = Settings(TextDirection::LeftToRight);
  const std::string shaped = ArabicShaping::Fix(c.text);
  const TextLayout layout = TextGenerator::Layout(shaped, s, Rect(0, 0, c.width, 400));
  std::vector<std::string> expected;
  for (const std::string& line : c.lines) expected.push_back(ArabicShaping::Fix(line));
  EXPECT_EQ(LineTexts(layout), expected);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight(shaped, s, c.width), 20.0f * static_cast<float>(c.lines.size()));
  for (const TextLine& line : layout.lines) EXPECT_LE(line.rect.width, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    ShapedArabic, RightToLeftWrapTest,
    ::testing::Values(
        WrapCase{"TwoLines", "مرحبا بكم في البلدة", 100, {"مرحبا بكم", "في البلدة"}},
        WrapCase{"ThreeLines", "شيء ما يتحرك في الغابة", 80, {"شيء ما", "يتحرك في", "الغابة"}},
        WrapCase{"DigitsStayOnTheirLine", "المرحلة 12 جاهزة تماما", 110, {"المرحلة 12", "جاهزة تماما"}},
        // The break falls inside the Latin words: "Play" still ends the first line.
        WrapCase{"LatinWordsSplitInReadingOrder", "اضغط Play now للبدء", 90, {"اضغط Play", "now للبدء"}},
        WrapCase{"ExplicitLineBreaks", "مرحبا بكم في البلدة\nشيء ما\nيتحرك", 100,
                 {"مرحبا بكم", "في البلدة", "شيء ما", "يتحرك"}},
        WrapCase{"FitsOnOneLine", "مرحبا بكم", 100, {"مرحبا بكم"}},
        WrapCase{"LatinFirstFitsOnOneLine", "Play now اضغط", 200, {"Play now اضغط"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// A text that fits or does not wrap is drawn exactly as the shaping step gave it.
TEST(RightToLeftWrap, UnwrappedShapedTextIsDrawnAsGiven) {
  FontMetrics::ResetForTests();
  const std::string shaped = ArabicShaping::Fix("مرحبا بكم في البلدة\nشيء ما");
  TextSettings s = Settings(TextDirection::LeftToRight);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(LineTexts(TextGenerator::Layout(shaped, s, Rect(0, 0, 50, 400))),
            (std::vector<std::string>{ArabicShaping::Fix("مرحبا بكم في البلدة"), ArabicShaping::Fix("شيء ما")}));
  s.horizontalOverflow = HorizontalWrapMode::Wrap;
  EXPECT_EQ(LineTexts(TextGenerator::Layout(shaped, s, Rect(0, 0, 400, 400))),
            (std::vector<std::string>{ArabicShaping::Fix("مرحبا بكم في البلدة"), ArabicShaping::Fix("شيء ما")}));
}

// A word wider than the line is cut between its letters, its first letters (the right end of the
// shaped word) on the top line, keeping the forms they were joined in.
TEST(RightToLeftWrap, AWordWiderThanTheLineStartsOnTheTopLine) {
  FontMetrics::ResetForTests();
  const std::string display = ArabicShaping::Fix("البلدة");
  ASSERT_EQ(utf8::Decode(display).size(), 6u);
  const std::vector<char32_t> cps = utf8::Decode(display);
  std::string right, left;
  for (std::size_t i = 0; i < cps.size(); ++i) (i < 2 ? left : right) += utf8::Encode(cps[i]);
  EXPECT_EQ(LineTexts(TextGenerator::Layout(display, Settings(TextDirection::LeftToRight), Rect(0, 0, 40, 400))),
            (std::vector<std::string>{right, left}));
}

// Left-to-right text wraps the same whether the text is set left-to-right or left to choose.
TEST(RightToLeftWrap, LeftToRightTextWrapsAsBefore) {
  FontMetrics::ResetForTests();
  for (TextDirection d : {TextDirection::LeftToRight, TextDirection::Auto}) {
    const TextLayout layout =
        TextGenerator::Layout("Welcome to the town, 12 houses\nand more", Settings(d), Rect(0, 0, 100, 400));
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"Welcome to", "the town,", "12 houses", "and more"}));
  }
}

// Colours stay with their words when a coloured display-order text is put back in reading order:
// the last word, coloured at the left end of the shaped text, ends the bottom line.
TEST(RightToLeftWrap, ColoursFollowTheirWordsOntoTheirLines) {
  FontMetrics::ResetForTests();
  const std::string shaped = ArabicShaping::Fix("مرحبا بكم في البلدة");
  const std::size_t space = shaped.find(' ');
  const std::string text = "<color=#FF0000>" + shaped.substr(0, space) + "</color>" + shaped.substr(space);
  const TextLayout layout = TextGenerator::Layout(text, Settings(TextDirection::LeftToRight), Rect(0, 0, 100, 400));
  ASSERT_EQ(layout.lines.size(), 2u);
  ASSERT_EQ(layout.lines[0].runs.size(), 1u);
  EXPECT_EQ(layout.lines[0].runs[0].text, ArabicShaping::Fix("مرحبا بكم"));
  ASSERT_EQ(layout.lines[1].runs.size(), 2u);
  EXPECT_EQ(layout.lines[1].runs[0].text, ArabicShaping::Fix("البلدة"));
  EXPECT_EQ(layout.lines[1].runs[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(layout.lines[1].runs[1].text, " " + ArabicShaping::Fix("في"));
  EXPECT_FLOAT_EQ(layout.lines[1].runs[1].rect.x, 60.0f);
}

}  // namespace
}  // namespace engine
