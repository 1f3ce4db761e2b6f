// A new player's whole first session, played through the screen: the game started as its
// executable starts it, headless at 540x960 on a fixed clock and seed, with a fresh profile. Only
// scripted pointer input acts. The driver taps every armed tap target and the one control that the
// running guide lets through (the mask names it: the scene store, the play button and then the
// pre-game panel's play, the canister and its collection, a large slot and the confirm, the scene
// reward); the scene store's one offered prop; the win panel's way home; the levels are won by
// the automated aim. The road: story, level 1, the shop intro, the repair, the shop outro, the
// clock, the boomerang intro, level 2 with the pombletonium speech, the canister intro, the
// statue, its placement, level 3 with danger close, the end of hand-holding and level 4's play
// from the pre-game panel.
//
// The guides' reports must follow their tables in that order, the flags must be marked in the
// guide's order, the pre-game panel opens only from the play button, and nothing is logged as an
// error. A screenshot of each guide's first step, taken just before the driver's first tap in it,
// goes to a folder quorbit-first-session-<n> in the temporary folder, for the eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlacementMode.h"
#include "src/menus/PlayMode.h"
#include "src/menus/SceneStore.h"
#include "src/menus/ThemeSlot.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;
using Opt = UIClickOptions;

// The first level's own guides (the story and level 1's) have their road in GuidedLevelOneTest;
// here they are only passed through.
bool FirstLevelsOwn(const std::string& category) { return category == "Intro Tutorial" || category == "In Game Intro"; }

class FirstSessionRoadTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-session-");
    loop_.SetInputHook(script_.Hook());
    // A folder of its own per run (parallel runs of other builds write theirs), kept for the eye.
    shots_ = std::filesystem::temp_directory_path() /
             ("quorbit-first-session-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(shots_);
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      GameplayUI* play = Play();
      if (play && &a == play->tutorialAnimator.Get()) playTriggers.emplace_back(trigger);
      MainMenu* hub = Hub();
      if (hub && &a == hub->tutorialAnimator.Get()) hubTriggers.emplace_back(trigger);
    });
  }
  void TearDown() override {
    engine::Animator::SetTriggerRecorder(nullptr);
    AnalyticsManager::SetSink(nullptr);
    GameRunTest::TearDown();
  }

  // One frame, and what the frame changed that the road watches: newly seen flags in the order
  // they appear, the pre-game panel's openings.
  void Frame() {
    loop_.RunFrames(1, kFrame, *clock_);
    Watch();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Watch() {
    if (UI::instance && UI::instance->player) {
      const auto seen = static_cast<std::uint32_t>(UI::instance->player->Data().SeenTutorials());
      for (std::uint32_t bit = 1; bit != 0 && bit <= static_cast<std::uint32_t>(TutorialType::DedorezizizaIntro);
           bit <<= 1)
        if ((seen & bit) && !(seenBits_ & bit)) marked.push_back(static_cast<TutorialType>(bit));
      seenBits_ = seen;
    }
    const bool open = PreGameOpen();
    if (open && !preGameWasOpen_) {
      if (!playTapped_) ADD_FAILURE() << "the pre-game panel opened by itself; last report: " << LastReport();
      playTapped_ = false;
    }
    preGameWasOpen_ = open;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  // A tap at the middle of a canvas widget, through the pointer input. The first tap of a guide
  // that has started is preceded by its screenshot: its first step as the player sees it.
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    ShootPending();
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Frames(6);
  }
  // A tap on a scene object through the hub's camera.
  void TapWorld(engine::Camera* camera, engine::Transform* target) {
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(target, nullptr);
    ShootPending();
    const engine::Vector3 at = camera->WorldToScreenPoint(target->position());
    script_.Click({at.x, at.y});
    Frames(6);
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    EXPECT_TRUE(backend_->SaveScreenshot((shots_ / (name + ".png")).string())) << name;
  }

  UI& Ui() { return *UI::instance; }
  PlayerProfileData& Profile() { return Ui().player->Data(); }
  GameplayUI* Play() { return UI::instance ? dynamic_cast<GameplayUI*>(UI::instance->gameplay) : nullptr; }
  MainMenu* Hub() { return UI::instance ? dynamic_cast<MainMenu*>(UI::instance->mainMenu) : nullptr; }
  SceneStore* Shop() { return UI::instance ? dynamic_cast<SceneStore*>(UI::instance->sceneStore) : nullptr; }
  MainMenuTutorial* Story() {
    return UI::instance ? dynamic_cast<MainMenuTutorial*>(UI::instance->mainMenuTutorial) : nullptr;
  }
  engine::Transform* TitleButton() {
    auto* view = UI::instance ? dynamic_cast<UiViewBase*>(UI::instance->title) : nullptr;
    return view && view->Root() ? FindUtil::Child(view->Root()->transform(), "Button", true) : nullptr;
  }
  engine::Transform* HubChild(const char* name) {
    MainMenu* hub = Hub();
    return hub && hub->Root() ? FindUtil::Child(hub->Root()->transform(), name, false) : nullptr;
  }
  static bool Active(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  bool PreGameOpen() { return Active(HubChild("PreGamePopUp")); }
  std::string LastReport() const { return reports.empty() ? std::string() : reports.back(); }

  // The scene store's one prop with its buy button showing.
  engine::Transform* OfferedItem(std::string* id) {
    SceneStore* shop = Shop();
    engine::Transform* list = shop ? shop->buttonContainer.Get() : nullptr;
    for (int i = 0; list && i < list->childCount(); ++i) {
      engine::Transform* item = list->GetChild(i);
      engine::Transform* buy = FindUtil::Child(item, "PurchaseButton", false);
      if (!Active(buy)) continue;
      if (id) {
        auto* title = FindUtil::Child<engine::Text>(item, "Title");
        *id = title ? title->text() : std::string();
      }
      return buy;
    }
    return nullptr;
  }

  // --- the driver: one action a look, on whatever screen shows ---

  // The story: its taps, then its play button.
  bool DriveStory() {
    MainMenuTutorial* story = Story();
    if (!story || !story->IsRevealed()) return false;
    if (story->stepIndex >= 6) {
      Tap(FindUtil::Child(story->Root()->transform(), "PlayButton", true));
    } else if (story->tutorialInteractor && story->tutorialInteractor->interactable() && story->OnClickedTutorial) {
      Tap(story->tutorialInteractor->transform());
    }
    return true;
  }

  // A level: the guide's tap target, the card its prompt names, the automated aim; after the win
  // and its guide, the way home.
  bool DriveLevel() {
    GameplayUI* play = Play();
    if (!play || !play->initialized || !play->IsRevealed()) return false;
    if (!script_.empty()) return true;
    if (play->tutorialInteractor && play->tutorialInteractor->activeInHierarchy() && play->OnClickedTutorial) {
      homeWait_ = 0;
      Tap(play->tutorialInteractor->transform());
      return true;
    }
    Level* level = play->level.get();
    if (!level) return true;
    if (level->CurrentStateType() == LevelStateType::GameWon || level->IsGameOver()) {
      aiming_ = false;
      engine::Transform* home = FindUtil::Child(play->Root()->transform(), "MainMenuButton", false);
      // The guide that speaks over the win panel has the last word: home only once its tap
      // target has stayed down for 1.5 s (each tap wait arms it after 0.5 s).
      if (Active(home) && ++homeWait_ > 90) {
        homeWait_ = 0;
        Tap(home);
      }
      return true;
    }
    if (level->CurrentStateType() != LevelStateType::WaitForShot) {
      aiming_ = false;
      return true;
    }
    auto& cards = play->widgets.virezeButtonHandler.virezeButtons;
    const std::string last = playTriggers.empty() ? std::string() : playTriggers.back();
    if (last == "SelectBomb" && play->allowSelection && level->GetSelectedVirezeIndex() != 2) {
      Tap(cards[2].button->transform());
    } else if (last == "SelectArbelo" && play->allowSelection && level->GetSelectedVirezeIndex() != 0) {
      Tap(cards[0].button->transform());
    } else if (!aiming_ && play->allowDrag && play->levelCamera) {
      aiming_ = true;
      const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(*level);
      const engine::Vector3 screen = play->levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
      const engine::Vector2 at{screen.x, screen.y};
      script_.Press(at);
      for (int i = 0; i < 8; ++i) script_.NextFrame().MoveTo(at);
      script_.NextFrame().Release().NextFrame();
    }
    return true;
  }

  // The hub: the tap target, else the one control the mask lets through.
  bool DriveHub() {
    MainMenu* hub = Hub();
    if (!hub || !hub->IsRevealed()) return false;
    if (hub->tutorialInteractor && hub->tutorialInteractor->activeInHierarchy() && hub->OnClickedTutorial) {
      Tap(hub->tutorialInteractor->transform());
      return true;
    }
    const std::int32_t mask = hub->GetClickOption();
    auto is = [mask](Opt option) { return mask == static_cast<std::int32_t>(option); };
    if (is(Opt::SceneStore) && hub->OnClickedLeaveScreen) {
      Tap(HubChild("SceneStoreButton"));
    } else if (is(Opt::Play) && (hub->OnOpenedPreGame || hub->OnClickedLeaveScreen)) {
      if (PreGameOpen()) {
        Tap(FindUtil::Child(HubChild("PreGamePopUp"), "GoButton"));
      } else {
        playTapped_ = true;
        Tap(HubChild("PlayButton"));
      }
    } else if (is(Opt::Pombletonium) && (hub->OnOpenedPombletonium || hub->OnUpdatedRederertones)) {
      engine::Transform* popup = HubChild("PombletoniumPopup");
      if (Active(popup)) {
        engine::Transform* collect = FindUtil::Child(FindUtil::Child(popup, "PombletoniumObject1"), "CollectButton");
        if (Active(collect)) Tap(collect);
      } else {
        Tap(HubChild("PombletoniumButton"));
      }
    } else if (is(Opt::PlaceProp) && hub->OnPlacedProp && hub->inPlacementMode) {
      if (!hub->placementMode->selectedSlot) {
        for (const auto& slot : hub->largeSlots)
          if (slot && slot->index == 1) TapWorld(hub->camera.Get(), slot->transform());
      } else {
        Tap(FindUtil::Child(HubChild("PlacementMode"), "Confirm"));
      }
    } else if (is(Opt::ClaimReward) && hub->OnClaimedReward) {
      engine::Transform* claim = HubChild("ProgressButton");
      if (Active(claim)) Tap(claim);
    }
    return true;
  }

  // The scene store: the tap target, else the one prop on offer once the guide lets a purchase
  // through.
  bool DriveShop() {
    SceneStore* shop = Shop();
    if (!shop || !shop->IsRevealed()) return false;
    if (shop->tutorialInteractor && shop->tutorialInteractor->activeInHierarchy() && shop->OnClickedTutorial) {
      Tap(shop->tutorialInteractor->transform());
    } else if (!shop->stopPurchases && shop->OnPurchasedCosmeticItem) {
      std::string title;
      if (engine::Transform* buy = OfferedItem(&title)) {
        bought.push_back(title);
        money.push_back("buy " + title + " holding " + std::to_string(Profile().virezeMoney));
        Tap(buy);
      }
    }
    return true;
  }

  // Notes each guide's first report; the screenshot waits for the driver's next tap.
  void NoteStartedGuides() {
    for (; reportsLooked_ < reports.size(); ++reportsLooked_) {
      const std::string category = reports[reportsLooked_].substr(0, reports[reportsLooked_].find(": "));
      if (FirstLevelsOwn(category) || !shotCategories_.insert(category).second) continue;
      pendingShot_ += (pendingShot_.empty() ? "" : "+") + category;
    }
  }
  void ShootPending() {
    if (pendingShot_.empty()) return;
    std::string name = pendingShot_;
    pendingShot_.clear();
    std::replace(name.begin(), name.end(), ' ', '-');
    Shot(std::to_string(++shotIndex_) + "-" + name);
    shotNames.push_back(name);
  }

  std::vector<std::string> reports;
  std::vector<std::string> playTriggers;
  std::vector<std::string> hubTriggers;
  std::vector<TutorialType> marked;
  std::vector<std::string> bought;
  std::vector<std::string> shotNames;
  std::vector<std::string> money;  // the vireze money at each level's start and each purchase
  std::filesystem::path shots_;    // this run's screenshots
  engine::ScriptedInput script_;

 private:
  std::uint32_t seenBits_ = 0;
  bool preGameWasOpen_ = false;
  bool playTapped_ = false;
  bool aiming_ = false;
  int homeWait_ = 0;
  std::set<std::string> shotCategories_;
  std::size_t reportsLooked_ = 0;
  std::string pendingShot_;
  int shotIndex_ = 0;
};

TEST_F(FirstSessionRoadTest, ANewPlayerIsGuidedFromTheStoryToLevelFour) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  AnalyticsManager::SetSink(std::make_shared<e2e_test::GuideReports>(reports));
  ASSERT_TRUE(RunUntil([&] { return Active(TitleButton()); }, 20.0));
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Story() && Story()->IsRevealed(); }, 20.0)) << "no story for a new player";

  // The whole session, one look a frame, until level 4 has started. A road on which nothing new
  // is reported, triggered or started for four minutes has stalled.
  std::vector<int> levelsStarted;
  std::size_t seenEvents = 0;
  int idle = 0;
  const int stall = static_cast<int>(240.0 / kFrame);
  std::string trail;
  for (; idle < stall; ++idle) {
    Frame();
    GameplayUI* play = Play();
    if (play && play->initialized && (levelsStarted.empty() || levelsStarted.back() != play->levelIndex) &&
        play->IsRevealed()) {
      levelsStarted.push_back(play->levelIndex);
      money.push_back("level " + std::to_string(play->levelIndex) + " holding " +
                      std::to_string(Profile().virezeMoney));
    }
    if (!levelsStarted.empty() && levelsStarted.back() == 4) break;
    if (HasFatalFailure()) return;
    const std::size_t events = reports.size() + hubTriggers.size() + playTriggers.size() + levelsStarted.size();
    if (events != seenEvents) {
      seenEvents = events;
      idle = 0;
    }
    NoteStartedGuides();
    // A player waits for the loading curtain to go before tapping what it covers.
    if (Ui().loading && Ui().loading->activeInHierarchy()) continue;
    if (DriveStory() || DriveLevel() || DriveShop()) continue;
    DriveHub();
  }
  for (const auto& r : reports) trail += "\n  " + r;
  for (const auto& m : money) trail += "\n  " + m;
  if (idle >= stall) {
    Shot("stalled");
    MainMenu* hub = Hub();
    trail += "\n hub revealed " + std::to_string(hub && hub->IsRevealed()) + " mask " +
             std::to_string(hub ? hub->GetClickOption() : -1) + " placement " +
             std::to_string(hub && hub->inPlacementMode);
    for (const auto& t : hubTriggers) trail += " " + t;
    for (const auto& entry : log_->entries)
      if (entry.type != engine::LogType::Log) trail += "\n " + entry.message;
  }
  ASSERT_LT(idle, stall) << "the session stalled; reports:" << trail;
  EXPECT_EQ(levelsStarted, (std::vector<int>{1, 2, 3, 4}));

  // Every guide after level 1's, in the road's order, each as its table has it. A guide that the
  // navigation out of the last one starts reports its first step before the last one's end row
  // (that row comes at the old guide's next look), so each guide's rows are compared on their own
  // and the guides by the order of their first rows.
  using Table = std::pair<std::string, std::vector<std::string>>;
  const std::vector<Table> expected = {
      {"Shop Intro", {"Intro", "Mayor Talking 2", "Tap Shop", "Go To Shop"}},
      {"Shop Purchase Intro", {"Entry", "Zezer Talking 1", "Purchase Repaired Object", "Leave Shop"}},
      {"Shop Outro", {"Shop Return", "Mayor Want Clock", "Go Get Clock", "Tap Shop", "Go To Shop"}},
      {"Shop Purchase Outro", {"Entry", "Purchase Clock"}},
      {"Boomerang Intro",
       {"Entry", "Mayor Talking 1", "Boomerang Talking 1", "Mayor Talking 2", "Tap Play", "Tap Pre Game Play",
        "Go To Level"}},
      {"In Game Pombletonium Intro",
       {"Entry", "Mayor Talking 1", "Mayor Talking 2", "Zelbo Talking 1", "Zelbo Talking 2", "Exit"}},
      {"Pombletonium Canister Intro",
       {"Entry", "Zelbo Talking 1", "Open Pombletonium Popup", "Collect Pombletonium", "Start Shop Part 2",
        "Tap Shop", "Go To Shop"}},
      {"Shop Large Scene Item", {"Entry", "Purchase Statue", "Leave Store"}},
      {"Statue Placement Tutorial",
       {"Entry", "Place Prop", "Mayor Talking 1", "Mayor Talking 2", "Mayor Talking 3", "Claim Reward", "Tap Play",
        "Tap Pre Game Play", "Play Level"}},
      {"Danger Close",
       {"Entry", "Dod Talking 1", "Super Vireze Talking 1", "Dod Talking 2", "Dod Exit", "Wait For Game Over",
        "Exit"}},
      {"Scene Powerup Explaination",
       {"Mayor Talking 1", "Mayor Talking 2", "Mayor Talking 3", "Zelbo Talking 1", "Mayor Talking 4", "Tap Play",
        "Tap Pre Game Play", "Go To Level"}},
  };
  std::vector<Table> got;
  for (const auto& r : reports) {
    const std::string category = r.substr(0, r.find(": "));
    if (FirstLevelsOwn(category)) continue;
    auto it = std::find_if(got.begin(), got.end(), [&](const Table& t) { return t.first == category; });
    if (it == got.end()) it = got.insert(got.end(), Table{category, {}});
    it->second.push_back(r.substr(category.size() + 2));
  }
  std::vector<std::string> order, expectedOrder;
  for (const auto& t : got) order.push_back(t.first);
  for (const auto& t : expected) expectedOrder.push_back(t.first);
  EXPECT_EQ(order, expectedOrder) << trail;
  for (const auto& [category, rows] : expected) {
    auto it = std::find_if(got.begin(), got.end(), [&](const Table& t) { return t.first == category; });
    if (it != got.end()) {
      EXPECT_EQ(it->second, rows) << category;
    }
  }

  // The flags, in the guide's order.
  EXPECT_EQ(marked, (std::vector<TutorialType>{TutorialType::Intro, TutorialType::ShopIntro, TutorialType::ShopOutro,
                                               TutorialType::FirstTowerIntro, TutorialType::PombletoniumGain,
                                               TutorialType::Pombletonium, TutorialType::LargeSceneItemIntro,
                                               TutorialType::LargeSceneItem, TutorialType::DangerClose,
                                               TutorialType::EndOfHandHold}));
  // The store sold what each guide asked for, from what the levels paid.
  EXPECT_EQ(bought, (std::vector<std::string>{Ui().GetText("VirezeTownHall.RepairedObject"),
                                              Ui().GetText("VirezeTownHall.Clock"),
                                              Ui().GetText("VirezeTownHall.Statue")}));
  ASSERT_EQ(Profile().savedLargeProps["VirezeTownHall"].size(), 1u);
  EXPECT_EQ(Profile().savedLargeProps["VirezeTownHall"][0].id, "Statue");
  EXPECT_EQ(Profile().collectedTiers["VirezeTownHall"], 1);

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
  std::string names;
  for (const auto& n : shotNames) names += " " + n;
  RecordProperty("screenshots", names);
  std::string purse;
  for (const auto& m : money) purse += m + "; ";
  RecordProperty("money", purse);
  std::cout << "[ money    ] " << purse << "\n[ shots    ] " << shots_.string() << ":" << names << std::endl;
}

}  // namespace
