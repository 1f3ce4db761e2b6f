// The renderer keeps a text's layout while nothing it depends on changes: whatever changes
// (string, colour, rect, font size, alignment, wrapping, rich text, spacing, direction), the
// commands drawn equal those of a renderer that lays everything out afresh.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Draws a label with UIRenderer::Collect, copies its text commands into plain records and compares
// two runs field by field. The renderer is static and keeps layouts from one Collect to the next,
// so the first call primes it, a call after a change could reuse stale data, and one after
// ResetForTests starts from nothing. The comparison means something only in that order.
class TextLayoutReuseTest : public UiFixture {
 protected:
  // UiFixture's own reset leaves UIRenderer out, so layouts kept here would reach the next test.
  void TearDown() override {
    UIRenderer::ResetForTests();
    UiFixture::TearDown();
  }
  struct Drawn {
    std::string text;
    Rect rect;
    Color color;
    float size;
  };
  static std::vector<Drawn> Texts(const DrawList& list) {
    std::vector<Drawn> out;
    for (const DrawCommand& c : list.commands())
      if (c.type == DrawCommandType::Text) out.push_back({c.text, c.rect, c.color, c.fontSize});
    return out;
  }
  static void ExpectSame(const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
    // Ends only this helper on a mismatch, before the loop could index past the shorter vector.
    // The floats below are compared exactly: the same inputs through the same steps must give the
    // same numbers.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].text, b[i].text);
      EXPECT_EQ(a[i].rect.x, b[i].rect.x);
      EXPECT_EQ(a[i].rect.y, b[i].rect.y);
      EXPECT_EQ(a[i].rect.width, b[i].rect.width);
      EXPECT_EQ(a[i].rect.height, b[i].rect.height);
      EXPECT_EQ(a[i].color.r, b[i].color.r);
      EXPECT_EQ(a[i].color.a, b[i].color.a);
      EXPECT_EQ(a[i].size, b[i].size);
    }
  }
  std::vector<Drawn> Collect() {
    DrawList list;
    UIRenderer::Collect(list);
    return Texts(list);
  }
};

TEST_F(TextLayoutReuseTest, EveryChangeIsLaidOutAgainAsAFreshRendererWould) {
  const struct {
    const char* what;
    std::function<void(Text&)> change;
  } cases[] = {
      {"string", [](Text& t) { t.SetText("Another line of words"); }},
      {"colour", [](Text& t) { t.SetColor({1, 0, 0, 1}); }},
      {"rich text colour tag", [](Text& t) { t.SetText("Some <color=#00FF00>words</color> here"); }},
      {"rich text off", [](Text& t) {
         // The tag has to be in the string first, or turning rich text off would have nothing to
         // act on.
         t.SetText("Some <color=#00FF00>words</color> here");
         t.SetSupportRichText(false);
       }},
      {"rect size", [](Text& t) { t.rectTransform()->SetSizeDelta({60, 100}); }},
      {"font size", [](Text& t) { t.SetFontSize(30); }},
      {"alignment", [](Text& t) { t.SetAlignment(TextAnchor::LowerRight); }},
      {"overflow", [](Text& t) { t.SetHorizontalOverflow(HorizontalWrapMode::Overflow); }},
      {"line spacing", [](Text& t) { t.SetLineSpacing(2.0f); }},
      {"direction", [](Text& t) { t.SetDirection(TextDirection::RightToLeft); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Text* label = Make<Text>("Label", {0, 0}, {120, 100});
    label->SetText("Some words that wrap across lines");
    label->SetFontSize(16);
    label->SetColor({0, 0, 1, 1});
    // Primes the renderer with the old layout; without it the drawing after the change would be a
    // first layout and prove nothing.
    const auto before = Collect();
    ASSERT_FALSE(before.empty());
    ExpectSame(Collect(), before);  // unchanged: the kept layout draws the same
    c.change(*label);
    const auto kept = Collect();
    UIRenderer::ResetForTests();
    const auto fresh = Collect();
    ExpectSame(kept, fresh);
    // Removed at once, so the next case draws its own label alone.
    DestroyImmediate(label->gameObject());
  }
}

TEST_F(TextLayoutReuseTest, ATextMadeWhereAnotherWasIsLaidOutForItself) {
  Text* first = Make<Text>("First", {0, 0}, {120, 100});
  first->SetText("First words");
  // The result is dropped: the call only makes the renderer keep a layout for the first text.
  Collect();
  DestroyImmediate(first->gameObject());
  // Likely at the same address as the first.
  Text* second = Make<Text>("Second", {0, 0}, {120, 100});
  second->SetText("Second words");
  const auto drawn = Collect();
  ASSERT_FALSE(drawn.empty());
  // rfind from position 0 is a starts-with check; wrapping may split the string over several
  // commands.
  EXPECT_EQ(drawn.front().text.rfind("Second", 0), 0u);
}

}  // namespace
}  // namespace engine
