// What a small canvas puts into the frame's draw list: order, colours and clipping.
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Builds small canvases, gathers their draw commands and checks them in two steps: first the whole
// sequence of command types, then geometry and colours by index. The sequence check is an ASSERT,
// so the indexing after it stays in range. One test calls UIRenderer::Collect itself; the other
// goes through Install and DrawListBuilder::Build. Both renderer and builder hold static state,
// which TearDown drops before the scene is reset.
class UIRendererTest : public UiFixture {
 protected:
  void TearDown() override {
    // A canvas emitter left in the builder would carry over into later tests, so it is taken out
    // even if this test never installed one.
    DrawListBuilder::SetCanvasEmitter(nullptr);
    UIRenderer::ResetForTests();
    UiFixture::TearDown();
  }
  static std::vector<DrawCommandType> Types(const DrawList& list) {
    std::vector<DrawCommandType> out;
    for (const DrawCommand& c : list.commands()) out.push_back(c.type);
    return out;
  }
  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
  }
};

using T = DrawCommandType;

TEST_F(UIRendererTest, HierarchyOrderWithGroupAlphaAndMaskClipping) {
  Image* panel = Make<Image>("Panel", {0, 0}, {200, 100});
  panel->SetColor({1, 0, 0, 1});
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Text* label = Make<Text>("Label", {0, 0}, {200, 100}, panel->transform());
  label->SetText("Hi");
  label->SetFontSize(20);
  label->SetColor({0, 0, 1, 1});

  Image* view = Make<Image>("View", {0, -300}, {100, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  // Three times as wide as its view, so it sticks out by 100 on both sides and needs the clip.
  Image* inside = Make<Image>("Inside", {0, 0}, {300, 50}, view->transform());
  inside->SetColor({0, 1, 0, 1});

  // Left out: an inactive object, a disabled graphic and a fully transparent one.
  Make<Image>("Hidden", {0, 0}, {10, 10})->gameObject()->SetActive(false);
  Make<Image>("Disabled", {0, 0}, {10, 10})->SetEnabled(false);
  Make<Image>("Clear", {0, 0}, {10, 10})->SetColor({1, 1, 1, 0});

  DrawList list;
  UIRenderer::Collect(list);
  // The mask's own image is cut too, like everything under it.
  ASSERT_EQ(Types(list), (std::vector<T>{T::Mesh, T::Text, T::PushClip, T::Mesh, T::Mesh, T::PopClip}));
  const auto& cmds = list.commands();

  // The panel sits in the middle of the 1000×1000 screen at half alpha.
  ASSERT_EQ(cmds[0].vertices.size(), 4u);
  for (const DrawVertex& v : cmds[0].vertices) ExpectColor(v.color, {1, 0, 0, 0.5f});
  // Lower left corner: 500 - 200 / 2 = 400 and 500 - 100 / 2 = 450.
  EXPECT_FLOAT_EQ(cmds[0].vertices[0].position.x, 400.0f);
  EXPECT_FLOAT_EQ(cmds[0].vertices[0].position.y, 450.0f);
  EXPECT_EQ(cmds[0].texture, nullptr);

  EXPECT_EQ(cmds[1].text, "Hi");
  EXPECT_FLOAT_EQ(cmds[1].fontSize, 20.0f);
  EXPECT_EQ(cmds[1].font, Text::kDefaultFont);
  ExpectColor(cmds[1].color, {0, 0, 1, 0.5f});
  EXPECT_FLOAT_EQ(cmds[1].rect.x, 400.0f);  // upper left of the label
  EXPECT_FLOAT_EQ(cmds[1].rect.yMax(), 550.0f);

  // The clip is the view's rect on screen: centred at (500, 200), 100 wide and high.
  EXPECT_FLOAT_EQ(cmds[2].rect.x, 450.0f);
  EXPECT_FLOAT_EQ(cmds[2].rect.y, 150.0f);
  EXPECT_FLOAT_EQ(cmds[2].rect.width, 100.0f);
  EXPECT_FLOAT_EQ(cmds[2].rect.height, 100.0f);
  // Index 3 is the mask's own image and 4 the one inside it, which is outside the panel's group,
  // so its alpha stays 1.
  ExpectColor(cmds[4].vertices[0].color, {0, 1, 0, 1});
}

TEST_F(UIRendererTest, OverlayCanvasesDrawBySortingOrderAndScrollViewportsClip) {
  // Made first but drawn last, which shows that sorting order outranks creation order.
  Make<Image>("Back", {0, 0}, {10, 10})->SetColor({1, 0, 0, 1});
  auto* front = GameObject::CreateUI("Front")->AddComponent<Canvas>();
  front->SetSortingOrder(-1);  // below the fixture's canvas
  auto* rt = dynamic_cast<RectTransform*>(front->transform());
  GameObject* scrollGo = GameObject::CreateUI("Scroll", rt);
  // No mask is added and this object has no image, so the clip pair comes from the ScrollRect and
  // encloses just the content's mesh.
  auto* scroll = scrollGo->AddComponent<ScrollRect>();
  GameObject* content = GameObject::CreateUI("Content", scrollGo->transform());
  content->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  scroll->SetContent(dynamic_cast<RectTransform*>(content->transform()));

  DrawList list;
  UIRenderer::Install();
  DrawListBuilder::Build(list);
  ASSERT_EQ(Types(list), (std::vector<T>{T::PushClip, T::Mesh, T::PopClip, T::Mesh}));
  ExpectColor(list.commands()[1].vertices[0].color, {0, 0, 1, 1});
  ExpectColor(list.commands()[3].vertices[0].color, {1, 0, 0, 1});
}

}  // namespace
}  // namespace engine
