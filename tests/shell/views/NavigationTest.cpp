/*
 * Drives the transition manager over a small tree of test views and checks three things it keeps
 * in step: the back history, the views on show and the authoritative view. In an address, slashes
 * separate the levels and a plus marks a view to reveal. Most tests navigate through Go(), which
 * expects the navigation to finish at once, then compare History() and Revealed(). The last test
 * holds one reveal open to run two navigations across each other.
 */
#include <gtest/gtest.h>

#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

// The root view with four screens and a manager over it.
class NavigationTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    // The root owns the views; the map holds plain pointers for lookup by name.
    for (const char* name : {"Title", "MainMenu", "Store", "GamePlay"}) views[name] = root.AddChild<TestView>(name);
    manager = std::make_shared<TransitionManager>("+MainMenu", &root);
  }
  // Addresses from oldest to newest, so the last one is the current entry.
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const auto& e : manager->backHistory) out.push_back(e.address);
    return out;
  }
  // Looks at the root's direct children only. Nested views have to be checked on their own, and
  // nodes that are not test views are skipped.
  std::vector<std::string> Revealed() const {
    std::vector<std::string> out;
    for (const auto& child : root.children())
      if (auto* v = dynamic_cast<TestView*>(child.get()); v && v->IsRevealed()) out.push_back(v->id);
    return out;
  }
  void Go(const std::string& address, bool record = true, std::shared_ptr<IUIViewMetadata> metadata = nullptr) {
    auto config = std::make_shared<BackConfig>();
    config->addToBackQueue = record;
    auto nav = manager->GotoAddress(address, config, std::move(metadata));
    // A failed ASSERT returns from this helper only, so the calling test carries on after it.
    ASSERT_TRUE(nav.IsCompletedSuccessfully()) << address;
  }

  UI root;
  std::map<std::string, TestView*> views;
  std::shared_ptr<TransitionManager> manager;
};

TEST_F(NavigationTest, AFreshManagerIsAtItsRootAndCannotGoBack) {
  EXPECT_EQ(manager->GetCurrentAddress(), "+MainMenu");
  // The only entry is the root address, so Back has nowhere to go. The history starts with that
  // entry although no view has been revealed yet.
  manager->Back();
  EXPECT_EQ(History(), std::vector<std::string>{"+MainMenu"});
  EXPECT_TRUE(Revealed().empty());
}

TEST_F(NavigationTest, RecordingRules) {
  Go("+Store");
  // Going to the address that is already current adds no second entry.
  Go("+Store");
  EXPECT_EQ(History(), (std::vector<std::string>{"+MainMenu", "+Store"}));
  Go("+GamePlay", false);
  EXPECT_EQ(Revealed(), std::vector<std::string>{"GamePlay"});
  // An unrecorded navigation changes the screen but not the history: GamePlay is on show while the
  // current address is still the store. Purging then cuts back to the root entry.
  EXPECT_EQ(manager->GetCurrentAddress(), "+Store");
  manager->PurgeBackHistory();
  EXPECT_EQ(manager->GetCurrentAddress(), "+MainMenu");
  Go("+MainMenu");
  EXPECT_EQ(History(), std::vector<std::string>{"+MainMenu"});
}

TEST_F(NavigationTest, AMissingScreenTakesBackOnlyItsOwnEntry) {
  Go("+Store");
  // The entry for the missing screen is removed again. When the navigation was not recorded there
  // is nothing to remove, and taking the last entry regardless would lose the store's.
  Go("+Missing");
  EXPECT_EQ(History(), (std::vector<std::string>{"+MainMenu", "+Store"}));
  EXPECT_TRUE(Revealed().empty());
  Go("+Missing", false);
  EXPECT_EQ(History(), (std::vector<std::string>{"+MainMenu", "+Store"}));  // the store's entry stays
  // The first level does not exist, so the walk stops there and the store behind it is not
  // revealed.
  Go("Nowhere/+Store", false);
  EXPECT_TRUE(Revealed().empty());
}

TEST_F(NavigationTest, TruncateHistoryCutsFromTheDeepestMatch) {
  struct Case {
    std::vector<std::string> history;
    std::vector<std::string> after;
  };
  // The cut is made at the oldest match and takes that entry with it. In A, B, A, C the match at
  // index 0 wins over the one at 2, so nothing is left; without a match the history stays whole.
  const Case cases[] = {{{"A", "B", "A", "C"}, {}}, {{"X", "B", "C"}, {"X", "B", "C"}}, {{"X", "A", "C"}, {"X"}}};
  for (const Case& c : cases) {
    manager->backHistory.clear();
    for (const auto& a : c.history) manager->backHistory.push_back(BackEntry{a, manager->DefaultBackConfig});
    manager->TruncateHistory("A");
    EXPECT_EQ(History(), c.after);
  }
  // A navigation asking for it truncates before recording.
  auto config = std::make_shared<BackConfig>();
  config->truncateHistory = true;
  manager->backHistory.clear();
  for (const char* a : {"+MainMenu", "+Store", "+Title"}) manager->backHistory.push_back(BackEntry{a, config});
  // Cutting at "+Store" leaves "+MainMenu", then the new visit is recorded. In the other order the
  // new entry itself would be cut away.
  auto nav = manager->GotoAddress("+Store", config, nullptr);
  EXPECT_EQ(History(), (std::vector<std::string>{"+MainMenu", "+Store"}));
}

TEST_F(NavigationTest, BackClearsTheMetadataAndHonoursTheAuthoritativeView) {
  Go("+Store");
  Go("+Title", true, std::make_shared<Metadata>());
  Go("+Store", true, std::make_shared<Metadata>());
  EXPECT_NE(views["Store"]->metadata, nullptr);
  EXPECT_EQ(manager->authoritativeView, views["Store"]);
  // The history now holds four entries: MainMenu, Store, Title, Store. With either answer the view
  // on show keeps Back from moving, so the history and the screen stay as they are.
  for (CustomBackBehaviour answer : {CustomBackBehaviour::Custom, CustomBackBehaviour::Disabled}) {
    views["Store"]->backAnswer = answer;
    manager->Back();
    EXPECT_EQ(History().size(), 4u);
    EXPECT_EQ(Revealed(), std::vector<std::string>{"Store"});
  }
  views["Store"]->backAnswer = CustomBackBehaviour::Default;
  manager->Back();
  EXPECT_EQ(Revealed(), std::vector<std::string>{"Title"});
  // Title was opened with metadata, but coming back to it clears that. The same holds for the
  // store one step later.
  EXPECT_EQ(views["Title"]->metadata, nullptr);
  manager->Back();
  EXPECT_EQ(Revealed(), std::vector<std::string>{"Store"});
  EXPECT_EQ(views["Store"]->metadata, nullptr);
}

TEST_F(NavigationTest, FromTitleToTheHubAndTheStoreAndBack) {
  manager->backHistory.push_back(BackEntry{"+Title", manager->DefaultBackConfig});
  Go("+MainMenu");
  Go("+Store");
  // OnGoBack goes through the shared manager, so it has to be set before the call.
  UI::transitionManager = manager;
  views["Store"]->OnGoBack();
  // Only the newest of the four entries is taken off. The hub appears twice because repeats are
  // dropped only when they are next to each other.
  EXPECT_EQ(History(), (std::vector<std::string>{"+MainMenu", "+Title", "+MainMenu"}));
  EXPECT_EQ(Revealed(), std::vector<std::string>{"MainMenu"});
}

TEST_F(NavigationTest, ANodeThatIsNotAViewFailsTheNavigationNamingIt) {
  root.AddChild<UiNode>("Plain");
  auto nav = manager->GotoAddress("+Plain");
  // The failure is kept in the task, not thrown at the caller. The ASSERT also guards the rethrow,
  // which needs a real exception.
  ASSERT_TRUE(nav.IsFaulted());
  try {
    std::rethrow_exception(nav.Exception());
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Plain\""), std::string::npos) << e.what();
  }
}

TEST_F(NavigationTest, NestedAddressesRevealOnlyTheMarkedViews) {
  auto* inner = views["MainMenu"]->AddChild<TestView>("Inner");
  // MainMenu has no plus, so it is only a step on the way and stays hidden while its child is
  // revealed.
  Go("MainMenu/+Inner");
  EXPECT_TRUE(inner->IsRevealed());
  EXPECT_FALSE(views["MainMenu"]->IsRevealed());
  EXPECT_EQ(manager->authoritativeView, inner);
}

TEST_F(NavigationTest, ANavigationStartedDuringAnotherRevealDecidesWhatIsShown) {
  auto* inner = views["Store"]->AddChild<TestView>("Inner");
  // The store's reveal stays pending until the test completes it, which leaves the first
  // navigation stopped halfway down its path.
  views["Store"]->holdReveal = true;
  auto first = manager->GotoAddress("+Store/+Inner");
  EXPECT_FALSE(first.IsCompleted());
  Go("+Title");
  EXPECT_EQ(Revealed(), std::vector<std::string>{"Title"});
  // The first resumes afterwards and goes on down its own path.
  views["Store"]->pending.front().TrySetResult();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(inner->IsRevealed());
  // The late navigation still reveals its inner view but must not take authority back from Title,
  // which was asked for later.
  EXPECT_EQ(manager->authoritativeView, views["Title"]);
}

}  // namespace
}  // namespace views_test
