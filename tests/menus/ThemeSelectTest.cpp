// The scene selection screen over its shipped layout inside the real view tree and hub: the card
// states a profile gives, the free unlock with its report, the moves to a scene, the guide's
// click restrictions, the timers, and handlers that change or remove the screen under a press.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/LocalizedTexts.h"
#include "src/menus/ThemeSelect.h"
#include "tests/menus/MetaScreensFixture.h"

namespace root_test {
namespace {

using Options = ThemeSelect::UIClickOptions;

std::int32_t ToMaskOf(Options o) { return static_cast<std::int32_t>(o); }

class ThemeSelectTest : public MetaScreensTest {
 protected:
  void SetUp() override {
    MetaScreensTest::SetUp();
    UiScreenRegistry::RegisterScreen("ThemeSelect", [] { return std::make_unique<ThemeSelect>(); });
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      triggers.push_back(a.gameObject()->name() + " " + std::string(trigger));
    });
    Load();
    if (HasFatalFailure()) return;
    loop->SetInputHook(script.Hook());
  }
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    if (loop) loop->SetInputHook(nullptr);
    MetaScreensTest::TearDown();
  }

  ThemeSelect& Screen() { return *dynamic_cast<ThemeSelect*>(ui->themeSelect); }
  ThemeSelectObject& Card(const std::string& scene) { return *Screen().themeSelectButtons.at(scene); }
  void Open() {
    triggers.clear();
    ui->MoveToThemeSelect();
    Frames(0.5);
    ASSERT_TRUE(Screen().IsRevealed());
  }
  // Reopens the screen so every card is rebuilt from the profile.
  void Reopen() {
    ui->MoveToMainMenu();
    Frames(0.5);
    Open();
  }
  void Complete(const std::string& scene, std::int64_t rewardInTicks = 36'000'000'000) {
    Profile().unlockedScenes.insert(scene);
    Profile().completedScenes.insert(scene);
    Profile().rewardTimers[scene] = DateTime(TimeUtil::OnlineTime().Ticks() + rewardInTicks, DateTimeKind::Utc);
  }
  bool Locked(const std::string& scene) { return Card(scene).animator->GetBool("Locked"); }
  bool Sent(const std::string& scene, const char* trigger) const {
    return std::find(triggers.begin(), triggers.end(), scene + " " + trigger) != triggers.end();
  }
  std::vector<std::string> Sent(const char* trigger) const {
    std::vector<std::string> out;
    const std::string suffix = std::string(" ") + trigger;
    for (const auto& t : triggers)
      if (t.ends_with(suffix)) out.push_back(t.substr(0, t.size() - suffix.size()));
    return out;
  }
  int Saves() const { return ui->player->SaveCount(); }
  int Named(const char* event) const { return static_cast<int>(analytics->Named(event).size()); }
  static bool On(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

  std::vector<std::string> triggers;
  engine::ScriptedInput script;
};

TEST_F(ThemeSelectTest, AFreshProfileShowsTheTownHallInProgressAndEveryOtherSceneLocked) {
  Open();
  ThemeSelectObject& hall = Card("VirezeTownHall");
  const int total = hall.TotalProps();
  ASSERT_GT(total, 0);
  EXPECT_FALSE(Locked("VirezeTownHall"));
  EXPECT_TRUE(On(hall.fillbar));
  EXPECT_EQ(hall.fillBarCount->text(), "0/" + std::to_string(total));
  EXPECT_FLOAT_EQ(hall.fillBarAmount->fillAmount(), 0.0f);
  for (const auto& [scene, card] : Screen().themeSelectButtons) {
    if (scene == "VirezeTownHall") continue;
    SCOPED_TRACE(scene);
    EXPECT_TRUE(Locked(scene));
    EXPECT_FALSE(On(card->fillbar));
    EXPECT_FALSE(On(card->timer));
    EXPECT_FALSE(On(card->collect));
    EXPECT_FALSE(card->unlockButton->gameObject()->activeSelf());
    EXPECT_FALSE(card->goButton->gameObject()->activeSelf());
  }
  EXPECT_TRUE(hall.goButton->gameObject()->activeSelf());
  EXPECT_FALSE(hall.unlockButton->gameObject()->activeSelf());
  EXPECT_TRUE(Sent("Unlock").empty());
  EXPECT_EQ(Screen().firstUnlockStarts, 0);
}

TEST_F(ThemeSelectTest, TheCompletedTownHallMakesOnlyTheParkPathUnlockableAndStartsTheGuide) {
  Complete("VirezeTownHall");
  Open();
  EXPECT_EQ(Sent("Unlock"), std::vector<std::string>{"ParkPath"});
  EXPECT_TRUE(Locked("ParkPath"));
  EXPECT_TRUE(Card("ParkPath").unlockButton->gameObject()->activeSelf());
  EXPECT_FALSE(Card("ParkPath").goButton->gameObject()->activeSelf());
  EXPECT_EQ(Screen().firstUnlockStarts, 1);
  // The completed scene shows its reward timer, not the bar.
  EXPECT_TRUE(On(Card("VirezeTownHall").timer));
  EXPECT_FALSE(On(Card("VirezeTownHall").collect));
  EXPECT_FALSE(On(Card("VirezeTownHall").fillbar));
  // Every reveal clears what a guide restricted.
  Screen().clickOptions = ToMaskOf(Options::None);
  Screen().runningTutorial = true;
  Reopen();
  EXPECT_EQ(Screen().clickOptions, 0);
  EXPECT_FALSE(Screen().runningTutorial);
}

TEST_F(ThemeSelectTest, UnlockingOneOfTwoJungleScenesClosesTheOtherSavesAndReportsTheUnlockOrder) {
  Complete("VirezeTownHall");
  Complete("ParkPath");
  Open();
  EXPECT_EQ(Sent("Unlock"), (std::vector<std::string>{"VillageMarket", "BananaFarm"}));
  triggers.clear();
  const int saves = Saves();
  Tap(Card("VillageMarket").unlockButton.Get());
  EXPECT_EQ(Sent("Lock"), std::vector<std::string>{"BananaFarm"});
  EXPECT_FALSE(Card("BananaFarm").unlockButton->gameObject()->activeSelf());
  EXPECT_TRUE(Card("VillageMarket").goButton->gameObject()->activeSelf());
  EXPECT_TRUE(Sent("VillageMarket", "Unlock"));
  EXPECT_FALSE(Locked("VillageMarket"));
  EXPECT_TRUE(Profile().unlockedScenes.contains("VillageMarket"));
  EXPECT_EQ(Profile().newlyUnlockedScene, "VillageMarket");
  EXPECT_EQ(Saves(), saves + 1);
  const auto reports = analytics->Named("UnlockScene");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Get("scene_name"), "VillageMarket");
  EXPECT_EQ(reports[0].Get("scenes_unlocked"), "VirezeTownHall|ParkPath|VillageMarket");
}

// The buttons answer for the profile, not for the card's look: an unlock press on a scene the
// profile does not let the player unlock, or a go press on a locked scene, does nothing.
TEST_F(ThemeSelectTest, PressesOnALockedCardDoNothing) {
  Open();
  const int saves = Saves();
  Tap(Card("OnTheBeach").unlockButton.Get());
  Tap(Card("ParkPath").goButton.Get());
  Tap(Card("VirezeTownHall").unlockButton.Get());  // already unlocked
  Frames(0.5);
  EXPECT_EQ(Saves(), saves);
  EXPECT_FALSE(Profile().unlockedScenes.contains("OnTheBeach"));
  EXPECT_EQ(Profile().activeScene, "VirezeTownHall");
  EXPECT_EQ(Named("UnlockScene"), 0);
  EXPECT_TRUE(Screen().IsRevealed());
}

TEST_F(ThemeSelectTest, GoingToTheActiveSceneReturnsToTheHubWithoutAReport) {
  Open();
  int selected = 0;
  Screen().OnSelectScene = [&] { ++selected; };
  Tap(Card("VirezeTownHall").goButton.Get());
  Frames(1.0);
  EXPECT_TRUE(Revealed(ui->mainMenu));
  EXPECT_EQ(Named("ChangeScene"), 0);
  EXPECT_EQ(selected, 1);
}

TEST_F(ThemeSelectTest, AJustUnlockedSceneOpensItsIntroAndLaterMovesStraightToTheHubWithAReport) {
  Complete("VirezeTownHall");
  Profile().purchasedProps["VirezeTownHall"] = {"StartingObject", "RepairedObject"};
  Open();
  int selected = 0;
  Screen().OnSelectScene = [&] { ++selected; };
  Tap(Card("ParkPath").unlockButton.Get());
  const int saves = Saves();
  Tap(Card("ParkPath").goButton.Get());
  EXPECT_EQ(Profile().newlyUnlockedScene, "");
  EXPECT_EQ(Profile().activeScene, "ParkPath");
  EXPECT_GE(Saves(), saves + 2);  // the new active scene, then the cleared mark
  EXPECT_EQ(selected, 1);         // the guide's last step waits for it on this path too
  Frames(1.0);
  EXPECT_TRUE(Revealed(ui->sceneIntro));
  EXPECT_EQ(Named("ChangeScene"), 0);

  // Back to the town hall: an earlier scene, loaded directly and reported once the hub shows.
  // (Every visit starts without the last visit's hooks.)
  Open();
  EXPECT_FALSE(Screen().OnSelectScene);
  Screen().OnSelectScene = [&] { ++selected; };
  Tap(Card("VirezeTownHall").goButton.Get());
  Frames(3.0);
  EXPECT_TRUE(Revealed(ui->mainMenu));
  EXPECT_EQ(Profile().activeScene, "VirezeTownHall");
  const auto reports = analytics->Named("ChangeScene");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Get("scene_id"), "VirezeTownHall");
  EXPECT_EQ(reports[0].Get("scene_unlocks"), "StartingObject|RepairedObject");
  EXPECT_EQ(reports[0].Get("previous_scene_id"), "ParkPath");
  EXPECT_EQ(reports[0].Get("previous_scene_unlocks"), "StartingObject");
  EXPECT_EQ(selected, 2);
}

// What each restriction of the first-unlock guide lets through: the unlock and the go of the
// "ParkPath" card, the button row and Back.
TEST_F(ThemeSelectTest, TheGuidesRestrictionsLetThroughOnlyWhatTheyName) {
  struct Case {
    Options option;
    bool unlocks, goes, home;
  };
  const Case cases[] = {{Options::None, false, false, false},
                        {Options::UnlockParkPath, true, false, false},
                        {Options::GoParkPath, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    Profile().unlockedScenes.clear();
    Profile().unlockedScenes.insert("VirezeTownHall");
    Profile().activeScene = "VirezeTownHall";
    Complete("VirezeTownHall");
    Reopen();
    Screen().clickOptions = ToMaskOf(c.option);
    // The go press needs an unlocked scene; the unlock press needs it still locked.
    if (c.option == Options::GoParkPath) Profile().unlockedScenes.insert("ParkPath");
    Screen().UnlockTheme("Jungle", "ParkPath");
    EXPECT_EQ(Profile().newlyUnlockedScene == "ParkPath", c.unlocks);
    Screen().SelectTheme("Jungle", "VirezeTownHall");  // not the guide's scene
    Frames(0.2);
    EXPECT_TRUE(Screen().IsRevealed());
    EXPECT_EQ(Screen().CanClick(Options::Home, true), c.home);
    Screen().SelectTheme("Jungle", "ParkPath");
    EXPECT_EQ(Profile().activeScene == "ParkPath", c.goes);
    Profile().newlyUnlockedScene.clear();
    Profile().activeScene = "VirezeTownHall";
  }
  // Back and the row: with everything restricted, Escape does not leave.
  Reopen();
  Screen().clickOptions = ToMaskOf(Options::None);
  Frames(0.1);
  EXPECT_FALSE(Screen().mainMenuButtonGroup.homeButton->interactable());
  Screen().OnHomeClicked();
  script.TapKey(engine::KeyCode::Escape).NextFrame(2);
  Frames(0.5);
  EXPECT_TRUE(Screen().IsRevealed());
}

TEST_F(ThemeSelectTest, TimersShowTheRemainingTimeAndRewriteOnlyWhenTheSecondChanges) {
  Complete("VirezeTownHall");
  Complete("ParkPath", -10'000'000);  // ready a second ago
  Open();
  ThemeSelectObject& hall = Card("VirezeTownHall");
  Profile().rewardTimers["VirezeTownHall"] =
      DateTime(TimeUtil::OnlineTime().Ticks() + 90 * 10'000'000LL + 5'000'000, DateTimeKind::Utc);  // 90.5 s
  Frames(1.0 / 60.0);
  EXPECT_EQ(hall.timerText->text(), "00:01:30");
  EXPECT_TRUE(On(hall.timer));
  EXPECT_TRUE(On(Card("ParkPath").collect));
  EXPECT_FALSE(On(Card("ParkPath").timer));
  const int writes = hall.timerWrites;
  Frames(0.25);
  EXPECT_EQ(hall.timerWrites, writes);
  Frames(1.0);
  EXPECT_EQ(hall.timerText->text(), "00:01:29");
  EXPECT_EQ(hall.timerWrites, writes + 1);
  // A reward that becomes ready while the screen is open: the timer stays, at zero.
  Frames(91.0);
  EXPECT_EQ(hall.timerText->text(), "00:00:00");
  EXPECT_TRUE(On(hall.timer));
}

TEST_F(ThemeSelectTest, TheBackgroundIsLoadedOnlyForASceneOfTheCatalogue) {
  Profile().activeScene = "../../Secrets";
  Open();
  EXPECT_EQ(Screen().bgImage->spriteObject(), nullptr);
  EXPECT_FALSE(Decoded("Secrets"));
  Profile().activeScene = "ParkPath";
  Reopen();
  Frames(0.5);
  EXPECT_NE(Screen().bgImage->spriteObject(), nullptr);
  EXPECT_TRUE(Decoded("BlurBackgrounds/ParkPath.svg"));
}

// Handlers that act on the screen from inside a press: one that clears itself and presses again,
// one that removes the screen's view; the press finishes and later frames touch nothing gone.
TEST_F(ThemeSelectTest, AHandlerThatClearsItselfOrUnloadsTheScreenLeavesThePressWhole) {
  Complete("VirezeTownHall");
  Complete("ParkPath");
  Open();
  int unlocked = 0;
  Screen().OnUnlockedScene = [&] {
    ++unlocked;
    Screen().OnUnlockedScene = nullptr;
    Screen().UnlockTheme("Jungle", "BananaFarm");  // no longer unlockable: the first one closed it
  };
  Tap(Card("VillageMarket").unlockButton.Get());
  EXPECT_EQ(unlocked, 1);
  EXPECT_FALSE(Profile().unlockedScenes.contains("BananaFarm"));
  EXPECT_EQ(Named("UnlockScene"), 1);

  Complete("VillageMarket");
  Reopen();
  Screen().OnUnlockedScene = [&] { Screen().Unload(); };
  Tap(Card("BananaFarm").unlockButton.Get());
  EXPECT_EQ(Named("UnlockScene"), 2);
  Frames(1.0);  // frames over the unloaded view
  EXPECT_TRUE(Profile().unlockedScenes.contains("BananaFarm"));
}

}  // namespace
}  // namespace root_test
