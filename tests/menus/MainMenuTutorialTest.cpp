// The first-launch story over its shipped scene inside the root view: the tap target's arming,
// the six steps and their triggers, Back and the play button.
#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

class MainMenuTutorialTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    UiScreenRegistry::RegisterScreen("MainMenuTutorial", [] { return std::make_unique<MainMenuTutorial>(); });
  }
  // Frames as the app runs them: the loop, then the view tree's frame update.
  void Frames(double seconds, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      if (ui) ui->Update(dt);
    }
  }
  // Loaded and on the story.
  void OpenStory() {
    ConstructStartAndLoad();
    ui->MoveToMainMenuTutorial();
    Frames(1.5);
    ASSERT_TRUE(Story().IsRevealed());
  }
  MainMenuTutorial& Story() { return *dynamic_cast<MainMenuTutorial*>(ui->mainMenuTutorial); }
  // A player's tap: the pointer path, which a target that is not interactable ignores.
  void Tap() {
    engine::PointerEventData e;
    RedererBallButton* target = Story().tutorialInteractor.Get();
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  std::vector<std::string> Sections() const {
    std::vector<std::string> out;
    for (const auto& e : analytics->Named("TutorialStepStarted")) out.push_back(e.Get("tutorial_section"));
    return out;
  }
};

TEST_F(MainMenuTutorialTest, TapsAreIgnoredUntilTheTargetArmsThenEachTapShowsTheNextStep) {
  OpenStory();
  // The reveal took some of the 3 s already; the target is still off.
  EXPECT_FALSE(Story().tutorialInteractor->interactable());
  Tap();
  EXPECT_EQ(Story().stepIndex, 0);
  Frames(3.5);
  ASSERT_TRUE(Story().tutorialInteractor->interactable());
  // The story's animators have no controllers yet, so the steps are followed by their reports.
  const std::vector<std::string> triggers = {"IntroPanelNext", "PombleAttack", "MaxHelp", "MaxNext", "MaxToMayor",
                                             "PlayButton"};
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    SCOPED_TRACE(triggers[i]);
    Tap();
    Frames(0.05);
    EXPECT_EQ(Story().stepIndex, static_cast<int>(i) + 1);
    // A second tap right after a step changes nothing: the target is off for half a second.
    Tap();
    Frames(0.05);
    EXPECT_EQ(Story().stepIndex, static_cast<int>(i) + 1);
    Frames(0.7);
  }
  // After the play step no tap target is armed.
  EXPECT_FALSE(Story().tutorialInteractor->interactable());
  EXPECT_EQ(Sections(), (std::vector<std::string>{"Entry", "Speech Bubble 2", "Pomble Attack", "Dod Help",
                                                  "Mayor Talking", "Dod Ready To Play", "Play Level"}));
}

TEST_F(MainMenuTutorialTest, ATapDuringTheStepDelayArmsTheTargetAgain) {
  OpenStory();
  Frames(3.5);
  ASSERT_TRUE(Story().tutorialInteractor->interactable());
  Story().stepDelay = 10.0f;  // the frames lag far behind the clock
  Tap();
  Frames(0.7);
  EXPECT_EQ(Story().stepIndex, 0);
  EXPECT_TRUE(Story().tutorialInteractor->interactable());
  Story().stepDelay = 0.0f;
  Tap();
  Frames(0.05);
  EXPECT_EQ(Story().stepIndex, 1);
}

TEST_F(MainMenuTutorialTest, BackTogglesTheQuitPopupAndPlayStartsTheStoredLevel) {
  OpenStory();
  Profile().levelIndex = 1;
  Story().OnGoBack();
  EXPECT_TRUE(Shown(ui->quitPopup));
  Story().OnGoBack();
  EXPECT_FALSE(Shown(ui->quitPopup));
  FindUtil::Child<RedererBallButton>(Story().Root()->transform(), "PlayButton")->Click(0);
  Frames(2.0);
  EXPECT_TRUE(Noted("LoadLevel 1"));
}

TEST_F(MainMenuTutorialTest, ARevealAgainStartsTheStoryOver) {
  OpenStory();
  Frames(3.5);
  Tap();
  Frames(0.7);
  ASSERT_EQ(Story().stepIndex, 1);
  ui->MoveToMainMenu();
  Frames(1.5);
  ui->MoveToMainMenuTutorial();
  Frames(0.5);
  EXPECT_EQ(Story().stepIndex, 0);
  EXPECT_FALSE(Story().tutorialInteractor->interactable());
  Frames(3.5);
  Tap();
  Frames(0.05);
  EXPECT_EQ(Story().stepIndex, 1);
}

}  // namespace
}  // namespace root_test
