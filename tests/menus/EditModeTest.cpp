// Edit mode in the hub: entering it, picking slots by scripted taps, the chooser of bought props,
// choices written and saved at once, and the ways back to play mode.
#include "tests/menus/HubModesFixture.h"

#include "engine/ui/Image.h"

namespace root_test {
namespace {

class EditModeTest : public HubModesTest {
 protected:
  EditMode& Edit() { return *Hub().editMode; }
  // The chooser's buttons in order (the template is not among them).
  std::vector<engine::GameObject*> Offered() {
    std::vector<engine::GameObject*> out;
    engine::Transform* content = Edit().selectionContainer.Get();
    for (int i = 0; content && i < content->childCount(); ++i) out.push_back(content->GetChild(i)->gameObject());
    return out;
  }
  static void Choose(engine::GameObject* button) { Tap(button->GetComponent<RedererBallButton>()); }
  // Placed as a saved placement is replayed.
  void Place(ThemeSlot& slot, const ThemeScenePropData& prop, bool large = true) {
    slot.OnObjectPlaced("Jungle", kScene, prop, false, false);
    (large ? Profile().savedLargeProps : Profile().savedSmallProps)[kScene].push_back({prop.id, slot.index});
  }
};

TEST_F(EditModeTest, EnteringShowsTheNoticeAndHighlightsEveryPlacedLargeAndSmallProp) {
  Place(Large(3), LargeProp(1));
  Place(Small(1), Hub().smallProps[0], false);
  Hub().ShowEditMode();
  EXPECT_TRUE(Hub().inEditMode);
  EXPECT_FALSE(Hub().inPlayMode);
  EXPECT_TRUE(Edit().IsShown());
  EXPECT_TRUE(Shown(Edit().noticeBoard.Get()));
  EXPECT_FALSE(Shown(Edit().selection.Get()));
  EXPECT_TRUE(Highlighted(Large(3)));
  EXPECT_TRUE(Highlighted(Small(1)));
  EXPECT_FALSE(Highlighted(Large(0)));  // empty slots have nothing to highlight
  EXPECT_FALSE(Shown(Play().playMode.Get()));
}

TEST_F(EditModeTest, ATapOnTheMainSlotPicksNothing) {
  Profile().purchasedProps[kScene] = {"L1"};
  Hub().ShowEditMode();
  TapSlot(Main());
  EXPECT_FALSE(Edit().selectedSlot);
  EXPECT_TRUE(Shown(Edit().noticeBoard.Get()));
}

TEST_F(EditModeTest, ALargeSlotOffersTheBoughtLargePropsInTheScenesOrder) {
  Profile().purchasedProps[kScene] = {"L3", "S1", "L1"};
  Place(Large(3), LargeProp(2));
  Hub().ShowEditMode();
  ASSERT_TRUE(Highlighted(Large(3)));
  TapSlot(Large(3));
  ASSERT_EQ(Edit().selectedSlot.Get(), &Large(3));
  EXPECT_FALSE(Shown(Edit().noticeBoard.Get()));
  EXPECT_TRUE(Shown(Edit().selection.Get()));
  const auto offered = Offered();
  ASSERT_EQ(offered.size(), 2u);
  for (engine::GameObject* button : offered) {
    EXPECT_TRUE(button->activeSelf());
    EXPECT_NE(FindUtil::Child<engine::Image>(button->transform(), "Image"), nullptr);
  }
  // The scene's order: the first button places L1 (the statue's template).
  Tap(offered[0]->GetComponent<RedererBallButton>());
  EXPECT_EQ(ObjectName(Large(3)), "Statue");
  // The edited slot shows its object plainly.
  EXPECT_FALSE(Highlighted(Large(3)));
  EXPECT_TRUE(Large(3).prefabContainer->gameObject()->activeSelf());
}

TEST_F(EditModeTest, EachChoicePlacesThePropWritesOneRecordForTheSlotAndSaves) {
  Profile().purchasedProps[kScene] = {"L1", "L3"};
  SavedLarge() = {{"L2", 0}, {"L1", 5}};
  ScopedSoundRecorder sounds;
  Hub().ShowEditMode();
  TapSlot(Large(3));
  const int saves = Saves();
  for (const char* id : {"L1", "L3"}) {
    SCOPED_TRACE(id);
    const auto offered = Offered();
    ASSERT_EQ(offered.size(), 2u);
    Choose(offered[std::string(id) == "L1" ? 0 : 1]);
    EXPECT_EQ(ObjectName(Large(3)), std::string(id) == "L1" ? "Statue" : "Bandstand");
    EXPECT_TRUE(TriggerSet(Large(3), "Placement"));
    Frame();
  }
  // Props placed elsewhere are offered and kept where they are; slot 3 holds one record.
  EXPECT_EQ(SavedLarge(), (std::vector<ThemeScenePropSaveData>{{"L2", 0}, {"L1", 5}, {"L3", 3}}));
  EXPECT_EQ(Saves(), saves + 2);
  EXPECT_EQ(sounds.Count(Sound::Fx::PlaceBuilding), 2u);
  EXPECT_EQ(Offered().size(), 2u);  // rebuilt after each choice, no leftovers
  EXPECT_TRUE(Hub().inEditMode);
}

TEST_F(EditModeTest, ASecondSlotGivesTheFirstItsHighlightBackAndCallsTheHooksInOrder) {
  Place(Large(3), LargeProp(1));
  Place(Large(5), LargeProp(2));
  Hub().ShowEditMode();
  TapSlot(Large(3));
  Hooks().clear();
  TapSlot(Large(5));
  EXPECT_EQ(Hooks(), (std::vector<std::string>{"OnDeselected Large3", "OnSelected Large5"}));
  EXPECT_EQ(Edit().prevSlot.Get(), &Large(3));
  EXPECT_TRUE(Highlighted(Large(3)));
  EXPECT_FALSE(Highlighted(Large(5)));
}

TEST_F(EditModeTest, NoBoughtPropsOfTheSizeGiveAnEmptyChooserAndTheTemplateSurvivesRebuilds) {
  Profile().purchasedProps[kScene] = {"L1"};
  Hub().ShowEditMode();
  TapSlot(Small(0));
  EXPECT_TRUE(Shown(Edit().selection.Get()));
  EXPECT_TRUE(Offered().empty());
  Edit().RebuildAvailableUpgrades(ThemeSlotSize::LARGE);
  Edit().RebuildAvailableUpgrades(ThemeSlotSize::LARGE);
  Frame();
  EXPECT_EQ(Offered().size(), 1u);
  ASSERT_TRUE(Edit().selectionPrefab);
  EXPECT_FALSE(Edit().selectionPrefab->activeSelf());
  EXPECT_EQ(Edit().selectionPrefab->transform()->parent(), Edit().selection->transform());
}

TEST_F(EditModeTest, AChoiceWithoutASlotOrForAMissingSceneListChangesNothingOrCreatesTheList) {
  Profile().purchasedProps[kScene] = {"L1"};
  Hub().ShowEditMode();
  const int saves = Saves();
  Edit().SelectProp(LargeProp(1));  // no slot chosen: nowhere to go
  EXPECT_TRUE(SavedLarge().empty());
  EXPECT_EQ(Saves(), saves);
  // A damaged profile without the scene's list gets one on the first write.
  Profile().savedLargeProps.erase(kScene);
  TapSlot(Large(5));
  Choose(Offered().at(0));
  EXPECT_EQ(SavedLarge(), (std::vector<ThemeScenePropSaveData>{{"L1", 5}}));
}

TEST_F(EditModeTest, BackAndTheReturnButtonGoToPlayMode) {
  EXPECT_FALSE(Edit().OnGoBack());  // hidden: the key is not used
  Hub().ShowEditMode();
  EXPECT_TRUE(Edit().OnGoBack());
  Frame();
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_FALSE(Edit().IsShown());
  Hub().ShowEditMode();
  Tap(Edit().returnButton.Get());
  Frame();
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_TRUE(Shown(Play().playMode.Get()));
  // The escape key goes the same way, through the hub.
  Hub().ShowEditMode();
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(3.0 / 60.0);
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_FALSE(Shown(ui->quitPopup.Get()));
}

TEST_F(EditModeTest, FramesWithoutAReleaseCastNoRayAndAHeldPressPicksNothing) {
  Place(Large(3), LargeProp(1));
  Hub().ShowEditMode();
  script.Press(ScreenPointOf(Large(3))).NextFrame(5);
  Frames(5.0 / 60.0);
  EXPECT_FALSE(Edit().selectedSlot);
  script.Release().NextFrame();
  Frames(2.0 / 60.0);
  EXPECT_EQ(Edit().selectedSlot.Get(), &Large(3));
}

}  // namespace
}  // namespace root_test
