// A new player's whole first session, played through the screen: the game started as its
// executable starts it, headless at 540x960 on a fixed clock and seed, with a fresh profile. Only
// scripted pointer input acts. The driver taps every armed tap target and the one control that the
// running guide lets through (the mask names it: the scene store, the play button and then the
// pre-game panel's play, the canister and its collection, a large slot and the confirm, the scene
// reward); the scene store's one offered prop; the levels are played by the shared level driver
// (its guides' taps, cards and merges, the aim from the live board) and left by their panel's way
// on; once no guide holds the hub, Play and the pre-game panel's Go start the next level. The road:
// story, level 1 played in one of the ways players play it, the shop intro, the repair, the shop
// outro, the clock, the boomerang intro, level 2 with the pombletonium speech, the canister intro,
// the statue, its placement, level 3 with danger close, the end of hand-holding, and the levels on
// to the last with their own guides (a lost level played again, after waiting for a life when the
// lives ran out), then the hub with no guide or tip left over it, nothing locked and the next
// level next.
//
// The guides' reports must follow their tables in that order, the flags must be marked in the
// guides' order, the pre-game panel opens only from the play button while the guides hold the
// player's hand, and nothing is logged as an error. A screenshot of each guide's first step, taken
// just before the driver's first tap in it, and of the hub at the end goes to a folder
// quorbit-first-session-<n> in the temporary folder, for the eye.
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
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/economy/Goals.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/Level.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlacementMode.h"
#include "src/menus/PlayMode.h"
#include "src/menus/SceneStore.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/PreGamePanel.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tutorials/MainMenuTutorial.h"
#include "tests/e2e/GameRunFixture.h"
#include "tests/e2e/IntroPlays.h"

namespace {

using namespace Quorbit;
using Opt = UIClickOptions;

// The first level's own guides (the story and level 1's) have their roads in GuidedLevelOneTest
// and IntroPlaysTest; here they are only passed through.
bool FirstLevelsOwn(const std::string& category) { return category == "Intro Tutorial" || category == "In Game Intro"; }

// The session's last level: the goals join the hub from level 10, and the road ends on the hub
// that offers level 11. A level lost until the lives run out is played again once the game has
// given a life back, with the tray's powerups on retries.
constexpr int kLastLevel = 10;
// The first shots of the best few whose follow-up shot is weighed too. A shot weighed alone
// loses level 8 (a board of seventy layers to clear in seven shots) in some of the ways of
// playing level 1, and a level lost once is played again without the win streak's bonuses.
constexpr int kLookAhead = 4;

class FirstSessionRoadTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-session-");
    UseScript(input_);
    // A folder of its own per run (parallel runs of other builds write theirs), kept for the eye.
    shots_ = std::filesystem::temp_directory_path() /
             ("quorbit-first-session-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(shots_);
    ListenToTheHub();
  }
  void TearDown() override {
    Frames(1.0);  // the hub's settings refresh finishes
    engine::Animator::SetTriggerRecorder(nullptr);
    GameRunTest::TearDown();
  }
  // The hub guide's triggers (the level driver records the play screen's while a level runs, and
  // leaves no recorder behind).
  void ListenToTheHub() {
    engine::Animator::SetTriggerRecorder([this](const engine::Animator& a, std::string_view trigger) {
      MainMenu* hub = Hub();
      if (hub && &a == hub->tutorialAnimator.Get()) hubTriggers.emplace_back(trigger);
    });
  }

  // After each frame, what the frame changed that the road watches: newly seen flags in the order
  // they appear, the pre-game panel's openings.
  void AfterFrame() override {
    if (UI::instance && UI::instance->player) {
      const auto seen = static_cast<std::uint32_t>(UI::instance->player->Data().SeenTutorials());
      for (std::uint32_t bit = 1; bit != 0 && bit <= static_cast<std::uint32_t>(TutorialType::DedorezizizaIntro);
           bit <<= 1)
        if ((seen & bit) && !(seenBits_ & bit)) marked.push_back(static_cast<TutorialType>(bit));
      seenBits_ = seen;
    }
    const bool open = PreGameOpen();
    // Once the guides let go, a won level's way home opens the next level's panel by itself.
    if (open && !preGameWasOpen_ && !(seenBits_ & static_cast<std::uint32_t>(TutorialType::EndOfHandHold))) {
      if (!playTapped_) ADD_FAILURE() << "the pre-game panel opened by itself; last report: " << LastReport();
      playTapped_ = false;
    }
    preGameWasOpen_ = open;
  }
  // The first tap of a guide that has started is preceded by its screenshot: its first step as
  // the player sees it.
  void Tap(engine::Transform* widget) {
    ShootPending();
    GameRunTest::Tap(widget);
  }
  // A tap on a scene object through the hub's camera.
  void TapWorld(engine::Camera* camera, engine::Transform* target) {
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(target, nullptr);
    ShootPending();
    const engine::Vector3 at = camera->WorldToScreenPoint(target->position());
    input_.Click({at.x, at.y});
    for (int i = 0; i < 6; ++i) Frame();
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    EXPECT_TRUE(backend_->SaveScreenshot((shots_ / (name + ".png")).string())) << name;
  }

  PlayerProfileData& Profile() { return Ui().player->Data(); }
  static SceneStore* Shop() { return UI::instance ? dynamic_cast<SceneStore*>(UI::instance->sceneStore) : nullptr; }
  engine::Transform* HubChild(const char* name) { return On(Hub(), name); }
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

  // A level that has started, by the level driver (level 1 aimed in `row`'s way), to its panel's
  // way home; a lost level is played again with other aims.
  bool DriveLevel(const e2e_test::IntroPlay& row) {
    GameplayUI* play = Play();
    if (!play || !play->initialized || !play->level || !play->IsRevealed()) return false;
    const int index = play->levelIndex;
    levelsStarted.push_back(index);
    money.push_back("level " + std::to_string(index) + " holding " + std::to_string(Profile().virezeMoney));
    SCOPED_TRACE("level " + std::to_string(index));
    LevelPlan plan;
    plan.attempt = tries_[index]++;
    // From level 5 a level lost loses the win streak's bonuses for the next: there each shot is
    // weighed with the best shot after it.
    if (index >= 5) plan.lookAhead = kLookAhead;
    // There a level out of shots is played on by the continue offer's advertisement (a new
    // player cannot pay for "+5 shots"): a try lost outright loses the streak, and with it the
    // levels from 8 on are seldom won.
    if (index >= 5) plan.takeContinue = true;
    if (index == 1) plan.aim = e2e_test::IntroAims(row);
    // On a retry a player reaches for what the tray holds, one kind after the other.
    if (plan.attempt >= 1) plan.powerup = HeldPowerup();
    const LevelEnd end = PlayLevel(plan, &reports);
    if (end.continueWatched || end.continueBought) playedOn.push_back(index);
    ListenToTheHub();
    if (!end.ended) {
      ADD_FAILURE() << "level " << index << " did not end with a way on: " << end.stuck;
      return true;
    }
    if (!end.won) {
      lost.push_back(index);
      // A player tries a level a few times, each time aiming otherwise.
      if (tries_[index] >= 12) ADD_FAILURE() << "level " << index << " was not won in " << tries_[index] << " tries";
    }
    HomeFromPanel();
    return true;
  }

  PowerUpType HeldPowerup() {
    const auto& kinds = PowerupsEnumUtil::UseablePowerups;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const PowerUpType kind = kinds[helps_++ % kinds.size()];
      if (Profile().GetPowerupCount(kind) > 0) return kind;
    }
    return PowerUpType::None;
  }

  // The hub: the tap target, else the one control the mask lets through; with nothing held back
  // and no guide speaking for a second, the daily reward, then Play and Go.
  bool DriveHub() {
    MainMenu* hub = Hub();
    if (!hub || !hub->IsRevealed()) return false;
    if (hub->tutorialInteractor && hub->tutorialInteractor->activeInHierarchy() && hub->OnClickedTutorial) {
      free_ = 0;
      Tap(hub->tutorialInteractor->transform());
      return true;
    }
    const std::int32_t mask = hub->GetClickOption();
    auto is = [mask](Opt option) { return mask == static_cast<std::int32_t>(option); };
    if (mask != 0 || Active(hub->tutorialContainer.Get())) free_ = 0;
    if (is(Opt::SceneStore) && hub->OnClickedLeaveScreen) {
      Tap(HubChild("SceneStoreButton"));
    } else if (is(Opt::Play) && (hub->OnOpenedPreGame || hub->OnClickedLeaveScreen)) {
      TapPlayOrGo();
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
    } else if (mask == 0 && ++free_ > 60 && !stopAtHub) {
      free_ = 0;
      TakeDailyReward();
      WaitForALife();
      TapPlayOrGo();
    }
    return true;
  }
  // Out of lives, a player leaves the game on the hub until its timer brings one back (the game's
  // own regeneration, by the time the game itself keeps), then plays again. The wait is one long
  // frame on the run's clock, as a device that slept through it gives.
  void WaitForALife() {
    const std::int64_t now = TimeUtil::OnlineTime().Ticks();
    PlayerProfileData& data = Profile();
    if (data.lives > 0 || data.IsInfiniteLivesActive(now)) return;
    const std::int64_t wait = std::max<std::int64_t>(0, data.GetTicksTillNextLifeRegen(now)) + engine::kTicksPerSecond;
    loop_.RunFrames(1, static_cast<float>(wait / engine::kTicksPerSecond + 1), *clock_);
    waitedForLives.push_back(Profile().levelIndex);
    Frames(1.5);  // the hud's timer shows the life back
  }
  void TapPlayOrGo() {
    if (PreGameOpen()) {
      Tap(FindUtil::Child(HubChild("PreGamePopUp"), "GoButton"));
    } else {
      playTapped_ = true;
      Tap(HubChild("PlayButton"));
    }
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

  void PlayTheSession(const e2e_test::IntroPlay& row);

  std::vector<std::string> reports;
  std::vector<std::string> hubTriggers;
  std::vector<TutorialType> marked;
  std::vector<std::string> bought;
  std::vector<std::string> shotNames;
  std::vector<std::string> money;  // the vireze money at each level's start and each purchase
  std::vector<int> levelsStarted, lost;
  std::vector<int> waitedForLives;  // the next level each time the lives ran out
  std::vector<int> playedOn;        // the levels played on by the continue offer
  bool stopAtHub = false;          // the last level is won: the hub is left to settle
  std::filesystem::path shots_;    // this run's screenshots

 private:
  std::uint32_t seenBits_ = 0;
  bool preGameWasOpen_ = false;
  bool playTapped_ = false;
  int free_ = 0;
  std::size_t helps_ = 0;  // the tray's kinds tried so far  // frames the hub has shown with nothing held back
  std::map<int, int> tries_;
  std::set<std::string> shotCategories_;
  std::size_t reportsLooked_ = 0;
  std::string pendingShot_;
  int shotIndex_ = 0;
};

void FirstSessionRoadTest::PlayTheSession(const e2e_test::IntroPlay& row) {
  LoadMainScene();
  if (HasFatalFailure()) return;
  AnalyticsManager::SetSink(std::make_shared<e2e_test::GuideReports>(reports));
  ASSERT_TRUE(RunUntil([&] { return Active(TitleButton()); }, 20.0));
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([&] { return Story() && Story()->IsRevealed(); }, 20.0)) << "no story for a new player";

  // The whole session, one look a frame, until the last level is won and the hub has stood free of
  // guides for two seconds. A road on which nothing new is reported, triggered or started for
  // four minutes has stalled.
  std::size_t seenEvents = 0;
  int idle = 0, settled = 0;
  const int stall = static_cast<int>(240.0 / e2e_test::kFrame);
  std::string trail;
  for (; idle < stall; ++idle) {
    Frame();
    if (HasFatalFailure()) return;
    if (stopAtHub && Hub() && Hub()->IsRevealed() && Hub()->GetClickOption() == 0 &&
        !Active(Hub()->tutorialContainer.Get()) && input_.empty()) {
      if (++settled > 120) break;
    } else {
      settled = 0;
    }
    const std::size_t events = reports.size() + hubTriggers.size() + levelsStarted.size();
    if (events != seenEvents) {
      seenEvents = events;
      idle = 0;
    }
    NoteStartedGuides();
    // A player waits for the loading curtain to go before tapping what it covers.
    if (Ui().loading && Ui().loading->activeInHierarchy()) continue;
    if (!input_.empty()) continue;
    if (DriveLevel(row)) {
      if (HasFatalFailure() || ::testing::Test::HasFailure()) break;
      stopAtHub = Profile().levelIndex > kLastLevel;
      continue;
    }
    if (DriveStory() || DriveShop()) continue;
    DriveHub();
  }
  for (const auto& r : reports) trail += "\n  " + r;
  for (const auto& m : money) trail += "\n  " + m;
  if (idle >= stall || !stopAtHub) {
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
  ASSERT_TRUE(stopAtHub) << "the session ended before level " << kLastLevel << " was won; reports:" << trail;
  // The daily reward that greets the return is taken, as a player takes it, to see the hub.
  TakeDailyReward();
  Frames(1.0);
  Shot("hub-after-level-" + std::to_string(kLastLevel));
  std::vector<int> distinct;
  for (int level : levelsStarted)
    if (distinct.empty() || distinct.back() != level) distinct.push_back(level);
  std::vector<int> inTurn;
  for (int level = 1; level <= kLastLevel; ++level) inTurn.push_back(level);
  EXPECT_EQ(distinct, inTurn);

  using Table = std::pair<std::string, std::vector<std::string>>;
  std::vector<Table> expected = {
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
  // The guides of levels 6, 7 and 8, at every start of their level (a retry hears it again).
  const std::vector<std::pair<int, Table>> levelGuides = {
      {6, {"Yub Intro", {"Intro", "Dod Talking 1", "Dod Talking 2", "Dod Talking 3", "Exit"}}},
      {7,
       {"Merge Intro",
        {"Entry", "Zelbo Talking 1", "Wait For Merge", "Zelbo Talking 2", "Zelbo Talking 3", "Wait For Mega Shot Used",
         "Zelbo Talking 4", "Zelbo Talking 5", "Zelbo Talking 6", "Exit"}}},
      {8,
       {"Layers Intro",
        {"Entry", "Zelbo Talking 1", "Zelbo Talking 2", "Zelbo Talking 3", "Zelbo Talking 4", "Zezer Talking 1",
         "Zezer Talking 2", "Exit"}}},
  };
  for (const auto& [level, table] : levelGuides) {
    if (level > kLastLevel) continue;
    Table each{table.first, {}};
    for (int start : levelsStarted)
      if (start == level) each.second.insert(each.second.end(), table.second.begin(), table.second.end());
    expected.push_back(std::move(each));
  }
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

  // The flags, in the guides' order.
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

  // The hub after the last level: nothing held back, its buttons live, the next level next.
  EXPECT_EQ(Profile().levelIndex, kLastLevel + 1);
  MainMenu& hub = *Hub();
  EXPECT_EQ(hub.GetClickOption(), 0);
  // No guide or return tip is left over the hub, and none waits for a tap.
  EXPECT_FALSE(Active(hub.tutorialContainer.Get())) << "a guide's overlay stays over the hub";
  EXPECT_FALSE(Active(hub.tutorialInteractor.Get()));
  PlayMode& mode = *hub.GetPlayMode();
  // Each button with the level from which the hub shows it (the goals wait for level 10).
  struct HubButton {
    const char* name;
    RedererBallButton* button;
    int from = 1;
  };
  const std::vector<HubButton> buttons = {
      {"Play", mode.playButton.Get()},
      {"Goals", mode.goalsButton.Get(), 10},
      {"Pombletonium", mode.pombletoniumPopupButton.Get()},
      {"Powerups", mode.powerupsButton.Get()},
      {"Encyclopedia", mode.mainMenuButtonGroup.wikiButton.Get()},
      {"Themes", mode.mainMenuButtonGroup.themeButton.Get()},
      {"SceneStore", mode.mainMenuButtonGroup.sceneStoreButton.Get()},
      {"Store", mode.mainMenuButtonGroup.storeButton.Get()},
  };
  ASSERT_NE(mode.playText.Get(), nullptr);
  EXPECT_NE(mode.playText->text().find(std::to_string(kLastLevel + 1)), std::string::npos) << mode.playText->text();
  for (const HubButton& b : buttons) {
    ASSERT_NE(b.button, nullptr) << b.name;
    EXPECT_EQ(Active(b.button->gameObject()), Profile().levelIndex >= b.from) << "the hub's " << b.name;
    if (Active(b.button->gameObject())) {
      EXPECT_TRUE(b.button->interactable()) << "the hub's " << b.name << " is locked";
    }
  }

  // The goals the hub offers from level 10: the button's pip shows while a goal waits to be taken
  // or claimed, and its tap opens the goals screen with the goal slots as the profile holds them.
  RedererBallButton& goalsButton = *mode.goalsButton.Get();
  ASSERT_TRUE(Active(goalsButton.gameObject())) << "no goals on the hub after level " << kLastLevel;
  const engine::Vector2 at = Middle(goalsButton.transform());
  EXPECT_TRUE(at.x > 0 && at.x < backend_->width() && at.y > 0 && at.y < backend_->height())
      << "the goals button is off the screen at (" << at.x << ", " << at.y << ")";
  ASSERT_NE(mode.goalsButtonPip.Get(), nullptr);
  EXPECT_EQ(Active(mode.goalsButtonPip.Get()), Profile().IsGoalClaimable() || Profile().IsGoalAvailable());
  // The next level's pre-game panel, when the return opened it, is closed first.
  if (PreGameOpen()) {
    Tap(FindUtil::Child(HubChild("PreGamePopUp"), "CloseButton"));
    EXPECT_TRUE(RunUntil([&] { return !PreGameOpen(); }, 5.0)) << "the pre-game panel's close left it open";
  }
  Tap(goalsButton.transform());
  auto* goals = dynamic_cast<Goals*>(Ui().goals);
  ASSERT_TRUE(RunUntil([&] { return goals && goals->IsRevealed() && !hub.IsRevealed(); }, 10.0))
      << "the hub's goals button opened no goals screen; showing:" << [&] {
           std::string showing;
           engine::Transform* root = hub.Root()->transform();
           for (int i = 0; i < root->childCount(); ++i)
             if (Active(root->GetChild(i))) showing += " " + root->GetChild(i)->gameObject()->name();
           return showing;
         }();
  Frames(0.5);
  Shot("goals-after-level-" + std::to_string(kLastLevel));
  EXPECT_EQ(Active(FindUtil::Child(goals->goalsContainer.Get(), "AvailableButton", false)), Profile().IsGoalAvailable())
      << "the goals screen's ready slot";

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
  std::string names;
  for (const auto& n : shotNames) names += " " + n;
  RecordProperty("screenshots", names);
  std::string purse;
  for (const auto& m : money) purse += m + "; ";
  RecordProperty("money", purse);
  std::string levels;
  for (int level : levelsStarted) levels += " " + std::to_string(level);
  for (int level : waitedForLives) levels += " (waited for a life before " + std::to_string(level) + ")";
  for (int level : playedOn) levels += " (played on by the continue offer in " + std::to_string(level) + ")";
  std::cout << "[ levels   ]" << levels << "\n[ money    ] " << purse << "\n[ shots    ] " << shots_.string() << ":"
            << names << std::endl;
}

// One test a row of the first level's plays, so the sessions run side by side.
TEST_F(FirstSessionRoadTest, BombAtTheBigGroup) { PlayTheSession(e2e_test::IntroPlays()[0]); }
TEST_F(FirstSessionRoadTest, BombElsewhere) { PlayTheSession(e2e_test::IntroPlays()[1]); }
TEST_F(FirstSessionRoadTest, HeroFilledByTheLastPop) { PlayTheSession(e2e_test::IntroPlays()[2]); }
TEST_F(FirstSessionRoadTest, AllShotsMissed) { PlayTheSession(e2e_test::IntroPlays()[3]); }

}  // namespace
