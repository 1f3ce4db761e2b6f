/*
 * Checks the tree of nodes and views without loading scenes: views are created in code and given a
 * bare root object where one is needed. Test views append an entry to the shared Calls list on
 * each pass, and comparing that list shows which nodes ran and in what order. Other tests read the
 * reveal and interactable flags directly, or look at the active state of the root object. The
 * helpers for screen shape, tolerant comparison, addresses and click binding are covered too,
 * including what they do when a lookup fails.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/shell/views/UiViewUtil.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

TEST_F(ViewsTest, EveryPassRunsTheChildrenInTheOrderTheyWereAdded) {
  UiNode root;
  for (const char* name : {"A", "B", "C"}) root.AddChild<TestView>(name);
  struct Pass {
    const char* name;
    std::function<void()> run;
  };
  // The name doubles as the suffix that TestView records, so it must match letter for letter,
  // "ApplicatonQuit" included. For "Update" the expected list is A.Update, B.Update, C.Update.
  const Pass passes[] = {
      {"Update", [&] { root.Update(0.016f); }},
      {"SimulationUpdate", [&] { root.SimulationUpdate(0.02f); }},
      {"LateUpdate", [&] { root.LateUpdate(); }},
      {"ApplicatonQuit", [&] { root.ApplicatonQuit(); }},
      {"ApplicationFocus", [&] { root.ApplicationFocus(false); }},
  };
  for (const Pass& p : passes) {
    // The list outlives a pass, so without this the second pass would be compared with six entries
    // instead of three.
    Calls().clear();
    p.run();
    const std::string n = p.name;
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A." + n, "B." + n, "C." + n}));
  }
}

TEST_F(ViewsTest, FindChildIsExactAndLooksOnlyOneLevelDown) {
  UiNode root;
  // A lower-case "title" sits directly under the root and the exact "Title" one level deeper. A
  // null result therefore rules out both a search that ignores case and one that descends.
  root.AddChild<TestView>("title");
  auto* menu = root.AddChild<TestView>("Menu");
  menu->AddChild<TestView>("Title");
  EXPECT_EQ(root.FindChild("Title"), nullptr);
  EXPECT_EQ(root.FindChild("Menu"), menu);
  EXPECT_EQ(menu->FindChild("Title")->parent(), menu);
  EXPECT_EQ(menu->GetName(), "Menu");
}

TEST_F(ViewsTest, AChildWithATakenIdStaysValidButUnattached) {
  UiNode root;
  auto* first = root.AddChild<TestView>("A");
  // AddChild still returns a usable object when the id is taken, but the tree keeps the first: the
  // second has no parent, is not among the children and gets no passes from the root.
  auto* second = root.AddChild<TestView>("A");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(root.children().size(), 1u);
  EXPECT_EQ(root.FindChild("A"), first);
  EXPECT_EQ(second->parent(), nullptr);
  second->Update(0.0f);  // still a live object
  // The direct Update above has recorded an entry of its own. After clearing, a single entry shows
  // that the root reached one view and not both.
  Calls().clear();
  root.Update(0.0f);
  EXPECT_EQ(Calls(), std::vector<std::string>{"A.Update"});
}

TEST_F(ViewsTest, RevealAndHideWithoutARootOnlyMoveTheFlag) {
  TestView view;
  int revealed = 0, hidden = 0;
  // With no root, Reveal completes at once and sets the flag but drops its callback, while Hide
  // runs its callback regardless. That is why the counters end at 0 and 1.
  auto reveal = view.Reveal([&] { ++revealed; });
  EXPECT_TRUE(reveal.IsCompleted());
  EXPECT_TRUE(view.IsRevealed());
  EXPECT_EQ(revealed, 0);  // the callback needs a root
  view.Hide([&] { ++hidden; });
  EXPECT_FALSE(view.IsRevealed());
  EXPECT_EQ(hidden, 1);

  engine::GameObject* root = view.MakeRoot();
  // MakeRoot leaves the object active, so it is switched off here to give Reveal something to
  // change.
  root->SetActive(false);
  auto shown = view.Reveal([&] { ++revealed; });
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(revealed, 1);
  view.Hide(nullptr);
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(ViewsTest, SetInteractableCollectsTheButtonsOnlyTheFirstTime) {
  TestView view;
  engine::GameObject* root = view.MakeRoot();
  auto* early = engine::GameObject::CreateUI("Early", root->transform())->AddComponent<RedererBallButton>();
  auto* hidden = engine::GameObject::CreateUI("Hidden", root->transform());
  auto* hiddenButton = hidden->AddComponent<RedererBallButton>();
  hidden->SetActive(false);
  // The first call gathers the buttons that are active at that moment, here just "Early", and
  // later calls reuse that list.
  view.SetInteractable(false);
  EXPECT_FALSE(view.IsInteractable());
  EXPECT_FALSE(early->interactable());
  EXPECT_TRUE(hiddenButton->interactable());  // inactive when collected

  auto* late = engine::GameObject::CreateUI("Late", root->transform())->AddComponent<RedererBallButton>();
  // Switched off by hand so that a rebuilt list would show: the second SetInteractable(true) would
  // then turn this button on. It stays off, and the list still holds one button.
  late->SetInteractable(false);
  hidden->SetActive(true);
  view.SetInteractable(true);
  EXPECT_TRUE(early->interactable());
  EXPECT_FALSE(late->interactable());
  EXPECT_TRUE(hiddenButton->interactable());
  EXPECT_EQ(view.buttonList.size(), 1u);
  engine::DestroyImmediate(early->gameObject());
  view.SetInteractable(false);  // a destroyed button is passed over
}

TEST_F(ViewsTest, ScreenShapeIsCachedOnceKnown) {
  struct Case {
    int w, h;
    UiUtil::ScreenRatio ratio;
  };
  // The border between Wide and Tall falls between 1930/1080, about 1.787, and 1940/1080, about
  // 1.796. A width of 0 gives Invalid.
  const Case cases[] = {{1080, 1920, UiUtil::ScreenRatio::Wide},
                        {1080, 1930, UiUtil::ScreenRatio::Wide},
                        {1080, 1940, UiUtil::ScreenRatio::Tall},
                        {0, 1920, UiUtil::ScreenRatio::Invalid}};
  for (const Case& c : cases) {
    // A known shape is cached, so without the reset the later cases would get the answer of the
    // first.
    UiUtil::ResetForTests();
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(UiUtil::GetRatio(), c.ratio) << c.w << "x" << c.h;
  }
  // Invalid is not kept: the next call asks the screen again; a known shape is kept.
  engine::Screen::SetSize(1080, 1940);
  EXPECT_EQ(UiUtil::GetRatio(), UiUtil::ScreenRatio::Tall);
  engine::Screen::SetSize(1080, 1920);
  EXPECT_EQ(UiUtil::GetRatio(), UiUtil::ScreenRatio::Tall);
  // The absolute ratio is height over width of the current screen and ignores the cached shape: it
  // gives 1920/1080 although GetRatio still answers Tall from 1940.
  EXPECT_FLOAT_EQ(UiUtil::GetRatioAbsolute(), 1920.0f / 1080.0f);
}

TEST_F(ViewsTest, ComparisonsAreStrictAgainstTheTolerance) {
  EXPECT_FALSE(UiUtil::IsEqualOrLower(1.0f, 1.0f, 0.0f));
  EXPECT_TRUE(UiUtil::IsEqualOrLower(1.0f, 1.0f, 0.001f));
  EXPECT_TRUE(UiUtil::IsEqualOrGreater(1.0005f, 1.0f, 0.001f));
  EXPECT_FALSE(UiUtil::IsGreater(1.0005f, 1.0f, 0.001f));
  EXPECT_TRUE(UiUtil::IsLower(1.0f, 1.1f, 0.05f));
}

TEST_F(ViewsTest, HidingAndInteractabilityFailOnANodeThatIsNotAView) {
  UiNode root;
  auto* view = root.AddChild<TestView>("Screen");
  root.AddChild<UiNode>("Plain");
  auto* nested = view->AddChild<TestView>("Nested");
  // Revealed first so that hiding has a visible effect. "Nested" is reached before "Plain", where
  // the walk throws, and what was hidden by then is not rolled back.
  auto shown = nested->Reveal(nullptr);
  try {
    UiViewUtil::HideAllChildren(&root);
    // Records a failure if no exception came; otherwise the test would pass straight over the
    // missing error.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Plain\""), std::string::npos) << e.what();
  }
  EXPECT_FALSE(nested->IsRevealed());  // what came before was hidden, depth first
  EXPECT_THROW(UiViewUtil::SetInteractability({view, root.FindChild("Plain")}, true), std::runtime_error);
  EXPECT_TRUE(view->IsInteractable());
}

TEST_F(ViewsTest, PlainGotoAddressRevealsAlongThePathWithoutHistory) {
  UiNode root;
  auto* a = root.AddChild<TestView>("A");
  auto* inner = a->AddChild<TestView>("Inner");
  auto* b = root.AddChild<TestView>("B");
  auto shown = b->Reveal(nullptr);
  // The walk reveals A and then Inner, and ends quietly at "Missing", which matches no child. B
  // was revealed beforehand to show that a sibling off the path gets hidden.
  UiViewUtil::GotoAddress("A/Inner/Missing", &root);
  EXPECT_TRUE(a->IsRevealed());
  EXPECT_TRUE(inner->IsRevealed());
  EXPECT_FALSE(b->IsRevealed());
}

TEST_F(ViewsTest, AttachClickFindsTheButtonByNameIgnoringCase) {
  auto* container = engine::GameObject::CreateUI("Panel");
  auto* button = engine::GameObject::CreateUI("PlayButton", container->transform())->AddComponent<RedererBallButton>();
  engine::GameObject::CreateUI("Label", container->transform());
  int clicks = 0;
  // The lookup has three outcomes here: a button found despite the different case is returned,
  // "Label" exists but carries no button, and "Nothing" does not exist. The last two both give
  // null.
  EXPECT_EQ(UiUtil::AttachClick(container->transform(), "playbutton", [&] { ++clicks; }), button);
  button->onClick().Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(UiUtil::AttachClick(container->transform(), "Label", [&] { ++clicks; }), nullptr);
  EXPECT_EQ(UiUtil::AttachClick(container->transform(), "Nothing", [&] { ++clicks; }), nullptr);
  EXPECT_EQ(log.entries().size(), 2u);  // each lookup failure is logged
}

}  // namespace
}  // namespace views_test
