// What the hub's sequences share, on the real hub: the visit token (a re-revealed hub runs one
// sequence, a destroyed one none), the tap guard, the gates a "Tap Play" step puts on the
// pre-game panel, the canister filled for the intro, and the statue flag saved in the placement's
// own handler.
#include "tests/tutorials/hub/HubTutorialFixture.h"

#include "src/foundation/TimeUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/tutorials/common/TutorialFrames.h"

namespace hub_tutorial_test {
namespace {

std::size_t Count(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(HubTutorialTest, AHubRevealedAgainStopsTheOldVisitsSequenceAndRunsOne) {
  LoadWith({TutorialType::ShopIntro});
  GoToHub();
  ASSERT_TRUE(TapWhenArmed());
  Frames(0.2);
  ASSERT_EQ(LastReport(), "Mayor Talking 2");
  // Away by a road the mask does not hold (the title after a data conflict, say) and back.
  ui->MoveToSceneStore();
  Frames(0.5);
  GoToHub();
  ASSERT_TRUE(PlayUntilReport("Go To Shop"));
  Frames(1.0);
  EXPECT_EQ(Count(transcript, "report Shop Intro: Intro"), 2u) << Joined(transcript);
  EXPECT_EQ(Count(transcript, "report Shop Intro: Mayor Talking 2"), 2u);
  EXPECT_EQ(Count(transcript, "report Shop Intro: Tap Shop"), 1u);
  EXPECT_EQ(Count(transcript, "report Shop Intro: Go To Shop"), 1u);
  EXPECT_EQ(Count(transcript, "trigger TapOut"), 1u);
}

TEST_F(HubTutorialTest, ASequenceLeftThroughItsLeaveStepLeavesNoGuideOverTheNextVisit) {
  // Its exit trigger comes after the leave, when the hub is hidden and its animator takes none.
  LoadWith({TutorialType::ShopIntro});
  GoToHub();
  ASSERT_TRUE(PlayUntilReport("Go To Shop")) << Joined(transcript);
  Frames(0.5);
  Profile().SetTutorialAsSeen(TutorialType::ShopIntro);
  GoToHub();
  Frames(0.5);
  EXPECT_FALSE(Hub().tutorialContainer->gameObject()->activeInHierarchy());
  EXPECT_FALSE(TapArmed());
}

TEST_F(HubTutorialTest, AHubDestroyedWhileASequenceWaitsEndsItQuietly) {
  LoadWith({TutorialType::FirstTowerIntro});
  GoToHub();
  ASSERT_GT(Tutorials::WaitingRoutines(), 0u);
  ui.reset();
  for (int i = 0; i < 10; ++i) loop->RunFrames(1, 1.0f / 60.0f, *clock);
  EXPECT_EQ(Tutorials::WaitingRoutines(), 0u);
}

TEST_F(HubTutorialTest, ATapInTheFirstHalfSecondReachesNothing) {
  LoadWith({TutorialType::ShopIntro});
  ui->MoveToMainMenu(nullptr, nullptr);
  Frames(0.2);
  EXPECT_FALSE(TapArmed());
  Hub().ClickedTutorial();
  Frames(0.2);
  EXPECT_EQ(LastReport(), "Intro");
  Frames(0.2);
  EXPECT_TRUE(TapArmed());
}

TEST_F(HubTutorialTest, ATapPlayStepLocksThePreGamePanelOpen) {
  LoadWith({TutorialType::PombletoniumGain});
  GoToHub(AfterWin());
  PressPlay();
  Frames(0.5);
  ASSERT_TRUE(PreGame().IsShown());
  EXPECT_FALSE(PreGame().closeButton->interactable());
  EXPECT_FALSE(PreGame().closeBg->interactable());
  PreGame().Hide();
  Frames(0.5);
  EXPECT_TRUE(PreGame().IsShown());
  // Outside a sequence the same panel closes.
  Hub().clickOptions = 0;
  PreGame().Hide();
  Frames(0.5);
  EXPECT_FALSE(PreGame().IsShown());
}

TEST_F(HubTutorialTest, TheCanisterIntroFillsTheFirstCanisterCollectableAndUnsaved) {
  LoadWith({TutorialType::Pombletonium});
  Profile().pombletoniumCanisters[0] = 0;
  GoToHub();
  const std::int64_t before = TimeUtil::OnlineTime().Ticks();
  ASSERT_TRUE(TapWhenArmed());
  const std::int32_t saves = ui->player->SaveCount();
  Frames(0.1);
  ASSERT_EQ(LastReport(), "Zelbo Talking 1");
  EXPECT_EQ(Profile().pombletoniumCanisters[0], 500);
  EXPECT_GE(Profile().canisterStartTime[0], before);
  EXPECT_LE(Profile().canisterStartTime[0], TimeUtil::OnlineTime().Ticks());
  EXPECT_EQ(ui->player->SaveCount(), saves);
  // Any collection ends the collect wait.
  ASSERT_TRUE(PlayUntilReport("Collect Pombletonium"));
  Hub().UpdatedRederertones();
  Frames(0.1);
  EXPECT_EQ(LastReport(), "Start Shop Part 2");
}

TEST_F(HubTutorialTest, TheStatueFlagIsSavedInsideThePlacementBeforeTheMayorSpeaks) {
  LoadWith({TutorialType::LargeSceneItem});
  auto meta = std::make_shared<MainMenuMetaData>();
  meta->gotoPlacementMode = true;
  GoToHub(meta);
  ASSERT_TRUE(TapWhenArmed());
  Frames(0.1);
  ASSERT_EQ(LastReport(), "Place Prop");
  EXPECT_TRUE(Hub().CanClick(UIClickOptions::PlaceProp, true));
  EXPECT_FALSE(Hub().CanClick(UIClickOptions::Play, true));
  const std::int32_t saves = ui->player->SaveCount();
  Hub().PlacedProp();
  // Within the raiser's own call, before any poll.
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::LargeSceneItem));
  EXPECT_EQ(ui->player->SaveCount(), saves + 1);
  EXPECT_EQ(LastReport(), "Place Prop");
}

TEST_F(HubTutorialTest, OnlyTheFirstPendingFlagRunsAndTheOtherWaitsForALaterVisit) {
  LoadWith({TutorialType::ShopIntro, TutorialType::ShopOutro});
  GoToHub(AfterWin());
  EXPECT_EQ(LastReport(), "Intro");
  EXPECT_FALSE(PreGame().IsShown());
  ASSERT_TRUE(PlayUntilReport("Go To Shop"));
  // The store marks the flag; the next visit runs the outro.
  Profile().SetTutorialAsSeen(TutorialType::ShopIntro);
  transcript.clear();
  GoToHub();
  EXPECT_EQ(LastReport(), "Shop Return");
}

}  // namespace
}  // namespace hub_tutorial_test

namespace hub_tutorial_test {
namespace {

// Each mask a sequence sets, against the hub's real controls after a frame of the play mode.
TEST_F(HubTutorialTest, EachMaskLetsThroughExactlyItsControls) {
  struct Row {
    const char* name;
    std::int32_t mask;
    bool play, canister, powers, sceneStore, themes, claim, place;
  };
  const Row rows[] = {
      {"0", 0, true, true, true, true, true, true, true},
      {"None", ToMask(UIClickOptions::None), false, false, false, false, false, false, false},
      {"Play", ToMask(UIClickOptions::Play), true, false, false, false, false, false, false},
      {"SceneStore", ToMask(UIClickOptions::SceneStore), false, false, false, true, false, false, false},
      {"Pombletonium", ToMask(UIClickOptions::Pombletonium), false, true, false, false, false, false, false},
      {"ClaimReward", ToMask(UIClickOptions::ClaimReward), false, false, false, false, false, true, false},
      {"PlaceProp", ToMask(UIClickOptions::PlaceProp), false, false, false, false, false, false, true},
  };
  LoadWith({});
  GoToHub();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Hub().clickOptions = r.mask;
    Frames(1.0 / 60.0);
    PlayMode& play = Play();
    EXPECT_EQ(play.playButton->interactable(), r.play);
    ASSERT_TRUE(play.pombletoniumPopupButton && play.powerupsButton);
    ASSERT_TRUE(play.mainMenuButtonGroup.sceneStoreButton && play.mainMenuButtonGroup.themeButton);
    EXPECT_EQ(play.pombletoniumPopupButton->interactable(), r.canister);
    EXPECT_EQ(play.powerupsButton->interactable(), r.powers);
    EXPECT_EQ(play.mainMenuButtonGroup.sceneStoreButton->interactable(), r.sceneStore);
    EXPECT_EQ(play.mainMenuButtonGroup.themeButton->interactable(), r.themes);
    EXPECT_EQ(Hub().CanClick(UIClickOptions::ClaimReward, true), r.claim);
    EXPECT_EQ(Hub().CanClick(UIClickOptions::PlaceProp, true), r.place);
    // A leave the mask holds back runs nothing.
    bool left = false;
    Hub().OnClickedLeaveScreen = [&] { left = true; };
    if (!r.sceneStore) {
      Hub().OnSceneStoreClicked();
      EXPECT_FALSE(left);
    }
    Hub().OnClickedLeaveScreen = nullptr;
  }
}

}  // namespace
}  // namespace hub_tutorial_test
