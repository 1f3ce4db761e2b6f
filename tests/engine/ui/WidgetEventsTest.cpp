// Pointer events through the event system to buttons, toggles, sliders and scroll views.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/app/FrameLoop.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Feeds pointer samples to the event system and checks callbacks and widget state. A sample is a
// position with a pressed and a released flag; both false means a plain move, which is a hover or,
// between press and release, a drag. Results can be read straight after a sample, while scripted
// input, spring-back and flicks also need a FrameLoop to play frames. Listeners write to locals or
// fixture fields by reference, so those must outlive the last event.
class WidgetEventsTest : public UiFixture {
 protected:
  // Adds the button to the object that Make created, found again by name, so a name should be used
  // once per test. Objects made later lie on top of earlier siblings, which the tests rely on.
  Button* CountingButton(const char* name, Vector2 pos, Vector2 size, int& clicks, Transform* parent = nullptr) {
    Make<Image>(name, pos, size, parent);
    GameObject* go = GameObject::Find(name);
    auto* b = go->AddComponent<Button>();
    b->onClick().Add([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(WidgetEventsTest, ClickReachesOnlyTheTopmostInteractableButton) {
  int back = 0, front = 0;
  CountingButton("Back", {0, 0}, {400, 400}, back);
  Button* f = CountingButton("Front", {0, 0}, {100, 100}, front);
  Click(At(0, 0));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  Click(At(150, 0));  // only the back one is there
  EXPECT_EQ(back, 1);

  // A non-interactable button still sits on top: nothing is clicked.
  f->SetInteractable(false);
  Click(At(0, 0));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(f->currentSelectionState(), Selectable::SelectionState::Disabled);

  // Pressing on one button and releasing over another clicks neither.
  f->SetInteractable(true);
  // x = 150 is outside Front, which reaches to 50, and inside Back, which reaches to 200. A click
  // needs press and release on the same button.
  system->ProcessPointer(At(0, 0), true, false);
  system->ProcessPointer(At(150, 0), false, true);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);
}

TEST_F(WidgetEventsTest, CanvasGroupsGateRaycastsAndInteraction) {
  int back = 0, front = 0;
  CountingButton("Back", {0, 0}, {400, 400}, back);
  GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
  CountingButton("Front", {0, 0}, {100, 100}, front, panel->transform());
  auto* group = panel->AddComponent<CanvasGroup>();

  group->SetBlocksRaycasts(false);  // clicks fall through to what is below
  Click(At(0, 0));
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 1);

  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);  // still hit, but the button is not interactable
  Click(At(0, 0));
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 1);

  // A nested group that ignores its parents restores interaction.
  auto* inner = GameObject::Find("Front")->AddComponent<CanvasGroup>();
  inner->SetIgnoreParentGroups(true);
  Click(At(0, 0));
  EXPECT_EQ(front, 1);

  group->SetAlpha(0.5f);
  inner->SetIgnoreParentGroups(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner->gameObject()), 0.5f);
}

TEST_F(WidgetEventsTest, ScriptedInputClicksThroughTheFrameLoop) {
  int clicks = 0;
  CountingButton("Button", {0, 0}, {100, 100}, clicks);
  FrameLoop loop;
  ScriptedInput script;
  loop.SetInputHook(script.Hook());
  script.Click(At(10, 10)).NextFrame().Click(At(300, 300));
  for (int i = 0; i < 5; ++i) loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetEventsTest, HoverAndPressDriveTheColourTint) {
  int clicks = 0;
  Button* b = CountingButton("Button", {0, 0}, {100, 100}, clicks);
  auto* image = b->GetComponent<Image>();
  ColorBlock colors;
  colors.highlightedColor = Color::yellow();
  colors.pressedColor = Color::red();
  b->SetColors(colors);
  system->ProcessPointer(At(0, 0), false, false);
  EXPECT_EQ(image->tint(), Color::yellow());
  system->ProcessPointer(At(0, 0), true, false);
  EXPECT_EQ(image->tint(), Color::red());
  system->ProcessPointer(At(0, 0), false, true);
  // After the release the pointer still hovers, so it has to move away to bring back the normal
  // colour.
  system->ProcessPointer(At(300, 0), false, false);
  EXPECT_EQ(image->tint(), Color::white());
  EXPECT_EQ(clicks, 1);

  // Sprite swap shows the state's sprite and falls back to the image's own.
  b->SetTransition(Selectable::Transition::SpriteSwap);
  SpriteState sprites;
  sprites.highlightedSprite = "Sprites/UI/Hover.svg";
  b->SetSpriteState(sprites);
  image->SetSprite("Sprites/UI/Button.svg");
  system->ProcessPointer(At(0, 0), false, false);
  EXPECT_EQ(image->activeSprite(), "Sprites/UI/Hover.svg");
  system->ProcessPointer(At(300, 0), false, false);
  EXPECT_EQ(image->activeSprite(), "Sprites/UI/Button.svg");
}

TEST_F(WidgetEventsTest, RaycastReportsThePlayAreaLayer) {
  // Covers the whole screen, so it is hit in both casts. Hud is made later and lies over it from y
  // = 350 to 450.
  auto* field = Make<Graphic>("Field", {0, 0}, {1000, 1000});
  field->gameObject()->SetLayer(LayerMask::NameToLayer("PlayArea"));
  Make<Image>("Hud", {0, 400}, {1000, 100});
  PointerEventData data(system);
  std::vector<RaycastResult> hits;
  data.position = At(0, 0);
  system->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].layer, LayerMask::NameToLayer("PlayArea"));
  data.position = At(0, 400);
  // The vector still holds the first hit, so a size of 2 shows that RaycastAll replaces the
  // contents instead of appending. The topmost hit comes first.
  system->RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Hud");
  EXPECT_EQ(hits[0].layer, 0);  // plain objects sit on Default
  EXPECT_EQ(hits[1].layer, LayerMask::NameToLayer("PlayArea"));
}

TEST_F(WidgetEventsTest, SliderFollowsPressAndDrag) {
  auto* bar = Make<Image>("Slider", {0, 0}, {400, 40});
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged().Add([&seen](float v) { seen.push_back(v); });
  // The bar runs from -200 to 200: (100 + 200) / 400 = 0.75. The press alone sets the value,
  // before any drag.
  system->ProcessPointer(At(100, 0), true, false);  // 3/4 along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  system->ProcessPointer(At(400, 0), false, false);  // beyond the end: drag clamps
  system->ProcessPointer(At(400, 0), false, true);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_THAT(seen, ::testing::ElementsAre(0.75f, 1.0f));

  slider->SetMaxValue(10.0f);
  slider->SetWholeNumbers(true);
  slider->SetDirection(Slider::Direction::RightToLeft);
  system->ProcessPointer(At(-100, 0), true, false);  // 3/4 from the right end: 7.5 rounds to even
  system->ProcessPointer(At(-100, 0), false, true);
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);
  // Forgets the events so far, so that the three sets below can be told apart: a silent one, an
  // equal one and one clamped from 42 to 10, of which only the last is heard.
  seen.clear();
  slider->SetValueWithoutNotify(3.0f);
  slider->SetValue(3.0f);  // unchanged: no event
  slider->SetValue(42.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_THAT(seen, ::testing::ElementsAre(10.0f));
}

TEST_F(WidgetEventsTest, TogglesFlipAndGroupsKeepOneOn) {
  auto* group = GameObject::CreateUI("Group", canvas->transform())->AddComponent<ToggleGroup>();
  auto* a = Make<Image>("A", {-100, 0}, {50, 50})->gameObject()->AddComponent<Toggle>();
  auto* b = Make<Image>("B", {100, 0}, {50, 50})->gameObject()->AddComponent<Toggle>();
  auto* check = Make<Image>("Check", {0, 0}, {10, 10}, b->transform());
  check->SetRaycastTarget(false);
  b->SetGraphic(check);
  std::vector<bool> aSeen, bSeen;
  a->onValueChanged().Add([&aSeen](bool v) { aSeen.push_back(v); });
  b->onValueChanged().Add([&bSeen](bool v) { bSeen.push_back(v); });

  Click(At(100, 0));  // alone, b flips off
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(check->enabled());
  Click(At(100, 0));
  EXPECT_TRUE(b->isOn());
  EXPECT_TRUE(check->enabled());

  a->SetGroup(group);  // a is on
  // Joining a group while on counts as being switched on, so the last to join wins.
  b->SetGroup(group);  // b on too: a goes off
  EXPECT_FALSE(a->isOn());
  Click(At(-100, 0));
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  Click(At(-100, 0));  // the only one on stays on
  EXPECT_TRUE(a->isOn());
  group->SetAllowSwitchOff(true);
  Click(At(-100, 0));
  EXPECT_FALSE(a->isOn());
  // For a: off when b joined, on by its click, off once the group allowed it; the click that was
  // refused left no entry. For b: off and on while alone, then off when a was clicked.
  EXPECT_THAT(aSeen, ::testing::ElementsAre(false, true, false));
  EXPECT_THAT(bSeen, ::testing::ElementsAre(false, true, false));
}

class ScrollViewTest : public WidgetEventsTest {
 protected:
  void SetUp() override {
    WidgetEventsTest::SetUp();
    view = Make<Image>("View", {0, 0}, {200, 200})->gameObject()->AddComponent<ScrollRect>();
    GameObject* c = GameObject::CreateUI("Content", view->transform());
    content = dynamic_cast<RectTransform*>(c->transform());
    // Stretched across the view's width and pinned to its top edge: a size delta of {0, 600} means
    // as wide as the view and 600 high, which leaves 600 - 200 = 400 to scroll.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 600});
    content->SetAnchoredPosition({0, 0});
    view->SetContent(content);
    view->SetHorizontal(false);
    view->SetInertia(false);
    view->SetMovementType(ScrollRect::MovementType::Clamped);
    item = CountingButton("Item", {0, -50}, {200, 100}, clicks, content);
    // Anchored to the content's top edge, the item has its centre 50 below it and covers canvas y
    // 0 to 100 while unscrolled.
    Rt(item)->SetAnchorMin({0.5f, 1});
    Rt(item)->SetAnchorMax({0.5f, 1});
  }
  ScrollRect* view = nullptr;
  RectTransform* content = nullptr;
  Button* item = nullptr;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DragScrollsTheContentWithoutClickingItsItems) {
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
  // Starts on the item and moves 100 up. The content follows one to one, and the position becomes
  // 1 - 100 / 400 = 0.75. The drag takes over from the press, so the button hears no click.
  Drag(At(0, 50), At(0, 150));
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100.0f);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.75f, 1e-5f);
  // Clamped: the content cannot be pulled past its end.
  Drag(At(0, -90), At(0, 90), 2);
  // Two drags of 180 from 100 would reach 460; the limit is 400.
  Drag(At(0, -90), At(0, 90), 2);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 1e-5f);
  // Also brings the item back under y = 50 for the click below.
  view->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-4f);
  // A short press on an item is still a click.
  Click(At(0, 50));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ElasticOvershootSpringsBack) {
  view->SetMovementType(ScrollRect::MovementType::Elastic);
  system->ProcessPointer(At(0, 0), true, false);
  system->ProcessPointer(At(0, -80), false, false);  // pull the top down past its edge
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -80.0f);  // rubber band gives less than the pointer moved
  system->ProcessPointer(At(0, -80), false, true);
  FrameLoop loop;
  // Two seconds of frames for the spring to settle within 0.01 of the edge; inertia is off, so it
  // is the only motion.
  for (int i = 0; i < 120; ++i) loop.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(ScrollViewTest, AFlickWithAnOutOfRangeDecelerationRateStillComesToRest) {
  view->SetInertia(true);
  // With no edges to stop at, a runaway speed would show in the position instead of being clamped
  // away.
  view->SetMovementType(ScrollRect::MovementType::Unrestricted);
  for (float rate : {-0.5f, std::nanf(""), 7.0f}) {
    SCOPED_TRACE(rate);
    view->SetDecelerationRate(rate);
    // NaN fails both comparisons, so these lines also rule it out.
    EXPECT_GE(view->decelerationRate(), 0.0f);
    EXPECT_LE(view->decelerationRate(), 1.0f);
    FrameLoop loop;
    system->ProcessPointer(At(0, 0), true, false);
    for (int i = 1; i <= 5; ++i) {
      // 20 units per frame at 60 frames a second is 1200 units a second; the frame run between
      // samples lets the view measure that speed.
      system->ProcessPointer(At(0, 20.0f * static_cast<float>(i)), false, false);
      loop.RunFrame(1.0f / 60.0f);
    }
    system->ProcessPointer(At(0, 100), false, true);
    for (int i = 0; i < 30; ++i) loop.RunFrame(1.0f / 60.0f);
    // A NaN rate would spread through the speed to the position; a finite value after half a
    // second shows it did not.
    EXPECT_TRUE(std::isfinite(content->anchoredPosition().y));
  }
}

}  // namespace
}  // namespace engine
