/*
 * Checks the shell's button from creation to destruction, and the hover component that presses it
 * without a click. Buttons are built in code by MakeButton, with or without the child objects
 * their looks are bound to, and pointer events are delivered by calling the handlers directly.
 * Groups are held statically by name, so focusing one member changes the others. The hover tests
 * step a frame loop of their own in quarter seconds, so that the trigger time falls exactly on a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/app/FrameLoop.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "src/shell/views/HoverClick.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

using Quorbit::ScopedSoundRecorder;

// A button with the look children its style needs ("ButtonActive", "ButtonInactive",
// "Highlighted", "ButtonLocked"), or none.
RedererBallButton* MakeButton(const std::string& name, ButtonTransitionStyle style, bool looks = true) {
  auto* go = engine::GameObject::CreateUI(name);
  // The children must exist before the component is added, because the button binds its looks at
  // creation.
  if (looks)
    for (const char* child : {"ButtonActive", "ButtonInactive", "Highlighted", "ButtonLocked"})
      engine::GameObject::CreateUI(child, go->transform());
  auto* button = go->AddComponent<RedererBallButton>();
  // Setting a style whose child is missing writes to the log. A button without looks therefore
  // gets the plain field below and leaves the log empty for the test.
  if (looks) button->SetButtonTransitionStyle(style);
  button->style = style;
  return button;
}

// False for an empty reference too, so a look that was never bound counts as hidden. It reads the
// object's own flag, not that of its parents.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

TEST_F(ViewsTest, PointerEventsAndClicksOnlyWhileInteractable) {
  auto* button = MakeButton("B", ButtonTransitionStyle::Swap);
  std::vector<std::string> seen;
  button->onPointerEnter.Add([&] { seen.push_back("enter"); });
  button->onPointerDown.Add([&] { seen.push_back("down"); });
  button->onPointerUp.Add([&] { seen.push_back("up"); });
  button->onPointerExit.Add([&] { seen.push_back("exit"); });
  button->onClick().Add([&] { seen.push_back("click"); });
  engine::PointerEventData e;
  // The order a real press produces: enter, down, up, then click.
  auto press = [&] {
    button->OnPointerEnter(e);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  };
  button->SetInteractable(false);
  press();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(button->isPointerInside());  // the base selectable still followed the pointer
  // This exit comes while the button is still switched off and must not be recorded. The expected
  // list below therefore begins with "enter" and holds a single "exit".
  button->OnPointerExit(e);
  button->SetInteractable(true);
  press();
  button->OnPointerExit(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(ViewsTest, AClickPlaysTheClickSoundUnlessMuted) {
  ScopedSoundRecorder recorder;
  auto* button = MakeButton("B", ButtonTransitionStyle::Swap);
  int clicks = 0;
  button->onClick().Add([&] { ++clicks; });
  // Two different sound numbers lead to the same clip and the same settings, so the argument does
  // not pick the sound.
  for (std::uint32_t sound : {1u, 7u}) button->Click(sound);
  ASSERT_EQ(recorder.Calls().size(), 2u);
  for (const auto& call : recorder.Calls()) {
    EXPECT_EQ(call.id, Sound::Fx::Click01);
    EXPECT_EQ(call.position, engine::Vector3::zero());
    EXPECT_FLOAT_EQ(call.volume, 0.65f);
    EXPECT_FALSE(call.looping);
    EXPECT_EQ(call.delay, 0.0f);
    EXPECT_EQ(call.trackNumber, -1);
    EXPECT_EQ(call.limitTimer, 0);
  }
  // Muting drops the sound but not the click: the recorder stays at two calls while the listener
  // reaches three.
  button->SetMuteButton(true);
  button->Click(1);
  EXPECT_EQ(recorder.Calls().size(), 2u);
  EXPECT_EQ(clicks, 3);
}

// A bare object has no graphic, and without one the UI raycast has nothing to hit. The component
// therefore adds one itself.
TEST_F(ViewsTest, CreationSwitchesNavigationOffAndAddsARaycastTarget) {
  auto* go = engine::GameObject::CreateUI("Bare");
  auto* button = go->AddComponent<RedererBallButton>();
  EXPECT_EQ(button->navigation(), engine::Selectable::NavigationMode::None);
  EXPECT_NE(go->GetComponent<engine::Graphic>(), nullptr);
  EXPECT_FALSE(button->active);
  EXPECT_TRUE(log.entries().empty());  // missing looks are not reported at creation
}

TEST_F(ViewsTest, FocusInAGroupShowsOneFocusedButton) {
  auto* a = MakeButton("A", ButtonTransitionStyle::Swap);
  auto* b = MakeButton("B", ButtonTransitionStyle::Swap);
  auto* h = MakeButton("H", ButtonTransitionStyle::Highlight);
  auto* lock = MakeButton("L", ButtonTransitionStyle::Lock);
  for (auto* x : {a, b, h, lock}) x->AddToGroup("tabs");
  // H is focused first so that focusing B has something to undo: B shows its active look, H loses
  // its highlight and A shows its inactive look.
  h->Focus();
  EXPECT_TRUE(Shown(h->highlighted));
  b->Focus();
  EXPECT_TRUE(b->IsFocused());
  EXPECT_TRUE(Shown(b->active));
  EXPECT_FALSE(Shown(b->inactive));
  for (auto* other : {a, h}) EXPECT_FALSE(other->IsFocused()) << other->gameObject()->name();
  EXPECT_TRUE(Shown(a->inactive));
  EXPECT_FALSE(Shown(a->active));
  EXPECT_FALSE(Shown(h->highlighted));

  // A Lock button unfocuses the others and changes nothing of its own.
  const bool lockShown = Shown(lock->locked);
  lock->Focus();
  EXPECT_FALSE(b->IsFocused());
  EXPECT_TRUE(Shown(b->inactive));
  EXPECT_FALSE(lock->IsFocused());
  EXPECT_EQ(Shown(lock->locked), lockShown);

  // Destroyed members are skipped; cleared or unknown groups do nothing.
  a->Focus();
  // B is destroyed while still listed in the group, so the next Focus has to step over a dead
  // member and still reach A.
  engine::DestroyImmediate(b->gameObject());
  h->Focus();
  EXPECT_FALSE(a->IsFocused());
  // With the group gone, focusing A no longer reaches H, so both end up focused. The last call
  // checks that an unknown name is harmless.
  RedererBallButton::ClearGroup("tabs");
  EXPECT_EQ(RedererBallButton::buttonGroups().count("tabs"), 0u);
  a->Focus();
  EXPECT_TRUE(a->IsFocused());
  EXPECT_TRUE(h->IsFocused());
  RedererBallButton::HideButtonGroup("unknown");
}

TEST_F(ViewsTest, EnabledLookAndLockBadge) {
  // No looks are bound here, so SetEnabled has to cope with empty references and still switch the
  // interaction off.
  auto* bare = MakeButton("Bare", ButtonTransitionStyle::Swap, false);
  bare->SetEnabled(false);
  EXPECT_FALSE(bare->interactable());
  EXPECT_FALSE(bare->IsEnabled());

  auto* button = MakeButton("B", ButtonTransitionStyle::Lock);  // looks bound at creation
  // Enabling swaps the active and inactive looks even for the Lock style. The lock badge is
  // controlled separately by SetLocked.
  button->SetEnabled(false);
  EXPECT_FALSE(Shown(button->active));
  EXPECT_TRUE(Shown(button->inactive));
  EXPECT_FALSE(button->IsEnabled());
  button->SetEnabled(true);
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_TRUE(button->interactable());
  button->SetLocked(false);
  EXPECT_FALSE(Shown(button->locked));
  button->SetLocked(true);
  EXPECT_TRUE(Shown(button->locked));
}

TEST_F(ViewsTest, AMissingStyleChildIsLogged) {
  auto* button = MakeButton("Bare", ButtonTransitionStyle::Swap, false);
  // The new style is kept although its child is missing; the problem shows up as one log entry and
  // an empty reference.
  button->SetButtonTransitionStyle(ButtonTransitionStyle::Highlight);
  EXPECT_EQ(button->style, ButtonTransitionStyle::Highlight);
  EXPECT_FALSE(button->highlighted);
  EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(ViewsTest, DestroyedButtonsDropTheirListeners) {
  auto* button = MakeButton("B", ButtonTransitionStyle::Swap);
  engine::Ref<RedererBallButton> ref(button);
  button->onClick().Add([] {});
  button->onPointerEnter.Add([] {});
  // A reference into the component itself. It is valid until Pump() destroys the button and must
  // not be used after that.
  auto& enter = button->onPointerEnter;
  engine::Destroy(button->gameObject());
  EXPECT_EQ(enter.Count(), 1u);  // destroyed at the end of the frame
  Pump();
  EXPECT_FALSE(ref);
}

// Hover presses, driven frame by frame (0.25 s each).
class HoverTest : public ViewsTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, since the button is created in the environment it
    // prepares.
    ViewsTest::SetUp();
    button = MakeButton("B", ButtonTransitionStyle::Swap);
    hover = button->gameObject()->AddComponent<HoverClick>();
    // Half a second is two frames of 0.25 s, so the press is due on the second frame after
    // entering.
    hover->hoverTriggerTime = 0.5f;
    button->onClick().Add([this] { ++presses; });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(0.25f);
  }
  engine::FrameLoop loop;
  RedererBallButton* button = nullptr;
  HoverClick* hover = nullptr;
  int presses = 0;
  engine::PointerEventData e;
};

TEST_F(HoverTest, RestingForTheTriggerTimePressesOnce) {
  // Progress reads 1 while nothing is being timed. Entering sets it to 0, and one frame gives 0.25
  // / 0.5 = 0.5.
  EXPECT_EQ(hover->NormalizedProgress(), 1.0f);
  button->OnPointerEnter(e);
  EXPECT_EQ(hover->NormalizedProgress(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(hover->NormalizedProgress(), 0.5f);
  Frames(1);
  EXPECT_EQ(presses, 1);
  // Another full second of resting must not press again; the pointer has to leave and come back
  // first.
  Frames(4);
  EXPECT_EQ(presses, 1);
  button->OnPointerExit(e);
  button->OnPointerEnter(e);
  Frames(1);
  button->OnPointerExit(e);  // leaving early cancels
  Frames(4);
  EXPECT_EQ(presses, 1);
}

TEST_F(HoverTest, NoPressForAButtonThatIsNotClickableOrNotInteractableAtEnter) {
  struct Case {
    bool clickable, interactable;
  };
  // The button becomes usable again right after the pointer enters, and then rests for 1 s, twice
  // the trigger time. Still no press follows, so the decision is made on entering and not when the
  // time is up.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    button->SetIsClickable(c.clickable);
    button->SetInteractable(c.interactable);
    button->OnPointerEnter(e);
    button->SetIsClickable(true);
    button->SetInteractable(true);
    Frames(4);
    button->OnPointerExit(e);
    EXPECT_EQ(presses, 0) << c.clickable << c.interactable;
  }
}

}  // namespace
}  // namespace views_test
