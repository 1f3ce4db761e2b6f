// The hub's developer panel and the level picker, inside the real root view and hub.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"
#include "src/menus/debug/MainMenuDebugUI.h"
#include "tests/menus/HubFixture.h"

#if QUORBIT_DEVELOPER_TOOLS
#include "src/menus/debug/LevelSelect.h"
#endif

using namespace Quorbit;

namespace root_test {
namespace {

// Drives the hub's developer panel and level picker by simulated taps, and checks the picker's
// text parser without a hub. DeveloperPanelTest registers the picker and loads the hub;
// LevelSelectTest goes on from there, opening the picker through the panel and emptying the
// journal so that a test reads its own entries. Results are read from the profile, the journal and
// the views' revealed state. Without the developer tools, the parser test is skipped and only the
// placeholder check remains.
TEST(LevelIndexText, ParsesOptionallySignedDecimalsOnly) {
#if QUORBIT_DEVELOPER_TOOLS
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // The whole text has to be a number: "4a2" and "42 " begin with valid digits and still give no
  // value. 99999999999 does not fit a 32-bit int and is refused rather than wrapped or clamped.
  const Case cases[] = {{"42", 42}, {"-3", -3}, {"+7", 7}, {"4a2", std::nullopt}, {"", std::nullopt},
                        {"42 ", std::nullopt}, {"99999999999", std::nullopt}, {"-", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LevelSelect::ParseLevelIndex(c.text), c.value) << c.text;
#else
  GTEST_SKIP() << "a build without the developer tools has no level picker";
#endif
}

class DeveloperPanelTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
#if QUORBIT_DEVELOPER_TOOLS
    // The picker must be registered before Load(), which constructs the root view.
    LevelSelect::ResetForTests();
    RegisterLevelSelect();
#endif
    Load();
    GoToHub();
  }
  // The cast gives null when the play mode holds another type, so check the result before using
  // it.
  MainMenuDebugUI* Panel() { return dynamic_cast<MainMenuDebugUI*>(Play().mainMenuDebugUI.get()); }
  RedererBallButton* PanelButton(const char* name) {
    return FindUtil::Child<RedererBallButton>(Panel()->panel->transform(), name);
  }
};

TEST_F(DeveloperPanelTest, TheDebugButtonRevealsThePanelAndEachButtonClosesIt) {
#if QUORBIT_DEVELOPER_TOOLS
  ASSERT_NE(Panel(), nullptr);
  ASSERT_TRUE(Panel()->panel);
  EXPECT_FALSE(Panel()->panel->activeSelf());
  const char* buttons[] = {"UnlockAll", "ChestReset", "DailyRewardTestButton", "TimeTravel",
                           "NextMilestone", "AllMilestones", "CloseButton"};
  for (const char* name : buttons) {
    // The previous button closed the panel, so it is opened again for each name.
    Play().ShowDebugMenu();
    ASSERT_TRUE(Panel()->panel->activeSelf()) << name;
    Tap(PanelButton(name));
    Frames(0.05);
    EXPECT_FALSE(Panel()->panel->activeSelf()) << name;
  }
  const PlayerProfileData before = Profile();
  EXPECT_EQ(Profile().levelIndex, before.levelIndex);
#else
  // Without the developer tools the play mode keeps the inert placeholder.
  EXPECT_EQ(dynamic_cast<MainMenuDebugUI*>(Play().mainMenuDebugUI.get()), nullptr);
#endif
}

#if QUORBIT_DEVELOPER_TOOLS
class LevelSelectTest : public DeveloperPanelTest {
 protected:
  void SetUp() override {
    DeveloperPanelTest::SetUp();
    Play().ShowDebugMenu();
    Tap(PanelButton("LevelSelectButton"));
    Frames(0.5);
    view = dynamic_cast<LevelSelect*>(ui->FindChild("LevelSelect"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsRevealed());
    // Opening the picker also closes the panel it was opened from.
    ASSERT_FALSE(Panel()->panel->activeSelf());
    Journal().clear();
  }
  void Press(const char* name) {
    Tap(FindUtil::Child<RedererBallButton>(view->Root()->transform(), name));
    Frames(0.05);
  }
  LevelSelect* view = nullptr;
};

TEST_F(LevelSelectTest, SetStoresAWholeNumberOfOneOrMoreAndIgnoresTheRest) {
  struct Case {
    const char* text;
    int expected;
  };
  // Starting from 5 proves that the first case really writes 42.
  Profile().levelIndex = 5;
  // The cases build on each other, as the profile is not reset between them: the last three expect
  // the 42 stored by the first. "-3" and "0" are valid numbers but below one.
  for (const Case c : {Case{"42", 42}, Case{"4a2", 42}, Case{"-3", 42}, Case{"0", 42}}) {
    view->input->SetText(c.text);
    Press("SetButton");
    EXPECT_EQ(Profile().levelIndex, c.expected) << c.text;
  }
}

TEST_F(LevelSelectTest, RandomLevelStaysWithinItsRange) {
  engine::Random::InitState(1234);
  // Both start values lie outside 101 to 5000, so the first draw within the range replaces them
  // both.
  int low = 5001, high = 0;
  for (int i = 0; i < 1000; ++i) {
    view->OnClickedRandomLevel();
    low = std::min(low, Profile().levelIndex);
    high = std::max(high, Profile().levelIndex);
  }
  EXPECT_GE(low, 101);
  EXPECT_LE(high, 5000);
}

TEST_F(LevelSelectTest, TestLevelsAndNavigationGoThroughTheRootView) {
  Press("RedererLevel");
  Frames(1.0);  // the level load runs under the curtain, which fades in first
  EXPECT_TRUE(Noted("LoadDebugLevel Data/LevelData/TestLevels/Pooooombles")) << ::testing::PrintToString(Journal());
  // The level load left the hub, so the picker has to be reached again through the panel.
  GoToHub();
  Play().ShowDebugMenu();
  Tap(PanelButton("LevelSelectButton"));
  Frames(0.5);
  Journal().clear();
  Press("SparseLevel");
  Frames(1.0);
  EXPECT_TRUE(Noted("LoadDebugLevel Data/LevelData/TestLevels/DozeTest")) << ::testing::PrintToString(Journal());
}

TEST_F(LevelSelectTest, TheTestLevelListFillsTheDropDownAndPlaysTheChosenLevel) {
  ASSERT_TRUE(view->testLevelList);
  EXPECT_EQ(view->testLevelList->levelNames, (std::vector<std::string>{"Pooooombles", "DozeTest"}));
  EXPECT_EQ(view->testLevelSelectDropdown->options().size(), 2u);
  // Option 1 is the second name in the list, DozeTest, which then ends the journalled path.
  view->testLevelSelectDropdown->SetValue(1);
  Press("PlayTestLevelButton");
  Frames(1.0);
  EXPECT_TRUE(Noted("LoadDebugLevel Data/LevelData/TestLevels/DozeTest")) << ::testing::PrintToString(Journal());
  // Before the list has loaded the button does nothing.
  view->testLevelList.reset();
  // The play above left this same entry in the journal; without clearing it the check below would
  // find the old one.
  Journal().clear();
  Press("PlayTestLevelButton");
  EXPECT_FALSE(Noted("LoadDebugLevel Data/LevelData/TestLevels/DozeTest"));
}

TEST_F(LevelSelectTest, BackReturnsToTheHub) {
  Press("Back");
  Frames(0.5);
  EXPECT_TRUE(Hub().IsRevealed());
  EXPECT_FALSE(view->IsRevealed());
}
#endif

}  // namespace
}  // namespace root_test
