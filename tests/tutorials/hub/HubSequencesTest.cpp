// The hub's guided sequences, each played to its end through the hub's controls and compared
// line by line with its step table: reports (and their place around the trigger), triggers,
// texts and masks at each tap, the controls used, and the flags marked.
#include "tests/tutorials/hub/HubTutorialFixture.h"

namespace hub_tutorial_test {
namespace {

// One row is one test: which flag is left pending, how the hub is revealed, and the transcript
// that must result.
struct SequenceCase {
  const char* name;
  // The one hub flag LoadWith leaves unseen, so no other guided sequence can start in its place.
  TutorialType pending;
  bool placement;  // revealed to place a bought prop
  Lines expected;
};

// Lets googletest print a failing row by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const SequenceCase& c) { return os << c.name; }

// Each row lists lines in the order they are logged, so a report before or after its trigger is
// part of what is tested: ShopOutro fires TapIn before it reports Tap Shop, ShopIntro the other
// way round. Mask 1 is UIClickOptions::None; a press carries the mask of the control it uses, such
// as 2 for play or 32 for the scene store. A "mark" line is added after a frame or an action, so
// it follows whatever the sequence logged in that same frame. Rows without report lines are
// sequences that send none.
const SequenceCase kSequences[] = {
    {"ShopIntro", TutorialType::ShopIntro, false,
     {"report Shop Intro: Intro", "trigger MayorEnters", "tap [ShopTutorial1] mask 1",
      "report Shop Intro: Mayor Talking 2", "trigger MayorNext", "tap [ShopTutorial2] mask 1",
      "report Shop Intro: Tap Shop", "trigger TapIn", "press scene store mask 32", "report Shop Intro: Go To Shop",
      "trigger TapOut"}},
    {"ShopOutro", TutorialType::ShopOutro, false,
     {"report Shop Outro: Shop Return", "trigger PatchVireze", "tap [ShopTutorial5] mask 1",
      "report Shop Outro: Mayor Want Clock", "trigger MayorJoins", "tap [ShopTutorial6] mask 1",
      "report Shop Outro: Go Get Clock", "trigger PatchMayorNext", "tap [ShopTutorial7] mask 1", "trigger TapIn",
      "report Shop Outro: Tap Shop", "press scene store mask 32", "report Shop Outro: Go To Shop", "trigger TapExit"}},
    {"BoomerangIntro", TutorialType::FirstTowerIntro, false,
     {"report Boomerang Intro: Entry", "trigger MayorEnters2", "tap [BoomerangIntroTutorial1] mask 1",
      "report Boomerang Intro: Mayor Talking 1", "trigger MayorNext", "tap [BoomerangIntroTutorial2] mask 1",
      "report Boomerang Intro: Boomerang Talking 1", "trigger BoomerJoins", "tap [BoomerangIntroTutorial3] mask 1",
      "report Boomerang Intro: Mayor Talking 2", "trigger MayorBoomerNext", "tap [BoomerangIntroTutorial4] mask 1",
      "trigger TapIn", "report Boomerang Intro: Tap Play", "mark FirstTowerIntro saved", "press play mask 2",
      "report Boomerang Intro: Tap Pre Game Play", "trigger TapPlay", "press pre-game play mask 2",
      "report Boomerang Intro: Go To Level", "trigger TapExit"}},
    {"GotoLevelAfterTheCanisterSpeech", TutorialType::PombletoniumGain, false,
     {"trigger TapPlay", "press play mask 2", "trigger TapPlay", "press pre-game play mask 2", "trigger TapExit"}},
    {"CanisterIntro", TutorialType::Pombletonium, false,
     {"report Pombletonium Canister Intro: Entry", "trigger ZelboEnters", "tap [PombletoniumTutorial5] mask 1",
      "report Pombletonium Canister Intro: Zelbo Talking 1", "trigger ZelboNext", "tap [PombletoniumTutorial6] mask 1",
      "report Pombletonium Canister Intro: Open Pombletonium Popup", "trigger TapIn", "press canister mask 128",
      "report Pombletonium Canister Intro: Collect Pombletonium", "trigger PombletoniumCollect", "collect mask 128",
      "report Pombletonium Canister Intro: Start Shop Part 2", "trigger PatchVireze",
      "tap [PombletoniumTutorial7] mask 128", "report Pombletonium Canister Intro: Tap Shop", "trigger PatchExit",
      "mark Pombletonium saved", "press scene store mask 32", "report Pombletonium Canister Intro: Go To Shop",
      "trigger TapExit"}},
    {"GotoStore", TutorialType::LargeSceneItemIntro, false,
     {"trigger TapMarket", "press scene store mask 32", "trigger TapExit"}},
    {"StatuePlacement", TutorialType::LargeSceneItem, true,
     {"trigger PatchStatue", "report Statue Placement Tutorial: Entry", "tap [LargeSceneItemTutorial2] mask 1",
      "trigger PatchExit", "report Statue Placement Tutorial: Place Prop", "place mask 4096",
      "mark LargeSceneItem saved", "report Statue Placement Tutorial: Mayor Talking 1", "trigger MayorAfterStatue",
      "tap [LargeSceneItemTutorial3] mask 1", "report Statue Placement Tutorial: Mayor Talking 2", "trigger MayorNext",
      "tap [LargeSceneItemTutorial4] mask 1", "report Statue Placement Tutorial: Mayor Talking 3", "trigger MayorNext",
      "tap [LargeSceneItemTutorial5] mask 1", "report Statue Placement Tutorial: Claim Reward", "trigger MayorExit",
      "claim tier mask 8192", "report Statue Placement Tutorial: Tap Play", "trigger TapExit", "trigger TapPlay",
      "press play mask 2", "report Statue Placement Tutorial: Tap Pre Game Play", "trigger TapPlay",
      "press pre-game play mask 2", "report Statue Placement Tutorial: Play Level", "trigger TapExit"}},
    {"EndOfHandHolding", TutorialType::EndOfHandHold, false,
     {"report Scene Powerup Explaination: Mayor Talking 1", "trigger MayorAfterLevel3", "tap [EndOfHandHolding1] mask 1",
      "report Scene Powerup Explaination: Mayor Talking 2", "trigger MayorNext", "tap [EndOfHandHolding2] mask 1",
      "report Scene Powerup Explaination: Mayor Talking 3", "trigger Next", "tap [EndOfHandHolding2b] mask 1",
      "report Scene Powerup Explaination: Zelbo Talking 1", "trigger ZelboEnters", "tap [EndOfHandHolding3] mask 1",
      "report Scene Powerup Explaination: Mayor Talking 4", "trigger MayorNext", "tap [EndOfHandHolding4] mask 1",
      "report Scene Powerup Explaination: Tap Play", "trigger TapPlay", "press play mask 2",
      "report Scene Powerup Explaination: Tap Pre Game Play", "trigger TapPlay", "mark EndOfHandHold saved",
      "press pre-game play mask 2", "report Scene Powerup Explaination: Go To Level", "trigger TapExit"}},
};

class HubSequenceTest : public HubTutorialTest, public ::testing::WithParamInterface<SequenceCase> {};

// Answer plays the user: it finds the wait the hub is in by the handler that is set and uses the
// matching control. A step that never sets its handler leaves the transcript short, and Drive
// gives up after its 30 seconds.
TEST_P(HubSequenceTest, PlaysItsTableToTheEnd) {
  const SequenceCase& c = GetParam();
  LoadWith({c.pending});
  // Every row is revealed as after a win, with the request to open the pre-game panel, so each
  // also proves that its sequence takes precedence over that request.
  auto meta = AfterWin();
  meta->gotoPlacementMode = c.placement;
  GoToHub(meta);
  // A started sequence drops the request to open the pre-game panel.
  EXPECT_FALSE(PreGame().IsShown());
  // Length alone ends the drive; the content is compared below. On a timeout the transcript so far
  // is printed, and its last line shows the step that hung.
  ASSERT_TRUE(Drive([&] { return transcript.size() >= c.expected.size(); }, [this] { Answer(); }))
      << Joined(transcript);
  // Leaves time for a line too many to appear, which the comparison would then show.
  Frames(0.5);
  // Frames, unlike Frame, does not look for new flags, so a flag marked during the last half
  // second has to be collected here before comparing.
  NoteMarks();
  EXPECT_EQ(Joined(transcript), Joined(c.expected));
  // Every guided sequence ends on the way out with its last mask and its overlay up.
  EXPECT_TRUE(Hub().tutorialContainer->gameObject()->activeSelf());
  // No leave handler may remain, or a later leave would run a step of the finished sequence.
  EXPECT_FALSE(Hub().OnClickedLeaveScreen);
  // A mask of 0 would open every control. A hub still showing must therefore keep some mask,
  // whichever the last step set, while a hidden one must be back at exactly None.
  if (Hub().IsRevealed()) EXPECT_NE(Mask(), 0);
  else EXPECT_EQ(Mask(), ToMask(UIClickOptions::None));
}

// The row's name becomes the test's name, so it must be unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Hub, HubSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hub_tutorial_test
