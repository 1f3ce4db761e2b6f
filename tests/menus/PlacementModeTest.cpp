// Placement mode in the hub: entering with a bought prop, the press that led there, choosing and
// previewing free slots by scripted taps, the confirm that writes, locks in, saves and returns,
// the back rules with the large-prop tutorial, and the click gate.
#include "tests/menus/HubModesFixture.h"

namespace root_test {
namespace {

class PlacementModeTest : public HubModesTest {
 protected:
  PlacementMode& Placement() { return *Hub().placementMode; }
  // The default prop is the one saved as "L2" and previewed as "Fountain". The extra frame lets
  // the mode settle before a test taps.
  void Enter(int large = 2) {
    Hub().ShowPlacementMode(LargeProp(large));
    Frame();
  }
  // Compares the name of the object standing in the slot with that of the prop's template.
  bool Previews(const ThemeSlot& slot, const char* templateName) { return ObjectName(slot) == templateName; }
};

TEST_F(PlacementModeTest, EnteringHighlightsTheFreeSlotsOfThePropsSizeAndWritesNothing) {
  SavedLarge() = {{"L1", 0}};
  const int saves = Saves();
  // Called without Enter's extra frame: the highlights and the notice must be in place as soon as
  // the call returns.
  Hub().ShowPlacementMode(LargeProp(2));
  EXPECT_TRUE(Hub().inPlacementMode);
  EXPECT_TRUE(Placement().IsShown());
  EXPECT_TRUE(Shown(Placement().noticeBoard.Get()));
  EXPECT_FALSE(Shown(Placement().confirmButton.Get()));
  EXPECT_FALSE(Highlighted(Large(0)));  // taken
  EXPECT_TRUE(Highlighted(Large(3)));
  EXPECT_TRUE(Highlighted(Large(5)));
  EXPECT_FALSE(Highlighted(Small(0)));
  // The marker effect of the size is under the free slot's marker.
  EXPECT_EQ(Large(3).highlightContainer->childCount(), 2);
  EXPECT_EQ(SavedLarge().size(), 1u);
  EXPECT_EQ(Saves(), saves);
}

TEST_F(PlacementModeTest, ThePressThatLedHereIsNotAChoiceButTheNextTapIs) {
  // The press is held over the frame in which the mode opens, as when a button elsewhere leads
  // here.
  script.Press(ScreenPointOf(Large(3))).NextFrame();
  Frame();
  Hub().ShowPlacementMode(LargeProp(2));  // in the frame the press went down
  EXPECT_TRUE(Placement().preClicked);
  // Letting go of that press over a free slot is what could be taken for a tap, so the frames
  // after it must leave the selection empty.
  script.Release().NextFrame();
  Frames(3.0 / 60.0);
  EXPECT_FALSE(Placement().preClicked);
  EXPECT_FALSE(Placement().selectedSlot);
  TapSlot(Large(3));
  EXPECT_EQ(Placement().selectedSlot.Get(), &Large(3));
}

TEST_F(PlacementModeTest, SlotsOfTheOtherSizeOccupiedSlotsAndTheMainSlotAreRefused) {
  SavedLarge() = {{"L1", 0}};
  Enter();
  for (ThemeSlot* slot : std::vector<ThemeSlot*>{&Small(0), &Large(0), &Main()}) {
    SCOPED_TRACE(slot->gameObject()->name());
    TapSlot(*slot);
    EXPECT_FALSE(Placement().selectedSlot);
  }
  // Choosing directly refuses the occupied and the main slot too (the size is the tap's filter).
  for (ThemeSlot* slot : std::vector<ThemeSlot*>{&Large(0), &Main()}) {
    // Goes past the tap handling, so the refusal seen here is SelectSlot's own.
    Placement().SelectSlot(slot);
    EXPECT_FALSE(Placement().selectedSlot);
  }
  EXPECT_FALSE(Shown(Placement().confirmButton.Get()));
}

TEST_F(PlacementModeTest, ConfirmRecordsOnlyTheLastPreviewLocksItInSavesAndReturns) {
  ScopedSoundRecorder sounds;
  int placed = 0;
  Hub().OnPlacedProp = [&] {
    ++placed;
    EXPECT_EQ(sounds.Count(Sound::Fx::Confirm), 0u);  // the sound comes last
  };
  Enter();
  TapSlot(Large(3));
  EXPECT_TRUE(Previews(Large(3), "Fountain"));
  EXPECT_TRUE(Shown(Placement().confirmButton.Get()));
  EXPECT_FALSE(Shown(Placement().noticeBoard.Get()));
  TapSlot(Large(5));
  EXPECT_TRUE(Previews(Large(5), "Fountain"));
  EXPECT_FALSE(Large(3).currentObject);  // the preview moved
  EXPECT_TRUE(Highlighted(Large(3)));
  EXPECT_TRUE(SavedLarge().empty());  // nothing written before the confirm
  const int saves = Saves();
  // Drops what entering and the two taps played, so the count of one below belongs to the confirm.
  sounds.Clear();
  Tap(Placement().confirmButton.Get());
  // Exactly one record: slot 3 was previewed first but left nothing behind, since only the slot
  // chosen at the confirm is written.
  EXPECT_EQ(SavedLarge(), (std::vector<ThemeScenePropSaveData>{{"L2", 5}}));
  EXPECT_TRUE(TriggerSet(Large(5), "LockIn"));
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_EQ(placed, 1);
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_FALSE(Placement().IsShown());
  // Fatal, because back() on an empty list is undefined.
  ASSERT_FALSE(sounds.Calls().empty());
  EXPECT_EQ(sounds.Count(Sound::Fx::Confirm), 1u);
  const Sound::PlayCall& call = sounds.Calls().back();  // after play mode was started
  EXPECT_EQ(call.id, Sound::Fx::Confirm);
  EXPECT_FLOAT_EQ(call.volume, 1.0f);
  EXPECT_FALSE(call.looping);
  EXPECT_FLOAT_EQ(call.delay, 0.0f);
  EXPECT_EQ(call.trackNumber, -1);
  EXPECT_EQ(call.limitTimer, 0);
  EXPECT_EQ(call.position, engine::Vector3{});
  // The placed prop stays when the next bought prop comes to be placed.
  Hub().ShowPlacementMode(LargeProp(3));
  EXPECT_TRUE(Previews(Large(5), "Fountain"));
  EXPECT_FALSE(Highlighted(Large(5)));
}

TEST_F(PlacementModeTest, ARecordWrittenMeanwhileForTheChosenSlotIsReplaced) {
  Enter();
  TapSlot(Large(5));
  // Added after the choice was made, so the check made when choosing could not have seen it.
  SavedLarge().push_back({"L1", 5});
  Placement().ConfirmPlacementClicked();
  // A slot holds one record: {"L1", 5} gives way to {"L2", 5} and is not kept beside it.
  EXPECT_EQ(SavedLarge(), (std::vector<ThemeScenePropSaveData>{{"L2", 5}}));
}

TEST_F(PlacementModeTest, AStrayConfirmWithoutASlotDoesNothing) {
  Enter();
  const int saves = Saves();
  Placement().ConfirmPlacementClicked();
  EXPECT_TRUE(SavedLarge().empty());
  EXPECT_EQ(Saves(), saves);
  // Without a chosen slot the confirm does not leave the mode either, so the prop can still be
  // placed.
  EXPECT_TRUE(Hub().inPlacementMode);
}

TEST_F(PlacementModeTest, BackFollowsThePreviewTheLargePropTutorialAndTheFreeSlots) {
  struct Case {
    const char* name;
    bool preview;
    bool tutorialDue;
    bool noFreeSlot;
    bool toPlayMode;
  };
  // A tutorial cannot be unseen: the due rows come first.
  const Case cases[] = {
      {"preview, tutorial due", true, true, false, false},
      {"no preview, tutorial due", false, true, false, false},
      {"no preview, tutorial due, no free slot", false, true, true, true},
      {"preview, tutorial seen", true, false, false, false},
      {"no preview, tutorial seen", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.tutorialDue) Profile().SetTutorialAsSeen(TutorialType::LargeSceneItem);
    ASSERT_EQ(Profile().ShouldRunTutorial(TutorialType::LargeSceneItem), c.tutorialDue);
    SavedLarge().clear();
    // Fills slots 0, 3 and 5, which leaves a large prop nowhere to go.
    if (c.noFreeSlot) SavedLarge() = {{"L1", 0}, {"L3", 3}, {"L2", 5}};
    Enter();
    if (c.preview) TapSlot(Large(3));
    ASSERT_EQ(static_cast<bool>(Placement().selectedSlot), c.preview);
    Placement().PlacementModeBackClicked();
    Frame();
    EXPECT_EQ(Hub().inPlayMode, c.toPlayMode);
    EXPECT_FALSE(Placement().selectedSlot);
    if (c.preview) {
      EXPECT_FALSE(Large(3).currentObject);
      EXPECT_TRUE(Shown(Placement().noticeBoard.Get()));
      EXPECT_FALSE(Shown(Placement().confirmButton.Get()));
    }
    // These records were the test's own set-up; once they are gone, anything left would have been
    // written by the back press.
    if (c.noFreeSlot) SavedLarge().clear();
    EXPECT_TRUE(SavedLarge().empty());  // the prop stays unplaced
    // Some rows end still in placement mode, so each one returns to play mode for the next to
    // enter afresh.
    Hub().ShowPlayMode();
    Frame();
  }
}

TEST_F(PlacementModeTest, TheReturnButtonAndTheBackKeyRunTheBackRules) {
  // With the tutorial seen, a back without a preview is free to leave, which the second step below
  // relies on.
  Profile().SetTutorialAsSeen(TutorialType::LargeSceneItem);
  // False means the key was not used, so a hidden mode does not swallow it.
  EXPECT_FALSE(Placement().OnGoBack());  // hidden
  Enter();
  TapSlot(Large(3));
  Tap(Placement().returnButton.Get());
  EXPECT_TRUE(Hub().inPlacementMode);
  EXPECT_FALSE(Placement().selectedSlot);
  EXPECT_TRUE(Placement().OnGoBack());
  Frame();
  EXPECT_TRUE(Hub().inPlayMode);
}

TEST_F(PlacementModeTest, TheClickGateDecidesWhetherTapsChooseSlots) {
  struct Case {
    std::int32_t mask;
    bool chosen;
  };
  // Only the PlaceProp bit counts: Play alone refuses the tap, and adding Play to PlaceProp does
  // not block it.
  const Case cases[] = {{ToMask(UIClickOptions::None), false},
                        {ToMask(UIClickOptions::PlaceProp), true},
                        {ToMask(UIClickOptions::Play | UIClickOptions::PlaceProp), true},
                        {ToMask(UIClickOptions::Play), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    Enter();
    // Written after entering, so that the row's mask is the one in force when the tap comes.
    Hub().clickOptions = c.mask;
    TapSlot(Large(3));
    EXPECT_EQ(static_cast<bool>(Placement().selectedSlot), c.chosen);
    // Two rows in the middle choose a slot; without this the last row would start with one still
    // selected.
    Placement().ClearSlot();
  }
}

TEST_F(PlacementModeTest, ASlotDestroyedWithItsSceneIsForgottenAndConfirmDoesNothing) {
  Enter();
  TapSlot(Large(3));
  // From here the selection refers to a destroyed slot, so confirm and back must both act as if
  // none were chosen. Large(3) may not be used again in this test.
  engine::DestroyImmediate(Large(3).gameObject());
  const int saves = Saves();
  Placement().ConfirmPlacementClicked();
  Placement().PlacementModeBackClicked();
  EXPECT_TRUE(SavedLarge().empty());
  EXPECT_EQ(Saves(), saves);
}

}  // namespace
}  // namespace root_test
