/*
 * Opens and closes the two popup classes over a layout built in code, pressing the buttons as a
 * player would. MakePopup creates the child objects under fixed names, the popup's Init binds to
 * that transform, and a click on a button then runs the action that Init or Show attached. The
 * tests watch whether the layout object is active and whether the Okay action ran.
 */
#include <gtest/gtest.h>

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/shell/views/BasicPopup.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

// The popup layout: Title, Description, Okay/Cancel (with Text), Close and CloseBg.
engine::GameObject* MakePopup(const char* name = "Popup") {
  auto* popup = engine::GameObject::CreateUI(name);
  // The names matter: ButtonOf and the popups reach these objects by them.
  auto add = [popup](const char* child) { return engine::GameObject::CreateUI(child, popup->transform()); };
  add("Title")->AddComponent<engine::Text>();
  add("Description")->AddComponent<engine::Text>();
  for (const char* b : {"Okay", "Cancel"}) {
    auto* go = add(b);
    go->AddComponent<RedererBallButton>();
    engine::GameObject::CreateUI("Text", go->transform())->AddComponent<engine::Text>();
  }
  for (const char* b : {"Close", "CloseBg"}) add(b)->AddComponent<RedererBallButton>();
  // Starts hidden, so a popup seen as active was opened by Show or Reveal.
  popup->SetActive(false);
  return popup;
}

RedererBallButton* ButtonOf(engine::GameObject* popup, const char* name) {
  // The name must be a child of the layout, as the result of Find is used unchecked.
  return popup->transform()->Find(name)->GetComponent<RedererBallButton>();
}

TEST_F(ViewsTest, BasicPopupShowsItsTextsAndTheOptionalCancel) {
  auto* go = MakePopup();
  BasicPopup popup;
  popup.Init(go->transform());
  popup.Show("Skip", "CancelGoal", "Okay", "Cancel", nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(popup.title->text(), "Skip");  // no localization loaded: the key
  EXPECT_EQ(popup.description->text(), "CancelGoal");
  EXPECT_EQ(popup.okayText->text(), "Okay");
  EXPECT_TRUE(popup.cancel->activeSelf());
  EXPECT_EQ(popup.cancelText->text(), "Cancel");
  // An empty cancel label hides the whole Cancel button, although the earlier Show had switched it
  // on.
  popup.Show("OutOfRederertonesTitle", "OutOfRederertonesDescription", "Okay", "", nullptr);
  EXPECT_FALSE(popup.cancel->activeSelf());
  EXPECT_TRUE(popup.okay->activeSelf());
  ButtonOf(go, "Okay")->Click(1);  // no action: just closes
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ViewsTest, BasicPopupCloseButtonsNeverRunTheOkayAction) {
  auto* go = MakePopup();
  BasicPopup popup;
  popup.Init(go->transform());
  int oks = 0;
  for (const char* name : {"Cancel", "Close", "CloseBg"}) {
    // Shown again on every pass, since the previous press closed it. Each press must close the
    // popup and leave the counter at 0.
    popup.Show("T", "D", "Okay", "Cancel", [&] { ++oks; });
    ButtonOf(go, name)->Click(1);
    EXPECT_FALSE(go->activeSelf()) << name;
  }
  EXPECT_EQ(oks, 0);
  popup.Show("T", "D", "Okay", "", [&] { ++oks; });
  ButtonOf(go, "Okay")->Click(1);
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ViewsTest, AnOkayActionMayEndThePopupsOwner) {
  auto* go = MakePopup();
  auto popup = std::make_unique<BasicPopup>();
  popup->Init(go->transform());
  // The action destroys the popup object in the middle of its own button's click. After running
  // it, the popup must find out that it is gone before touching its members.
  popup->Show("T", "D", "Okay", "", [&] { popup.reset(); });
  ButtonOf(go, "Okay")->Click(1);
  EXPECT_EQ(popup, nullptr);
  // Still open, which shows that the action runs before the popup closes itself and not after.
  EXPECT_TRUE(go->activeSelf());  // nobody left to close it
  // The layout and its buttons outlive the popup object, so their listeners can still be called
  // and must then do nothing.
  ButtonOf(go, "Close")->Click(1);  // the gone popup's actions do nothing
}

TEST_F(ViewsTest, InternetPopupOpensAndItsTwoButtonsClose) {
  auto* go = MakePopup("InternetConnectionPopup");
  InternetPopup popup;
  popup.Init(go->transform());
  for (const char* name : {"Close", "CloseBg"}) {
    // Reveal has to work again after a close, so the second button gets a newly opened popup.
    popup.Reveal();
    EXPECT_TRUE(go->activeSelf());
    ButtonOf(go, name)->Click(1);
    EXPECT_FALSE(go->activeSelf()) << name;
  }
}

}  // namespace
}  // namespace views_test
