// Image geometry, text layout with the fake metrics, layout groups and the canvas scaler.
#include <gmock/gmock.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using GeometryTest = UiFixture;

TEST_F(GeometryTest, SlicedImageKeepsBordersAndShrinksThemToFit) {
  // Gives the same 30 by 30 sprite for any name, so no asset is needed and each 10-wide border is
  // a third of the texture.
  Image::SetSpriteResolver([](std::string_view) {
    SpriteInfo s;
    s.size = {30, 30};
    s.border = {10, 10, 10, 10};
    return s;
  });
  auto* image = Make<Image>("Panel", {0, 0}, {200, 100});
  image->SetType(Image::Type::Sliced);
  image->SetSprite("Sprites/UI/Panel.svg");
  UIMesh mesh;
  image->PopulateMesh(mesh);
  // Four vertices to a quad, with none shared between neighbouring quads.
  EXPECT_EQ(mesh.vertices.size(), 36u);  // nine quads
  EXPECT_FLOAT_EQ(mesh.Area(), 200.0f * 100.0f);
  // The first quad is the bottom-left corner, 10×10, with a third of the sprite.
  EXPECT_EQ(mesh.vertices[2].position, Vector2(-90, -40));
  EXPECT_NEAR(mesh.vertices[2].uv.x, 1.0f / 3.0f, 1e-6f);
  image->SetFillCenter(false);
  image->PopulateMesh(mesh);
  // The centre left out is 200 - 20 by 100 - 20, which leaves 20000 - 14400 = 5600. The mesh is
  // reused, so PopulateMesh has to replace its contents; appending would add to the area.
  EXPECT_FLOAT_EQ(mesh.Area(), 200.0f * 100.0f - 180.0f * 80.0f);
  Rt(image)->SetSizeDelta({10, 10});  // borders of 20 in a 10-wide rect meet in the middle
  image->PopulateMesh(mesh);
  // The centre is still switched off, so the borders alone, cut from 10 to 5 on each side, must
  // cover the whole 10 by 10 rect.
  EXPECT_FLOAT_EQ(mesh.Area(), 100.0f);
  // The rect spans -5 to 5; borders kept at full size would reach past it.
  for (const UIVertex& v : mesh.vertices) EXPECT_LE(std::abs(v.position.x), 5.0f);
}

TEST_F(GeometryTest, FilledImageCoversItsFillAmount) {
  auto* image = Make<Image>("Bar", {0, 0}, {100, 100});
  image->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    float area;
  };
  // Horizontal and vertical fills cover amount × 10000. Radial fills sweep an angle, so their area
  // follows the shape cut off: Radial180 at 0.25 turns 45 degrees about the middle of an edge, a
  // triangle of 50 × 50 / 2 = 1250, not a quarter of the square.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, 2500.0f}, {Image::FillMethod::Vertical, 1, 0.5f, 5000.0f},
      {Image::FillMethod::Radial360, 0, 0.5f, 5000.0f},   {Image::FillMethod::Radial360, 2, 0.125f, 1250.0f},
      {Image::FillMethod::Radial360, 0, 1.0f, 10000.0f},  {Image::FillMethod::Radial90, 0, 0.5f, 5000.0f},
      {Image::FillMethod::Radial180, 1, 0.25f, 1250.0f},  {Image::FillMethod::Radial360, 0, 0.0f, 0.0f},
  };
  UIMesh mesh;
  for (const Case& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->PopulateMesh(mesh);
    EXPECT_NEAR(mesh.Area(), c.area, 0.05f) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
  }
  // Horizontal from the right keeps the right edge.
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillOrigin(1);
  image->SetFillAmount(0.25f);
  image->PopulateMesh(mesh);
  // The rect runs from -50 to 50, so its right quarter starts at 25. The u of 0.75 shows that the
  // texture is cut along with the shape, not squeezed into it.
  EXPECT_EQ(mesh.vertices[0].position, Vector2(25, -50));
  EXPECT_NEAR(mesh.vertices[0].uv.x, 0.75f, 1e-6f);
  image->SetFillAmount(7.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  // NaN fails every ordered comparison, so a plain clamp to 0..1 could let it through; it has to
  // end as 0.
  image->SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

// Joins the runs of each line in stored order, so tests can compare lines without regard to where
// colours split them.
std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& l : layout.lines) {
    std::string s;
    for (const TextRun& r : l.runs) s += r.text;
    out.push_back(s);
  }
  return out;
}

TEST_F(GeometryTest, TextWrapsAtSpacesAndBreaksLongWords) {
  // Size 20: each character is 10 wide and a line is 20 tall.
  auto* text = Make<Text>("Label", {0, 0}, {100, 90});
  text->SetFontSize(20);
  text->SetText("one two three fourteen\nabcdefghijklmnop");
  TextLayout layout = text->GenerateLayout();
  // Ten characters fit in 100. "one two three" needs 13, so it breaks at the space, while the
  // 16-letter word has no space and is cut after ten. Four lines take 80 of the 90 height; a fifth
  // would need 100.
  EXPECT_THAT(LineTexts(layout), ::testing::ElementsAre("one two", "three", "fourteen", "abcdefghij"));
  EXPECT_TRUE(layout.truncated);  // "klmnop" does not fit the fifth line
  // Coordinates are relative to the rect's centre: the top is at 45, so a 20-tall line starts at
  // 25, and seven characters make it 70 wide.
  EXPECT_EQ(layout.lines[0].rect, Rect(-50, 25, 70, 20));
  text->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(text->GenerateLayout().lines.size(), 5u);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 100.0f);
  // The preferred width ignores wrapping: the longest written line, "one two three fourteen", has
  // 22 characters.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 220.0f);

  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text->SetAlignment(TextAnchor::MiddleRight);
  text->SetText("ab\ncdef");
  layout = text->GenerateLayout();
  ASSERT_EQ(layout.lines.size(), 2u);
  // Two lines make a 40-tall block centred on 0, so the first sits from 0 to 20. Each line is
  // aligned on its own to the right edge at 50: 50 - 20 = 30 here, 50 - 40 = 10 for the next.
  EXPECT_EQ(layout.lines[0].rect, Rect(30, 0, 20, 20));
  EXPECT_EQ(layout.lines[1].rect, Rect(10, -20, 40, 20));
}

// At 13 a character is 6.5 wide, so 12 fit in 80 and the five words take three lines, 39 tall. At
// 14 only 11 fit, still three lines, but 42 tall against a height of 40. For "Decoration", 17
// would need 85 of the 80 width.
TEST_F(GeometryTest, ATextThatShrinksToFitTakesTheLargestSizeAtWhichItStaysWhole) {
  // Each character is half the size wide and a line the size tall.
  struct Case {
    const char* text;
    int size, minSize;
    int expected;
    bool whole;
  } cases[] = {
      {"Skip", 20, 10, 20, true},                     // fits as it is: its own size
      {"Decoration", 20, 10, 16, true},               // one word: 10 characters in 80 wide at 16
      {"one two three four five", 20, 10, 13, true},  // three lines in 40 tall, 12 characters wide
      {"Uberspringenxxxxxxxxxx", 20, 12, 12, false},  // never below its least size, even cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* text = Make<Text>("Label", {0, 0}, {80, 40});
    text->SetFontSize(c.size);
    text->SetText(c.text);
    EXPECT_EQ(text->GenerateLayout().fontSize, c.size) << "a text that does not shrink keeps its size";
    text->SetBestFit(true);
    text->SetMinFontSize(c.minSize);
    const TextLayout layout = text->GenerateLayout();
    EXPECT_EQ(layout.fontSize, c.expected);
    // The text's settings still carry its own size, so the chosen size is put into a copy before
    // asking Fits. For the last case two lines of 12 do fit the height; it is the cut word that
    // makes the answer false.
    const bool whole = TextGenerator::Fits(c.text, [&] {
      TextSettings s = text->settings();
      s.fontSize = layout.fontSize;
      return s;
    }(), text->rectTransform()->rect(), layout);
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(text->fontSize(), c.size) << "the text's own size stays";
  }
}

TEST_F(GeometryTest, RichTextColourTags) {
  const Color base = Color::black();
  auto spans = TextGenerator::ParseRichText("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", base, true);
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(spans[1].text, "b");
  EXPECT_EQ(spans[1].color, Color::red());
  EXPECT_EQ(spans[2].color, Color(0, 1, 0, 128.0f / 255.0f));
  // Tags nest: closing the inner colour returns to the enclosing red, and only the outer close
  // brings back the base colour.
  EXPECT_EQ(spans[3].color, Color::red());
  EXPECT_EQ(spans[4].color, base);
  // Not tags: shown as written.
  EXPECT_EQ(TextGenerator::StripTags("x</color><b>y<color=#F00>z<color=red>"), "x</color><b>y<color=#F00>z<color=red>");
  EXPECT_EQ(TextGenerator::StripTags("<color=\"#112233\">Ann</color>"), "Ann");
  // With rich text off the tags are ordinary characters, and the whole string is one span.
  spans = TextGenerator::ParseRichText("<color=#FF0000>x</color>", base, false);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "<color=#FF0000>x</color>");
  // Tags take no room in the layout.
  TextSettings s;
  s.fontSize = 20;
  // Only a, b and c count, at 10 each.
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("<color=#FF0000>ab</color>c", s), 30.0f);
}

TEST_F(GeometryTest, RightToLeftParagraphsPlaceRunsFromTheRight) {
  TextSettings s;
  s.fontSize = 20;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // four letters
  TextLayout layout =
      TextGenerator::Layout(hebrew + " <color=#FF0000>ab</color>\n1 ok", s, Rect(0, 0, 200, 100));
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_TRUE(layout.lines[0].rightToLeft);
  EXPECT_FALSE(layout.lines[1].rightToLeft);  // a digit is not a strong letter; "ok" decides
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[0].text, "ab");  // the later run sits on the left
  // Runs are stored from left to right. "ab" takes 0 to 20, and the Hebrew run starts where it
  // ends.
  EXPECT_FLOAT_EQ(layout.lines[0].runs[1].rect.x, 20.0f);
  s.direction = TextDirection::LeftToRight;
  // A direction set explicitly wins over the one the letters would give, even for text that is all
  // Hebrew.
  EXPECT_FALSE(TextGenerator::Layout(hebrew, s, Rect(0, 0, 200, 100)).lines[0].rightToLeft);
}

TEST_F(GeometryTest, LayoutGroupsPlaceChildren) {
  auto* column = Make<VerticalLayoutGroup>("Column", {0, 0}, {200, 400});
  column->padding = {10, 10, 20, 0};
  column->spacing = 5;
  // Otherwise the column's spare height would be shared out and the items would not stay 40 tall.
  column->childForceExpandHeight = false;
  std::vector<RectTransform*> items;
  for (const char* n : {"A", "B", "C"}) {
    auto* e = Make<LayoutElement>(n, {0, 0}, {50, 50}, column->transform());
    e->preferredHeight = 40;
    items.push_back(Rt(e));
  }
  items[1]->gameObject()->SetActive(false);  // inactive children take no room
  column->SetLayout();
  Vector3 c[4];
  items[0]->GetWorldCorners(c);
  EXPECT_EQ(c[1], Vector3(500 - 100 + 10, 500 + 200 - 20, 0));  // top left inside the padding
  EXPECT_EQ(c[3], Vector3(500 + 100 - 10, 500 + 200 - 60, 0));
  items[2]->GetWorldCorners(c);
  // C follows A directly: 20 of padding, A's 40 and one spacing of 5. The inactive B adds neither
  // height nor a second spacing.
  EXPECT_FLOAT_EQ(c[1].y, 500 + 200 - 20 - 40 - 5);
  // The height is 20 + 40 + 5 + 40 = 105, from the content and not from the column's own 400.
  EXPECT_EQ(column->preferredSize(), Vector2(200, 105));  // children were given 180

  auto* grid = Make<GridLayoutGroup>("Grid", {0, 0}, {230, 400});
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  grid->childAlignment = TextAnchor::UpperCenter;
  std::vector<RectTransform*> cells;
  for (const char* n : {"G1", "G2", "G3"}) cells.push_back(Rt(Make<Graphic>(n, {0, 0}, {1, 1}, grid->transform())));
  grid->SetLayout();
  // Two columns need 100 + 10 + 100 = 210 of the 230 width; a third would need 320.
  EXPECT_EQ(grid->columnCount(), 2);
  cells[2]->GetWorldCorners(c);  // second row, first column; the 210-wide block is centred
  // The centred block starts at 500 - 210 / 2, and the second row lies one cell and one gap, 50 +
  // 10, below the top.
  EXPECT_EQ(c[1], Vector3(500 - 105, 500 + 200 - 60, 0));
  EXPECT_EQ(cells[2]->rect().size(), Vector2(100, 50));
}

TEST_F(GeometryTest, CanvasScalerMatchesWidthOrHeight) {
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({500, 2000});
  struct Case {
    float match, factor;
  };
  // The width ratio is 1000 / 500 = 2 and the height ratio 1000 / 2000 = 0.5. Halfway between them
  // is their geometric mean, 1; a plain average would give 1.25.
  for (const Case& c : {Case{0.0f, 2.0f}, Case{1.0f, 0.5f}, Case{0.5f, 1.0f}}) {
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.factor) << c.match;
  }
  scaler->SetMatchWidthOrHeight(0.0f);
  EXPECT_EQ(Rt(canvas)->sizeDelta(), Vector2(500, 500));
  Screen::SetSize(2000, 1000);  // picked up before the next raycast
  PointerEventData data(system);
  std::vector<RaycastResult> hits;
  // Run only for the layout update it brings; the hits are not looked at. Matching the width gives
  // 2000 / 500 = 4.
  system->RaycastAll(data, hits);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 4.0f);
}

}  // namespace
}  // namespace engine
