// The hub's button row reaching the encyclopedia and the scene selection, and the two screens'
// own rows reaching each other and home, inside the real hub and view tree.
#include <gtest/gtest.h>

#include "src/menus/Dedoreziziza.h"
#include "src/menus/DedorezizizaEntryData.h"
#include "src/menus/ThemeSelect.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "tests/menus/HubFixture.h"

namespace root_test {
namespace {

// Walks between the hub, the scene selection and the encyclopedia by tapping the button row of
// whichever screen is showing, then checks that the hub's click mask blocks the same moves. The
// fixture registers the two real screens before Load() constructs the view tree, then enters the
// hub.
class HubMetaButtonsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterLocalizedTextComponents();
    DedorezizizaEntryData::RegisterDataAsset();
    UiScreenRegistry::RegisterScreen("ThemeSelect", [] { return std::make_unique<ThemeSelect>(); });
    UiScreenRegistry::RegisterScreen("Dedoreziziza", [] { return std::make_unique<Dedoreziziza>(); });
    Load();
    // A failed assertion in Load() returns only from Load(), so SetUp has to stop here itself.
    if (HasFatalFailure()) return;
    // This tutorial is not in kHubTutorials, so Load() leaves it pending.
    Profile().SetTutorialAsSeen(TutorialType::DedorezizizaIntro);
    GoToHub();
  }
  // A null node or one that is not a view counts as not revealed.
  static bool Revealed(UiNode* node) {
    auto* view = dynamic_cast<UiViewBase*>(node);
    return view && view->IsRevealed();
  }
  ThemeSelect& Themes() { return *dynamic_cast<ThemeSelect*>(ui->themeSelect); }
  Dedoreziziza& Wiki() { return *dynamic_cast<Dedoreziziza*>(ui->dedoreziziza); }
};

TEST_F(HubMetaButtonsTest, TheRowsLeadBetweenTheHubTheSceneSelectionAndTheEncyclopedia) {
  MainMenuButtonGroup& hubRow = Play().mainMenuButtonGroup;
  ASSERT_TRUE(hubRow.wikiButton && hubRow.themeButton);
  EXPECT_TRUE(hubRow.wikiButton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(hubRow.themeButton->gameObject()->activeInHierarchy());

  Tap(hubRow.themeButton.Get());
  Frames(1.0);
  // An assertion rather than an expectation, because the next tap needs this screen's row.
  ASSERT_TRUE(Revealed(ui->themeSelect));
  Tap(Themes().mainMenuButtonGroup.wikiButton.Get());
  Frames(1.0);
  ASSERT_TRUE(Revealed(ui->dedoreziziza));
  Tap(Wiki().mainMenuButtonGroup.themeButton.Get());
  Frames(1.0);
  ASSERT_TRUE(Revealed(ui->themeSelect));
  Tap(Themes().mainMenuButtonGroup.homeButton.Get());
  Frames(1.0);
  ASSERT_TRUE(Hub().IsRevealed());

  Tap(hubRow.wikiButton.Get());
  Frames(1.0);
  ASSERT_TRUE(Revealed(ui->dedoreziziza));
  Tap(Wiki().mainMenuButtonGroup.homeButton.Get());
  Frames(1.0);
  EXPECT_TRUE(Hub().IsRevealed());
}

// A hub guide that lets only the play button through keeps both buttons shut.
TEST_F(HubMetaButtonsTest, AHubGuideThatOnlyLetsPlayThroughKeepsBothButtonsShut) {
  Hub().clickOptions = ToMask(UIClickOptions::Play);
  Frames(0.2);
  // The handlers are called directly, past the buttons' own interactable state, so they must obey
  // the mask themselves.
  Hub().OnWikiClicked();
  Hub().OnThemesClicked();
  // A full second, as long as the real moves above get, so a move that wrongly started would show.
  Frames(1.0);
  EXPECT_TRUE(Hub().IsRevealed());
  EXPECT_FALSE(Revealed(ui->themeSelect));
  EXPECT_FALSE(Revealed(ui->dedoreziziza));
  Hub().clickOptions = 0;
}

}  // namespace
}  // namespace root_test
