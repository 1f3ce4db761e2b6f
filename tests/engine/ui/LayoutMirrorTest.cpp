// Mirroring canvas layouts for right-to-left languages: where things land, what is left to its
// owner, and that mirroring back restores every value it changed.
#include "engine/ui/LayoutMirror.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class LayoutMirrorTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    LayoutMirror::ResetForTests();
  }
  void TearDown() override {
    LayoutMirror::ResetForTests();
    UiFixture::TearDown();
  }
  // World x range of a rect.
  static std::pair<float, float> Span(const Component* c) {
    Vector3 k[4];
    dynamic_cast<const RectTransform*>(c->transform())->GetWorldCorners(k);
    return {k[0].x, k[2].x};
  }
  // The world x of `x` seen in a mirror down the canvas' middle.
  float Mirror(float x) const {
    const auto [l, r] = Span(canvas);
    return l + r - x;
  }
  struct Placement {
    Vector2 aMin, aMax, pivot, pos, size;
    bool operator==(const Placement&) const = default;
  };
  static Placement Of(const Component* c) {
    const auto* rt = dynamic_cast<const RectTransform*>(c->transform());
    return {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition(), rt->sizeDelta()};
  }
};

TEST_F(LayoutMirrorTest, NestedRectsLandOnTheOtherSideAtTheirOwnSize) {
  // A side panel stretched over the left third, a button hugging its left edge, an icon inside
  // the button to its right, and a label aligned left.
  auto* panel = Make<Image>("Panel", {0, 0}, {0, 0});
  Rt(panel)->SetAnchorMin({0.0f, 0.0f});
  Rt(panel)->SetAnchorMax({0.3f, 1.0f});
  Rt(panel)->SetSizeDelta({-20, 0});
  Rt(panel)->SetAnchoredPosition({-10, 0});
  auto* button = Make<Image>("Button", {30, 0}, {120, 60}, panel->transform());
  Rt(button)->SetAnchorMin({0.0f, 0.5f});
  Rt(button)->SetAnchorMax({0.0f, 0.5f});
  Rt(button)->SetPivot({0.0f, 0.5f});
  auto* icon = Make<Image>("Icon", {35, 0}, {20, 20}, button->transform());
  auto* label = Make<Text>("Label", {0, 100}, {200, 40}, panel->transform());
  label->SetAlignment(TextAnchor::MiddleLeft);
  const std::map<const Component*, std::pair<float, float>> before = {
      {panel, Span(panel)}, {button, Span(button)}, {icon, Span(icon)}, {label, Span(label)}};

  LayoutMirror::Apply(canvas->transform(), true);
  for (const auto& [c, span] : before) {
    SCOPED_TRACE(c->gameObject()->name());
    const auto [l, r] = Span(c);
    EXPECT_NEAR(l, Mirror(span.second), 1e-3f);
    EXPECT_NEAR(r, Mirror(span.first), 1e-3f);
  }
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleRight);
  EXPECT_TRUE(LayoutMirror::IsMirrored(icon->transform()));
}

TEST_F(LayoutMirrorTest, EnglishToArabicAndBackEndsWhereItStartedAndRepeatsChangeNothing) {
  auto* a = Make<Image>("A", {-200, 40}, {100, 50});
  Rt(a)->SetAnchorMin({0.1f, 0.2f});
  Rt(a)->SetAnchorMax({0.4f, 0.2f});
  Rt(a)->SetPivot({0.25f, 0.5f});
  auto* b = Make<Text>("B", {12, -7}, {80, 30}, a->transform());
  b->SetAlignment(TextAnchor::UpperLeft);
  const Placement pa = Of(a), pb = Of(b);
  const auto spanB = Span(b);

  LayoutMirror::Apply(canvas->transform(), true);
  LayoutMirror::Apply(canvas->transform(), true);  // the same direction again: no second flip
  EXPECT_NEAR(Span(b).first, Mirror(spanB.second), 1e-3f);
  LayoutMirror::ApplyToAllCanvases(false);
  LayoutMirror::ApplyToAllCanvases(false);
  EXPECT_EQ(Of(a), pa);
  EXPECT_EQ(Of(b), pb);
  EXPECT_EQ(b->alignment(), TextAnchor::UpperLeft);
  EXPECT_EQ(LayoutMirror::mirroredCount(), 0u);
}

TEST_F(LayoutMirrorTest, RectsAddedOrMovedWhileMirroredKeepTheirOwnState) {
  auto* row = Make<Image>("Row", {-300, 0}, {100, 100});
  LayoutMirror::Apply(canvas->transform(), true);
  // A popup built in code after the switch: the next pass mirrors it once.
  auto* late = Make<Image>("Late", {-250, 0}, {50, 50});
  const auto lateSpan = Span(late);
  LayoutMirror::ApplyToAllCanvases(true);
  EXPECT_NEAR(Span(late).first, Mirror(lateSpan.second), 1e-3f);
  // A mirrored row moved under another root still comes back when that root is turned back.
  auto* other = GameObject::CreateUI("OtherCanvas")->AddComponent<Canvas>();
  row->transform()->SetParent(other->transform(), false);
  LayoutMirror::Apply(other->transform(), false);
  EXPECT_EQ(Rt(row)->anchoredPosition().x, -300.0f);
  EXPECT_FALSE(LayoutMirror::IsMirrored(row->transform()));
  EXPECT_TRUE(LayoutMirror::IsMirrored(late->transform()));
}

TEST_F(LayoutMirrorTest, SlidersAndLayoutGroupsTurnTheirOwnWayAndKeepWhatTheyPlace) {
  auto* slider = Make<Slider>("Slider", {-100, 0}, {300, 30});
  auto* fill = Make<Image>("Fill", {0, 0}, {0, 0}, slider->transform());
  slider->SetFillRect(Rt(fill));
  auto* group = Make<HorizontalLayoutGroup>("Row", {0, -200}, {400, 60});
  group->childAlignment = TextAnchor::MiddleLeft;
  auto* cell = Make<Image>("Cell", {5, 0}, {50, 50}, group->transform());
  const Placement cellBefore = Of(cell);

  LayoutMirror::Apply(canvas->transform(), true);
  EXPECT_EQ(slider->direction(), Slider::Direction::RightToLeft);
  EXPECT_FALSE(LayoutMirror::IsMirrored(fill->transform())) << "the slider places its fill";
  EXPECT_EQ(Rt(fill)->anchorMax().x, 1.0f) << "an empty fill at the right-hand end";
  EXPECT_EQ(group->childAlignment, TextAnchor::MiddleRight);
  EXPECT_EQ(Of(cell), cellBefore) << "the group places its cells";
  LayoutMirror::Apply(canvas->transform(), false);
  EXPECT_EQ(slider->direction(), Slider::Direction::LeftToRight);
  EXPECT_EQ(Rt(fill)->anchorMin().x, 0.0f);
  EXPECT_EQ(group->childAlignment, TextAnchor::MiddleLeft);
}

TEST_F(LayoutMirrorTest, ADestroyedRectLeavesNothingBehindThatTouchesANewOne) {
  auto* gone = Make<Image>("Gone", {-100, 0}, {10, 10});
  LayoutMirror::Apply(canvas->transform(), true);
  DestroyImmediate(gone->gameObject());
  auto* fresh = Make<Image>("Fresh", {-100, 0}, {10, 10});
  LayoutMirror::Apply(canvas->transform(), false);
  EXPECT_EQ(Rt(fresh)->anchoredPosition().x, -100.0f) << "never mirrored, so never turned back";
}

}  // namespace
}  // namespace engine
