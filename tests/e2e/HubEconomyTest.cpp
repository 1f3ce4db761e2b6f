// The hub's economy popups on the game's own road: the game started as its executable starts it,
// headless with the software renderer at 540x960, on a fixed clock and seed. A returning
// player's profile (level index 12, the first canister full and due, an ended team event the
// player was in, with its stored scores) is written as the game writes it; the title's button
// then loads it and opens the hub, offline (no service answers here), where the end popup shows
// first, drawn from the stored scores; its confirm, the canister button, the canister's collect
// and the popup's close follow as taps. No error is logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/FakePingService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/MainMenu.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;

using e2e_test::kFrame;
constexpr const char* kEvent = "e2e-ended-event";

class HubEconomyTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-hub-");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.RunFrames(1, kFrame, *clock_);
  }
  template <class Done>
  bool FramesUntil(Done done, int limit = 60 * 20) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
  MainMenu* Hub() { return UI::instance ? dynamic_cast<MainMenu*>(UI::instance->mainMenu) : nullptr; }
  engine::GameObject* HubObject(const std::string& path) {
    MainMenu* hub = Hub();
    engine::GameObject* at = hub ? hub->Root() : nullptr;
    std::size_t start = 0;
    while (at && start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      engine::Transform* found = FindUtil::Child(at->transform(), name, false);
      at = found ? found->gameObject() : nullptr;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return at;
  }
  // Taps the first active button of that name under the object.
  static bool Tap(engine::GameObject* under, const std::string& name) {
    if (!under) return false;
    for (auto* button : under->GetComponentsInChildren<RedererBallButton>()) {
      if (button->gameObject()->name() != name || !button->gameObject()->activeInHierarchy()) continue;
      button->Click(0);
      return true;
    }
    return false;
  }
  std::string Diagnose() {
    Shot("failed");
    std::string out = "\n hub revealed " + std::to_string(Hub() && Hub()->IsRevealed());
    if (UI::instance && UI::instance->player) {
      auto& p = *UI::instance->player;
      out += " team " + std::to_string(p.EventTeam() != nullptr) + " event " +
             std::to_string(p.Data().currentTeamEvent.has_value()) + " level " + std::to_string(p.Data().levelIndex);
    }
    for (const auto& entry : log_->entries)
      if (entry.type != engine::LogType::Log) out += "\n " + entry.message;
    return out;
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/e2e-" + name + ".png");
  }
};

TEST_F(HubEconomyTest, AReturningPlayerSettlesTheEndedEventAndCollectsTheDueCanister) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(FramesUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60 * 30));

  // The profile of a player who has played for a while, written as the game writes it.
  {
    auto loading = UI::instance->LoadPlayer();  // named first: see Task.h
    ASSERT_TRUE(FramesUntil([&] { return loading.IsCompleted(); }, 60 * 10));
    auto player = UI::instance->player;
    ASSERT_NE(player, nullptr);
    PlayerProfileData& data = player->Data();
    data.levelIndex = 12;
    data.SetTutorialAsSeen(TutorialType::All | TutorialType::DedorezizizaIntro);
    data.FillCanister(0);
    player->JoinEventTeam(std::make_shared<EventTeam>(kEvent, "lobby1", player->Vantu()));
    ASSERT_TRUE(data.currentTeamEvent);
    const std::string self = player->NoVantuID();
    data.currentTeamEvent->teamIDs = std::vector<std::optional<std::string>>{self, "mate1", "mate2"};
    data.currentTeamEvent->teamScores = std::vector<std::int32_t>{900, 600, 300};
    player->Save();
  }
  // The settings of a build whose team event has just ended.
  const auto shipped = SkuSettings::Instance();
  ASSERT_NE(shipped, nullptr);
  ASSERT_FALSE(shipped->gameEvents.teamGoalFlavors.empty());
  auto sku = std::make_shared<Sku>(*shipped);
  auto ended = std::make_shared<TeamGoal>();
  ended->id = kEvent;
  ended->startDate = DateTime(TimeUtil::OnlineTime().Ticks() - 7 * PlayerProfileData::TICKS_PER_DAY);
  ended->endDate = DateTime(TimeUtil::OnlineTime().Ticks() - PlayerProfileData::TICKS_PER_HOUR);
  ended->metadata.flavor = sku->gameEvents.teamGoalFlavors.begin()->first;
  sku->events.push_back(ended);
  SkuSettings::SetInstance(sku);

  // No service answers here: offline, the stored scores settle the event.
  auto ping = std::make_shared<engine::FakePingService>();
  ping->replies.SetDefault(std::nullopt);
  engine::PlatformServices::SetPing(ping);
  OnlineUtil::lastInternetCheck.reset();

  // Title -> hub, with the end popup first.
  auto* titleView = dynamic_cast<UiViewBase*>(UI::instance->title);
  engine::GameObject* title = titleView ? titleView->Root() : nullptr;
  ASSERT_TRUE(Tap(title, "Button"));
  ASSERT_TRUE(FramesUntil([&] {
    engine::GameObject* end = HubObject("PlayMode/EventEndPopup");
    return Hub() && Hub()->IsRevealed() && end && end->activeInHierarchy();
  })) << "the end popup never showed" << Diagnose();
  Frames(60);
  Shot("eventend");
  auto player = UI::instance->player;
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->EventTeam()) << "the popup ends the membership";

  ASSERT_TRUE(Tap(HubObject("PlayMode/EventEndPopup"), "ConfirmButton"));
  ASSERT_TRUE(FramesUntil([&] { return !HubObject("PlayMode/EventEndPopup")->activeInHierarchy(); }, 60 * 5));
  Frames(60);

  const int pombletonium = player->Data().pombletoniumCanisters[0];
  ASSERT_TRUE(Tap(HubObject("PlayMode"), "PombletoniumButton"));
  ASSERT_TRUE(FramesUntil([&] { return HubObject("PombletoniumPopup")->activeInHierarchy(); }, 60 * 5));
  Frames(30);
  Shot("canister");
  ASSERT_TRUE(Tap(HubObject("PombletoniumPopup"), "CollectButton"));
  Frames(60);
  EXPECT_LT(player->Data().pombletoniumCanisters[0], pombletonium) << "the due canister was collected";
  ASSERT_TRUE(Tap(HubObject("PombletoniumPopup"), "CloseButton"));
  ASSERT_TRUE(FramesUntil([&] { return !HubObject("PombletoniumPopup")->activeInHierarchy(); }, 60 * 5));
  Frames(60);

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
}

}  // namespace
