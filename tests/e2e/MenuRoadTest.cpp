// The menu screens' road in one run: the game started as its executable starts it (headless,
// 540x960, a fixed clock and seed) against the loopback stand-in of the backend service, which
// tells the time and keeps the team's group and leaderboard. A returning player's profile (level
// index 12, the town hall completed, some book entries seen, a team of four in the running event
// whose scores are past the first milestone) is written as the game writes it; the settings
// document the game reads holds the running event. Only taps and the back key act, at the
// widgets' places: title, hub (the town hall's outro with its chest leads to the scene selection),
// the selection's first-unlock guide with the park's unlock and go, the park's intro, the hub in
// the park, the book with an entry opened and left with Back twice, the options screen switched
// to German and closed, the goals screen with a goal chosen for the ready slot, the team event
// with its milestone popup confirmed, home, and the quit popup's okay. The run ends with exit
// code 0 and no error logged.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/FakePingService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuDocumentWriter.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/economy/Goals.h"
#include "src/economy/TeamGoals.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/MainMenu.h"
#include "src/menus/Options.h"
#include "src/menus/ThemeSelect.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "src/tutorials/views/SceneIntro.h"
#include "tests/backend/transport/FakeVantuService.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;
using Answer = TessaroTest::FakeVantuService::Answer;
using Recorded = TessaroTest::FakeVantuService::Recorded;

constexpr const char* kEvent = "e2e-road-event";
constexpr const char* kTeam = "e2e-road-team";
// The three mates' entries; the player's own is added under its device-level id.
const std::vector<std::pair<std::string, std::int32_t>> kMates = {{"mate1", 45}, {"mate2", 30}, {"mate3", 15}};
constexpr std::int32_t kOwnScore = 60;  // 150 in all: past the first milestone (100), short of the second

// The build's own secret signs the service's answers, as the real service's do.
std::string Secret() { return Tessaro::BackendSettings::Current().skuSignature; }

Answer Signed(const nlohmann::json& data) {
  Answer a;
  a.body = TessaroTest::FakeVantuService::SignedReply(data.dump(), Secret());
  return a;
}

std::int64_t Ms(std::int64_t ticks) { return (ticks - engine::kUnixEpochTicks) / (engine::kTicksPerSecond / 1000); }

class MenuRoadTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    service_ = std::make_unique<TessaroTest::FakeVantuService>(Secret());
    // The service's clock is the test's (as each frame starts): another date would move the game's.
    service_->On("/utility/time", [this](const Recorded&) {
      return Signed({{"date", {{"time", serviceNowMs_.load()}}}});
    });
    service_->On("/matchmaking/group/get", [this](const Recorded& r) {
      nlohmann::json players = nlohmann::json::array();
      players.push_back(self_);
      for (const auto& [id, score] : kMates) players.push_back(id);
      nlohmann::json groups = nlohmann::json::array();
      const auto data = nlohmann::json::parse(r.data, nullptr, false);
      if (data.is_object() && data.contains("groups"))
        for (const auto& id : data["groups"])
          if (id == kTeam) groups.push_back({{"ID", kTeam}, {"Players", players}});
      return Signed({{"groups", groups}});
    });
    service_->On("/leaderboard/anon/scores", [this](const Recorded&) {
      nlohmann::json equal = nlohmann::json::array();
      equal.push_back({{"userID", self_}, {"score", kOwnScore}, {"metadata", EventTeam::WriteMetadata("Me")}});
      for (const auto& [id, score] : kMates)
        equal.push_back({{"userID", id}, {"score", score}, {"metadata", EventTeam::WriteMetadata(id)}});
      return Signed({{"scores", {{"equal", equal}}}});
    });
    // An account wallet without promotion flags.
    service_->On("/bank/balances", [](const Recorded&) {
      return Signed({{"wallets", {{"TX_ACCDATA", {{"currencies", nlohmann::json::object()}}}}}});
    });
    Tessaro::BackendSettings backend = Tessaro::BackendSettings::Current();
    backend.production.Api = service_->BaseUrl();
    Tessaro::BackendSettings::Set(backend);
    // The settings come from this test's stored document (below), not from an earlier run's.
    SkuSettings::ResetForTests();
    StartGame("quorbit-e2e-road-");
    WriteTestSettings();
    loop_.SetInputHook([this, input = script_.Hook()] {
      serviceNowMs_ = Ms(clock_->UtcNowTicks());
      input();
    });
    // Online: the pings answer.
    engine::PlatformServices::SetPing(std::make_shared<engine::FakePingService>());
    OnlineUtil::lastInternetCheck.reset();
  }
  void TearDown() override {
    GameRunTest::TearDown();
    engine::WebRequest::ResetForTests();
    service_.reset();
    Tessaro::BackendSettings::ResetForTests();
    SkuSettings::ResetForTests();
    OnlineUtil::lastInternetCheck.reset();
    engine::Application::ResetForTests();
  }

  // The test settings: the shipped document with a team event running (started a day ago, ending
  // in three), stored where the game keeps its fetched copy, so start-up and every refresh read it.
  static void WriteTestSettings() {
    const auto shipped = engine::Assets::TryLoadText("Data/Settings/SkuSettings.json");
    ASSERT_TRUE(shipped);
    auto document = nlohmann::ordered_json::parse(*shipped);
    ASSERT_TRUE(document["gameEvents"]["teamGoalFlavors"].contains("PomblePopper"));
    const std::int64_t day = 86'400'000;
    document["events"].push_back({{"type", "TeamGoal"},
                                  {"id", kEvent},
                                  {"start", Ms(e2e_test::kStartTicks) - day},
                                  {"end", Ms(e2e_test::kStartTicks) + 3 * day},
                                  {"metadata", {{"flavor", "PomblePopper"}}}});
    auto& helper = SkuSettings::Helper();
    Tessaro::LocalStorageBackedHttpDataLoader store("", engine::Application::persistentDataPath());
    const std::string redirect = Tessaro::SkuDocumentWriter::RedirectDocument(R"({"Default":{"branch":""}})", Secret());
    store.Store(helper.RedirectKey(), Tessaro::DataAndEtag{Tessaro::Bytes(redirect.begin(), redirect.end()), std::nullopt});
    const std::string fileName = Tessaro::SkuDocumentWriter::FileName(helper.AppID(), helper.SkuID(), "");
    store.Store(helper.SettingsKey(fileName),
                Tessaro::DataAndEtag{Tessaro::SkuDocumentWriter::SettingsDocument(document.dump(), Secret()), std::nullopt});
    // As a copy fetched after this build seeded its own settings: the seed's record names the
    // shipped document, so start-up keeps the copy instead of seeding the shipped one over it.
    const std::string digest = Tessaro::HashUtilities::HexMD5(*shipped);
    store.Store(helper.SettingsKey(fileName) + ".shipped",
                Tessaro::DataAndEtag{Tessaro::Bytes(digest.begin(), digest.end()), std::nullopt});
  }

  // Runs frames until `done` (checked after each) or the time runs out; false if it never was.
  // A frame the loop does not run (the game quit) ends the wait.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (loop_.RunFrames(1, kFrame, *clock_) == 0) return done();
      if (done()) return true;
    }
    return false;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
      if (loop_.RunFrames(1, kFrame, *clock_) == 0) return;
  }
  // A tap at the middle of the widget, as a finger gives it, and a few frames after it.
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Run(0.2);
  }
  void Back() {
    script_.TapKey(engine::KeyCode::Escape);
    Run(0.2);
  }
  // The first shown button of that name under the object.
  static engine::Transform* Control(engine::GameObject* under, const std::string& name) {
    if (!under) return nullptr;
    for (auto* button : under->GetComponentsInChildren<RedererBallButton>())
      if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy())
        return button->transform();
    return nullptr;
  }
  static engine::GameObject* RootOf(UiNode* screen) {
    auto* view = dynamic_cast<UiViewBase*>(screen);
    return view ? view->Root() : nullptr;
  }
  static bool Revealed(UiNode* screen) {
    auto* view = dynamic_cast<UiViewBase*>(screen);
    return view && view->IsRevealed();
  }
  static bool Armed(const engine::Ref<engine::GameObject>& target, const std::function<void()>& slot) {
    return target && target->activeInHierarchy() && slot;
  }
  static bool Shown(engine::Transform* at) { return at && at->gameObject()->activeInHierarchy(); }
  // From `screen` with the named button to `next`, shown once its reveal is done.
  void Go(UiNode* screen, const std::string& button, UiNode* next) {
    SCOPED_TRACE(button);
    engine::Transform* control = Control(RootOf(screen), button);
    ASSERT_NE(control, nullptr) << button << " not shown" << Diagnose();
    Tap(control);
    ASSERT_TRUE(RunUntil([&] { return Revealed(next) && !Revealed(screen); })) << Diagnose();
    Run(0.5);
  }
  Quorbit::UI& Ui() { return *Quorbit::UI::instance; }
  PlayerProfileData& Profile() { return Ui().player->Data(); }
  std::string Diagnose() {
    Shot("road-failed");
    std::string out;
    for (const auto& entry : log_->entries)
      if (entry.type != engine::LogType::Log) out += "\n " + entry.message;
    for (const auto& r : service_->Requests()) out += "\n asked " + r.path;
    return out;
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/e2e-" + name + ".png");
  }

  std::unique_ptr<TessaroTest::FakeVantuService> service_;
  std::string self_;  // the player's device-level id, the team's first member
  std::atomic<std::int64_t> serviceNowMs_{Ms(e2e_test::kStartTicks)};
  engine::ScriptedInput script_;
};

TEST_F(MenuRoadTest, FromTheTitleThroughEveryMenuScreenToTheQuitPopup) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed(); }, 30.0)) << Diagnose();

  // The returning player's profile, written as the game writes it.
  {
    auto loading = Ui().LoadPlayer();  // named first: see Task.h
    ASSERT_TRUE(RunUntil([&] { return loading.IsCompleted(); }));
    auto player = Ui().player;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->Vantu(), nullptr);
    PlayerProfileData& data = player->Data();
    data.levelIndex = 12;
    // Playing for a month: past the delay before team events are offered.
    data.startDate = TimeUtil::OnlineTime().Ticks() - 30 * PlayerProfileData::TICKS_PER_DAY;
    data.SetTutorialAsSeen(TutorialType::All | TutorialType::DedorezizizaIntro);
    data.completedScenes.insert("VirezeTownHall");
    data.collectedTiers["VirezeTownHall"] = 5;
    // Its chest is due, as after the last tier.
    data.rewardTimers["VirezeTownHall"] = DateTime(TimeUtil::OnlineTime().Ticks() - 10'000'000, DateTimeKind::Utc);
    for (const char* entry : {"DartVireze", "BoomerangVireze", "Red", "Blue", "Green", "Ceramic", "Camo"})
      data.seenDedorezizizaEntries.insert(entry);
    data.claimedDedorezizizaEntries.insert("BoomerangVireze");
    self_ = player->Vantu()->NoVantuID();
    player->JoinEventTeam(std::make_shared<EventTeam>(kEvent, kTeam, player->Vantu()));
    ASSERT_TRUE(data.currentTeamEvent);
    data.currentTeamEvent->teamIDs = std::vector<std::optional<std::string>>{self_, "mate1", "mate2", "mate3"};
    data.currentTeamEvent->teamScores = std::vector<std::int32_t>{0, 0, 0, 0};
    player->Save();
  }
  const auto sku = SkuSettings::Instance();
  ASSERT_TRUE(sku && SkuSettings::GetActiveEvent<TeamGoal>()) << "the test settings were not read" << Diagnose();
  ASSERT_EQ(SkuSettings::GetActiveEvent<TeamGoal>()->id, kEvent);

  // Title -> hub, where the town hall's outro guides to the scene selection (its chest on the way).
  Go(Ui().title, "Button", Ui().mainMenu);
  auto& hub = *dynamic_cast<MainMenu*>(Ui().mainMenu);
  auto& themes = *dynamic_cast<ThemeSelect*>(Ui().themeSelect);
  auto& intro = *dynamic_cast<SceneIntro*>(Ui().sceneIntro);
  bool chest = false, themesTapped = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (themes.IsRevealed()) return true;
        if (Armed(hub.tutorialInteractor, hub.OnClickedTutorial)) {
          Tap(hub.tutorialInteractor->transform());
        } else if (!chest && hub.OnClaimedChest) {
          Tap(Control(hub.Root(), "ChestReadyButton"));
          chest = true;
        } else if (!themesTapped && hub.OnClickedLeaveScreen) {
          Tap(Control(hub.Root(), "ThemesButton"));
          themesTapped = true;
        }
        return false;
      },
      60.0))
      << Diagnose();
  EXPECT_TRUE(chest);

  // Scene selection: the first unlock's guide, the park's unlock and go, its intro tapped through,
  // the hub in the park.
  {
    ThemeSelectObject& park = *themes.themeSelectButtons.at("ParkPath");
    bool unlocked = false, selected = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (intro.IsRevealed()) return true;
          if (Armed(themes.tutorialInteractor, themes.OnClickedTutorial)) {
            Tap(themes.tutorialInteractor->transform());
          } else if (!unlocked && themes.OnUnlockedScene) {
            Tap(park.unlockButton->transform());
            unlocked = true;
          } else if (!selected && themes.OnSelectScene) {
            Tap(park.goButton->transform());
            selected = true;
          }
          return false;
        },
        60.0))
        << Diagnose();
    EXPECT_TRUE(Profile().unlockedScenes.contains("ParkPath"));
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        if (hub.IsRevealed() && !intro.IsRevealed()) return true;
        if (Armed(intro.tutorialInteractor, intro.OnClickedTutorial)) Tap(intro.tutorialInteractor->transform());
        return false;
      },
      60.0))
      << Diagnose();
  EXPECT_EQ(Profile().activeScene, "ParkPath");
  EXPECT_EQ(Profile().newlyUnlockedScene, "");
  Run(1.0);
  Shot("road-hub-park");
  // The town hall's guide ended when the hub was left for the selection: nothing of it stays.
  EXPECT_FALSE(hub.tutorialContainer->gameObject()->activeInHierarchy());

  // The book: the ready entry opened (one pomblestone, kept), its info left with Back, then the book.
  Go(Ui().mainMenu, "WikiButton", Ui().dedoreziziza);
  {
    auto& book = *dynamic_cast<Dedoreziziza*>(Ui().dedoreziziza);
    ASSERT_TRUE(RunUntil([&] { return !book.building; })) << Diagnose();
    Run(0.5);
    engine::Transform* ready = nullptr;
    for (auto* item : book.buttonContainer->gameObject()->GetComponentsInChildren<RedererBallButton>())
      if (engine::Transform* flair = FindUtil::Child(item->transform(), "ReadyFlair", false); flair && Shown(flair)) {
        ready = item->transform();
        break;
      }
    ASSERT_NE(ready, nullptr) << "no ready entry" << Diagnose();
    const std::int32_t stones = Profile().redereRtones;
    Tap(ready);
    ASSERT_TRUE(RunUntil([&] { return Profile().HasClaimedDedorezizizaEntry("DartVireze"); })) << Diagnose();
    EXPECT_EQ(Profile().redereRtones, stones + 1);
    engine::Transform* info = book.infoPopup ? book.infoPopup->transform() : nullptr;
    ASSERT_TRUE(Shown(info)) << Diagnose();
    Run(0.5);
    Back();
    EXPECT_FALSE(Shown(info));
    EXPECT_TRUE(book.IsRevealed());
    Back();
    ASSERT_TRUE(RunUntil([&] { return Revealed(Ui().mainMenu) && !book.IsRevealed(); })) << Diagnose();
    Run(0.5);
  }

  // Options: German from the language popup, the popup closed, Back.
  Go(Ui().mainMenu, "SettingsButton", Ui().options);
  {
    engine::GameObject* options = RootOf(Ui().options);
    Tap(Control(options, "LanguagesButton"));
    Tap(Control(options, "GermanButton"));
    LocalizationManager* manager = LocalizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager->ActiveLanguage() == Language::German; })) << Diagnose();
    Run(0.5);
    engine::Transform* popup = FindUtil::Child(options->transform(), "LanguagesPopUp");
    Tap(Control(popup->gameObject(), "CloseButton"));
    EXPECT_FALSE(Shown(popup));
    Back();
    ASSERT_TRUE(RunUntil([&] { return Revealed(Ui().mainMenu) && !Revealed(Ui().options); })) << Diagnose();
    Run(0.5);
  }

  // Goals: the ready slot's popup, a goal chosen, Back.
  Go(Ui().mainMenu, "GoalsButton", Ui().goals);
  {
    auto& goals = *dynamic_cast<Goals*>(Ui().goals);
    ASSERT_FALSE(Profile().dailyGoals[0]);
    engine::Transform* available = Control(goals.goalsContainer->gameObject(), "AvailableButton");
    ASSERT_NE(available, nullptr) << "no ready slot" << Diagnose();
    Tap(available);
    engine::Transform* popup = goals.goalSelectPopupContainer.Get();
    ASSERT_TRUE(Shown(popup)) << Diagnose();
    Run(1.0);
    Shot("road-goalselect");
    const std::int32_t claimed = Profile().claimedGoalsIndex;
    Tap(Control(popup->gameObject(), "SelectButton"));
    EXPECT_FALSE(Shown(popup));
    ASSERT_TRUE(Profile().dailyGoals[0]) << Diagnose();
    EXPECT_EQ(Profile().claimedGoalsIndex, claimed + 3);
    Run(0.5);
    Shot("road-goalchosen");
    Back();
    ASSERT_TRUE(RunUntil([&] { return Revealed(Ui().mainMenu) && !goals.IsRevealed(); })) << Diagnose();
    Run(0.5);
  }

  // The team event: the scores from the service, past the first milestone, offer its popup;
  // confirm records the claim; home.
  Go(Ui().mainMenu, "EventsButton", Ui().events);
  {
    auto& events = *dynamic_cast<TeamGoals*>(Ui().events);
    engine::Transform* milestone = FindUtil::Child(events.Root()->transform(), "MilestoneRewardPopup");
    ASSERT_TRUE(RunUntil([&] { return Shown(milestone); })) << "no milestone popup" << Diagnose();
    Run(1.0);
    Shot("road-milestone");
    EXPECT_EQ(events.playerRank, 0);
    Tap(Control(milestone->gameObject(), "ConfirmButton"));
    EXPECT_FALSE(Shown(milestone));
    EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, 0);
    Run(1.0);
    EXPECT_FALSE(Shown(milestone)) << "one milestone only was passed";
    Shot("road-events");
    // The team's four rows, the player's first.
    int rows = 0;
    for (int i = 0; i < events.leaderboard->childCount(); ++i)
      rows += events.leaderboard->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(rows, 4);
    Go(Ui().events, "HomeButton", Ui().mainMenu);
  }

  // Quit: the back key on the hub asks, okay quits.
  Run(0.5);
  Back();
  engine::GameObject* quit = Ui().quitPopup.Get();
  ASSERT_TRUE(quit && quit->activeInHierarchy()) << Diagnose();
  Tap(Control(quit, "Okay"));
  EXPECT_TRUE(engine::Application::isQuitting());
  EXPECT_EQ(loop_.RunFrames(1, kFrame, *clock_), 0) << "the loop stops";
  // As the executable ends its run: the behaviours hear the quit, then the exit code is read.
  loop_.Quit();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::kPrefKey, ""), "German") << "kept to the end";

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception ||
        entry.message.find("Could not find child") != std::string::npos)
      ADD_FAILURE() << "logged: " << entry.message;
}

}  // namespace
