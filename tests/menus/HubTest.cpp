// The hub inside the root view over its shipped scene: what a reveal builds and starts, the
// automatic pre-game panel and its limit, the saved placements, the click gate, Back and the
// road from the play button through the pre-game panel to the level.
#include "tests/menus/HubFixture.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/menus/CrossPromoPopup.h"

namespace root_test {
namespace {

TEST_F(HubTest, ARevealWithEmptyIdsBuildsTheDefaultSceneWithItsSlotsAndEntersPlayMode) {
  Load();
  Profile().activeTheme = "";
  Profile().activeScene = "";
  GoToHub();
  ASSERT_TRUE(Hub().IsRevealed());
  EXPECT_EQ(Profile().activeTheme, "Jungle");
  EXPECT_EQ(Profile().activeScene, "VirezeTownHall");
  EXPECT_EQ(Hub().themeId, "VirezeTownHall");
  EXPECT_EQ(Hub().GetLargeSlotIndexes(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Hub().GetSmallSlotIndexes(), (std::vector<int>{0, 1}));
  ASSERT_TRUE(Hub().mainSlot);
  EXPECT_EQ(ObjectName(*Hub().mainSlot), "TownHall");
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_FALSE(Hub().inEditMode);
  EXPECT_FALSE(Hub().inPlacementMode);
  // No metadata: no pre-game panel; the play label names the level as the player counts it.
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_EQ(Play().playText->text(), "PlayLevel 1");
  // The previous scene's objects never pile up: a second reveal leaves one scene.
  GoToHub();
  engine::Transform* container = FindUtil::Child(Hub().Root()->transform(), "ScenePrefab");
  EXPECT_EQ(container->childCount(), 1);
}

// Each reveal ends by starting the player's sync, whatever its guarded steps did.
TEST_F(HubTest, EveryRevealStartsAPlayerSync) {
  Load();
  int syncs = 0;
  ui->player->SyncDoneEvent.Add([&] { ++syncs; });
  GoToHub();
  ASSERT_TRUE(Hub().IsRevealed());
  EXPECT_EQ(syncs, 1);
  GoToHub();
  EXPECT_EQ(syncs, 2);
}

TEST_F(HubTest, OnlyTheFirstPendingTutorialStartsAndItKeepsThePreGamePanelShut) {
  Load(true);
  GoToHub(AfterWin());
  EXPECT_EQ(Hub().tutorialStarts, 1);
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_EQ(Profile().preGameShown, 0);
}

TEST_F(HubTest, APendingLargeItemTutorialPlacesTheStatueInLargeSlotOneBeforeTheLoad) {
  Load(true);
  for (TutorialType t : kHubTutorials)
    if (t != TutorialType::LargeSceneItem && t != TutorialType::DangerClose && t != TutorialType::EndOfHandHold)
      Profile().SetTutorialAsSeen(t);
  GoToHub();
  const auto& saved = Profile().savedLargeProps["VirezeTownHall"];
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], (ThemeScenePropSaveData{"Statue", 1}));
  EXPECT_FALSE(Profile().ShouldRunTutorial(TutorialType::LargeSceneItem));
  EXPECT_EQ(ObjectName(*Hub().largeSlots[1]), "Statue");
  EXPECT_EQ(ObjectName(*Hub().largeSlots[0]), "");
}

TEST_F(HubTest, FiveAutomaticPreGamePanelsThenTheHelperSpeechAndTheCountStartsAgain) {
  Load();
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    GoToHub(AfterWin());
    EXPECT_TRUE(PreGame().IsShown());
    EXPECT_TRUE(PreGame().homeButton->activeSelf());  // opened from a finished level
    EXPECT_EQ(Profile().preGameShown, i);
    PreGame().Hide();
  }
  GoToHub(AfterWin());
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_EQ(Profile().preGameShown, 0);
  // The tip itself is the hub tutorials' (not registered here): the hub asked for one and kept it.
  EXPECT_FALSE(Hub().helperCharacter.empty());
  EXPECT_EQ(Profile().seenReturnTutorials.size(), 1u);
  // A reveal that asks for no panel also resets the count.
  GoToHub(AfterWin());
  EXPECT_EQ(Profile().preGameShown, 1);
  GoToHub();
  EXPECT_EQ(Profile().preGameShown, 0);
}

TEST_F(HubTest, SavedPlacementsReplayInAssetOrderAndANewMainPropUpgradesOnce) {
  Load();
  auto& large = Profile().savedLargeProps["VirezeTownHall"];
  // Two entries naming one slot: both go to the first slot with that index, in the asset's order.
  large = {{"Fountain", 2}, {"Statue", 2}, {"Ghost", 0}};
  Profile().savedMainProps["VirezeTownHall"].push_back({"RepairedObject", 0});
  Profile().newProps["VirezeTownHall"] = {"RepairedObject"};
  GoToHub();
  EXPECT_EQ(ObjectName(*Hub().largeSlots[2]), "Fountain");  // Statue first, then Fountain replaced it
  EXPECT_EQ(ObjectName(*Hub().largeSlots[0]), "");          // an unknown prop is skipped
  engine::GameObject* hall = Hub().mainSlot->currentObject.Get();
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(FindUtil::Child(hall, "Repaired")->activeSelf());
  EXPECT_FALSE(FindUtil::Child(hall, "Broken")->activeSelf());
  EXPECT_TRUE(Profile().newProps["VirezeTownHall"].empty());
  EXPECT_TRUE(Hub().largeSlots[2]->platformOnObject->activeSelf());
}

TEST_F(HubTest, HighlightsGoToFreeSlotsOfThePropsSizeAndToPlacedPropsOnly) {
  Load();
  Profile().savedLargeProps["VirezeTownHall"] = {{"Statue", 0}};
  GoToHub();
  auto previewing = [](const ThemeSlot& slot) { return slot.highlightContainer->gameObject()->activeSelf(); };
  ThemeScenePropData fountain("Fountain", ThemeSlotSize::LARGE);
  Hub().HighlightAvailableSlots(fountain);
  EXPECT_FALSE(previewing(*Hub().largeSlots[0]));  // taken by the statue
  EXPECT_TRUE(previewing(*Hub().largeSlots[1]));
  EXPECT_TRUE(previewing(*Hub().largeSlots[2]));
  EXPECT_FALSE(previewing(*Hub().smallSlots[0]));
  Hub().ClearHighlights();
  for (const auto& slot : Hub().largeSlots) EXPECT_FALSE(previewing(*slot));
  // Every large slot taken: nothing to highlight; a main prop never highlights.
  Profile().savedLargeProps["VirezeTownHall"] = {{"Statue", 0}, {"Fountain", 1}, {"Bandstand", 2}};
  Hub().HighlightAvailableSlots(fountain);
  Hub().HighlightAvailableSlots(ThemeScenePropData("RepairedObject", ThemeSlotSize::MAIN));
  for (const auto& slot : Hub().largeSlots) EXPECT_FALSE(previewing(*slot));
  EXPECT_FALSE(previewing(*Hub().mainSlot));
  // Edit mode's view: the placed props, each in its own slot.
  Profile().savedLargeProps["VirezeTownHall"] = {{"Statue", 1}};
  Hub().HighlightAll();
  EXPECT_FALSE(previewing(*Hub().largeSlots[0]));
  EXPECT_TRUE(previewing(*Hub().largeSlots[1]));
  EXPECT_FALSE(previewing(*Hub().smallSlots[1]));
}

TEST_F(HubTest, NotificationSlotsFireOnceEachAndAnEmptySlotFiresNothing) {
  Load();
  GoToHub();
  std::vector<std::string> fired;
  Hub().ClaimedReward(true);  // empty slots: nothing happens
  Hub().OnClaimedReward = [&](bool completed) { fired.push_back(completed ? "reward done" : "reward"); };
  Hub().OnPlacedProp = [&] { fired.push_back("placed"); };
  // A slot that clears itself while it runs (as a finishing tutorial does).
  Hub().OnClickedTutorial = [&] {
    fired.push_back("tap");
    Hub().OnClickedTutorial = nullptr;
  };
  Hub().ClaimedReward(true);
  Hub().PlacedProp();
  Hub().ClickedTutorial();
  Hub().ClickedTutorial();
  EXPECT_EQ(fired, (std::vector<std::string>{"reward done", "placed", "tap"}));
}

TEST_F(HubTest, ACompletedSceneStartsItsOutroOnce) {
  Load();
  Profile().completedScenes.insert("VirezeTownHall");
  GoToHub();
  EXPECT_EQ(Hub().outroStarts, 1);
  EXPECT_TRUE(Profile().seenOutros.contains("VirezeTownHall"));
  GoToHub();
  EXPECT_EQ(Hub().outroStarts, 1);
}

TEST_F(HubTest, AnUnknownSceneIsLoggedAndPlayModeStillOpens) {
  Load();
  Profile().activeScene = "Atlantis";
  GoToHub();
  EXPECT_TRUE(Hub().inPlayMode);
  EXPECT_TRUE(Hub().largeSlots.empty());
  EXPECT_FALSE(Hub().mainSlot);
}

TEST_F(HubTest, TheClickGateAndTheLeaveHandlersFollowTheMask) {
  Load();
  GoToHub();
  struct Case {
    std::int32_t mask;
    UIClickOptions option;
    bool general;
    bool expected;
  };
  const Case cases[] = {
      {0, UIClickOptions::Play, true, true},
      {0, UIClickOptions::Play, false, false},
      {ToMask(UIClickOptions::None), UIClickOptions::Play, true, false},
      {ToMask(UIClickOptions::None), UIClickOptions::None, true, true},
      {ToMask(UIClickOptions::Play), UIClickOptions::Play, false, true},
      {ToMask(UIClickOptions::Play), UIClickOptions::Wiki, true, false},
  };
  for (const Case& c : cases) {
    Hub().clickOptions = c.mask;
    EXPECT_EQ(Hub().CanClick(c.option, c.general), c.expected) << c.mask << " " << ToMask(c.option);
  }
  int leaves = 0;
  Hub().OnClickedLeaveScreen = [&] { ++leaves; };
  Hub().clickOptions = ToMask(UIClickOptions::None);
  Hub().OnGoToGamePlayClicked();
  Hub().OnStoreClicked();
  Frames(0.5);
  EXPECT_EQ(leaves, 0);
  EXPECT_FALSE(Noted("LoadLevel 1"));
  Hub().clickOptions = ToMask(UIClickOptions::Play);
  Hub().OnGoToGamePlayClicked();
  Frames(1.0);
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(Noted("LoadLevel 1"));
}

TEST_F(HubTest, BackOpensTheQuitPopupAndClosesItAgainButAnOpenPanelTakesItFirst) {
  Load();
  GoToHub();
  ASSERT_TRUE(ui->quitPopup);
  Hub().OnGoBack();
  EXPECT_TRUE(ui->quitPopup->activeSelf());
  Hub().OnGoBack();
  EXPECT_FALSE(ui->quitPopup->activeSelf());
  Play().ShowPreGame();
  Frames(0.2);
  ASSERT_TRUE(PreGame().IsShown());
  Hub().OnGoBack();
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_FALSE(ui->quitPopup->activeSelf());
}

TEST_F(HubTest, ThePlayButtonOpensThePreGamePanelAndGoStartsTheLoopedLevel) {
  Load();
  Profile().levelIndex = 2;
  GoToHub();
  int opened = 0;
  int closed = 0;
  Hub().OnOpenedPreGame = [&] { ++opened; };
  Hub().OnClosedPreGame = [&] { ++closed; };
  Tap(Play().playButton.Get());
  Frames(0.3);
  ASSERT_TRUE(PreGame().IsShown());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(PreGame().title->text(), "PlayLevel 2");
  EXPECT_FALSE(PreGame().homeButton->activeSelf());  // opened by the player, not after a level
  EXPECT_TRUE(PreGame().standardBanner->activeSelf());
  ASSERT_TRUE(PreGame().objectives.objectiveContainers[0]);
  EXPECT_TRUE(PreGame().objectives.objectiveContainers[0]->activeSelf());  // the level's first objective
  EXPECT_FALSE(PreGame().fireMeter.IsShown());  // level 2: no streak meter yet
  Journal().clear();
  Tap(FindUtil::Child<RedererBallButton>(PreGame().container->transform(), "GoButton"));
  Frames(1.0);
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_EQ(closed, 0);  // Go leaves without the close report
  EXPECT_TRUE(Noted("LoadLevel " + std::to_string(Profile().LoopedLevelIndex())));
}

TEST_F(HubTest, ATutorialThatLetsOnlyPlayThroughCannotBeEscapedThroughThePanel) {
  Load();
  GoToHub();
  Hub().clickOptions = ToMask(UIClickOptions::Play);
  Play().ShowPreGame();
  Frames(0.2);
  ASSERT_TRUE(PreGame().IsShown());
  EXPECT_FALSE(PreGame().closeButton->interactable());
  EXPECT_TRUE(PreGame().OnGoBack());  // the back key is still taken
  EXPECT_TRUE(PreGame().IsShown());
}

TEST_F(HubTest, APanelGoneOrClosedBeforeItsLevelFileArrivesIsLeftAlone) {
  Load();
  GoToHub();
  // Go before the level file is read: the late read shows nothing on a closed panel.
  Play().ShowPreGame();
  ASSERT_TRUE(PreGame().IsShown());
  Journal().clear();
  PreGame().PlayLevel();
  Frames(1.0);
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_FALSE(PreGame().standardBanner->activeSelf());
  EXPECT_TRUE(Noted("LoadLevel 1"));
  // The whole view tree destroyed while the read is pending: nothing is touched afterwards.
  GoToHub();
  Play().ShowPreGame();
  ui.reset();
  Run(0.5);
}

// The daily panel as a stand-in that records its openings and answers whether it showed.
class AnsweringDailyRewards : public PlaceholderDailyRewardUI {
 public:
  AnsweringDailyRewards(std::vector<std::string>* log, bool answer) : log_(log), answer_(answer) {}
  bool Reveal() override {
    log_->push_back("DailyRewardUI");
    return answer_;
  }

 private:
  std::vector<std::string>* log_;
  bool answer_;
};

// A hosted popup that records its openings and answers whether it showed something.
class AnsweringPart : public PlaceholderHubPart {
 public:
  AnsweringPart(std::string name, std::vector<std::string>* log, bool answer)
      : PlaceholderHubPart(name), log_(log), answer_(answer) {}
  bool Show() override {
    log_->push_back(name);
    return answer_;
  }

 private:
  std::vector<std::string>* log_;
  bool answer_;
};

TEST_F(HubTest, RevealPopupsStopAtTheFirstShownAndThePreGameOnlyStepsNeedAFinishedLevel) {
  std::vector<std::string> opened;
  // The cross-promotion popup is the real one: without a configured service its preload ends at
  // once in the "NotLoaded" display.
  std::map<std::string, bool> answers = {{"GiftPopup", true}, {"Gifting", false}};
  IDailyRewardUI::Register([&opened] { return std::make_unique<AnsweringDailyRewards>(&opened, false); });
  for (const auto& [name, answer] : answers) {
    const std::string n = name;
    const bool a = answer;
    HubParts::Register(n, [n, a, &opened] { return std::make_unique<AnsweringPart>(n, &opened, a); });
  }
  Load();
  Profile().startDate = 0;  // long ago: the cross-promotion day has passed
  Profile().giveLoginReward = true;
  Profile().levelIndex = 3;
  auto* promo = dynamic_cast<CrossPromoPopup*>(Play().crossPromoPopup.get());
  ASSERT_NE(promo, nullptr);
  GoToHub(AfterWin());
  // Below level 4 the login gift waits; with a finished level the pre-game-only steps are asked.
  EXPECT_TRUE(promo->noPromoAvailable->activeSelf());
  EXPECT_EQ(opened, (std::vector<std::string>{"DailyRewardUI", "Gifting"}));
  EXPECT_TRUE(Profile().giveLoginReward);
  EXPECT_TRUE(PreGame().IsShown());
  PreGame().Hide();

  opened.clear();
  Profile().levelIndex = 4;
  promo->noPromoAvailable->SetActive(false);
  GoToHub();
  // No finished level: neither cross-promotion nor daily reward; the gift shows and ends the chain.
  EXPECT_EQ(opened, (std::vector<std::string>{"GiftPopup"}));
  EXPECT_FALSE(promo->noPromoAvailable->activeSelf());
  EXPECT_FALSE(Profile().giveLoginReward);
  EXPECT_EQ(Profile().preGameShown, 0);

  // A shown popup keeps the pre-game panel shut and resets the count.
  opened.clear();
  Profile().giveLoginReward = true;
  Profile().preGameShown = 3;
  GoToHub(AfterWin());
  EXPECT_FALSE(PreGame().IsShown());
  EXPECT_EQ(Profile().preGameShown, 0);
}

TEST_F(HubTest, TheGoalsButtonShowsFromLevelTenAndTheEventsButtonWithoutEventsNever) {
  Load();
  for (int level : {9, 10}) {
    Profile().levelIndex = level;
    GoToHub();
    EXPECT_EQ(Play().goalsButton->gameObject()->activeSelf(), level >= 10) << level;
    EXPECT_FALSE(Play().eventsButton->gameObject()->activeSelf());
  }
}

struct StreakCase {
  int levelIndex;
  int winStreak;
  bool meter;
  bool offer;
};

class PreGameStreakTest : public HubTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(PreGameStreakTest, TheMeterAndTheOfferFollowTheLevelAndTheStreak) {
  const StreakCase c = GetParam();
  Load();
  Profile().levelIndex = c.levelIndex;
  Profile().winStreak = c.winStreak;
  GoToHub();
  Play().ShowPreGame();
  Frames(0.3);
  ASSERT_TRUE(PreGame().IsShown());
  EXPECT_EQ(PreGame().fireMeter.IsShown(), c.meter);
  EXPECT_EQ(PreGame().onFireButton->activeSelf(), c.offer);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreGameStreakTest,
                         ::testing::Values(StreakCase{5, 0, false, false}, StreakCase{6, 0, true, true},
                                           StreakCase{6, 2, true, true}, StreakCase{6, 3, true, false}));

TEST_F(HubTest, BuyingAStreakAtThePriceSucceedsAndOneBelowAsksTheMiniStore) {
  Load();
  Profile().levelIndex = 12;  // "hard" in the shipped levels
  Profile().winStreak = 1;
  GoToHub();
  Frames(1.0);  // the settings refresh the reveal started has ended
  auto sku = std::make_shared<Sku>();
  sku->settings.onFireMainMenuCost = 30;
  SkuSettings::SetInstance(sku);
  auto* miniStore = dynamic_cast<RecordingMiniStore*>(Play().miniStore.get());
  ASSERT_NE(miniStore, nullptr);
  Play().ShowPreGame();
  Frames(0.3);
  EXPECT_TRUE(PreGame().hardBanner->activeSelf());
  EXPECT_FALSE(PreGame().standardBanner->activeSelf());
  EXPECT_EQ(PreGame().onFireCost->text(), "30");

  Profile().virezeMoney = 29;
  PreGame().TryPurchaseOnFire();
  EXPECT_EQ(Profile().winStreak, 1);
  EXPECT_EQ(Profile().virezeMoney, 29);
  ASSERT_EQ(miniStore->reveals.size(), 1u);
  EXPECT_TRUE(miniStore->reveals[0].outOfMM);
  EXPECT_EQ(miniStore->reveals[0].neededMM, 1);
  EXPECT_TRUE(PreGame().onFireButton->activeSelf());

  EXPECT_TRUE(analytics->Named("SpentVirezeMoney").empty()) << "nothing spent";
  Profile().virezeMoney = 30;
  PreGame().TryPurchaseOnFire();
  EXPECT_EQ(Profile().winStreak, 3);
  EXPECT_EQ(Profile().virezeMoney, 0);
  const auto spent = analytics->Named("SpentVirezeMoney");
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(spent[0].Get("game_index"), "-1");
  EXPECT_EQ(spent[0].Get("cost"), "30");
  EXPECT_EQ(spent[0].Get("vireze_money_remaining"), "0");
  EXPECT_EQ(spent[0].Get("reason"), "Purchase On Fire - Main Menu");
  EXPECT_FALSE(PreGame().onFireButton->activeSelf());
  EXPECT_EQ(PreGame().fireMeter.step(), 3);
  EXPECT_EQ(miniStore->reveals.size(), 1u);
}

}  // namespace
}  // namespace root_test
