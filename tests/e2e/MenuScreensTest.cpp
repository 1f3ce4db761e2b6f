// The stand-alone menu screens on the game's own road: the game started as its executable starts
// it, headless with the software renderer at 540x960, on a fixed clock and seed, offline (no
// service answers here). A returning player's profile (level index 12, every guide seen) is
// written as the game writes it, a team event runs; the title's button opens the hub, and the
// player walks through
// the screens with taps: the currency bar's settings button to the options screen, its language
// popup to German and closed again, Back to the hub; then the navigation row's scene selection
// and encyclopedia, and the play panel's goals and team-event buttons, each left with Back; and
// home. Each screen is shown when reached and hidden when left, German stays chosen (and
// stored) to the end, and no error is logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "apps/quorbit/GameStart.h"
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
#include "engine/ui/Text.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiViewBase.h"
#include "tests/GameStatics.h"
#include "tests/e2e/RunClock.h"

namespace {

using namespace Quorbit;

using e2e_test::kFrame;
using e2e_test::kStartTicks;

class MenuScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(1234);
    persistent_ = std::filesystem::temp_directory_path() / ("quorbit-e2e-menus-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    previous_ = engine::Debug::SetSink(log_);
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    options.drawWhenRead = true;  // only the frames the run looks at are rasterised
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
  }
  void TearDown() override {
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.RunFrames(1, kFrame, *clock_);
  }
  template <class Done>
  bool FramesUntil(Done done, int limit = 60 * 20) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
  static UiViewBase* View(UiNode* node) { return dynamic_cast<UiViewBase*>(node); }
  static bool Revealed(UiNode* node) {
    UiViewBase* view = View(node);
    return view && view->IsRevealed();
  }
  // Taps the first active button of that name under the screen's root.
  static bool Tap(UiNode* screen, const std::string& name) {
    UiViewBase* view = View(screen);
    engine::GameObject* root = view ? view->Root() : nullptr;
    if (!root) return false;
    for (auto* button : root->GetComponentsInChildren<RedererBallButton>()) {
      if (button->gameObject()->name() != name || !button->gameObject()->activeInHierarchy()) continue;
      button->Click(0);
      return true;
    }
    return false;
  }
  std::string Diagnose() {
    Shot("menus-failed");
    std::string out;
    for (const auto& entry : log_->entries)
      if (entry.type != engine::LogType::Log) out += "\n " + entry.message;
    return out;
  }
  void Shot(const std::string& name) {
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/e2e-" + name + ".png");
  }
  // The screen opened from the hub by the named button is shown; Back (the screen's own back
  // step, as the Escape key takes it) returns to the hub.
  void VisitAndGoBack(const char* button, UiNode* screen, const char* shot) {
    SCOPED_TRACE(button);
    UI* ui = UI::instance;
    ASSERT_TRUE(Tap(ui->mainMenu, button)) << button << " not found" << Diagnose();
    ASSERT_TRUE(FramesUntil([&] { return Revealed(screen); }, 60 * 10)) << Diagnose();
    Frames(60);
    Shot(shot);
    View(screen)->OnGoBack();
    ASSERT_TRUE(FramesUntil([&] { return !Revealed(screen) && Revealed(ui->mainMenu); }, 60 * 10)) << Diagnose();
    Frames(30);
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
};

TEST_F(MenuScreensTest, AReturningPlayerWalksThroughTheMenuScreensInGerman) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(FramesUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60 * 30));
  UI* ui = UI::instance;

  {
    auto loading = ui->LoadPlayer();  // named first: see Task.h
    ASSERT_TRUE(FramesUntil([&] { return loading.IsCompleted(); }, 60 * 10));
    ASSERT_NE(ui->player, nullptr);
    PlayerProfileData& data = ui->player->Data();
    data.levelIndex = 12;
    // Playing for a month: past the delay before team events are offered.
    data.startDate = TimeUtil::OnlineTime().Ticks() - 30 * PlayerProfileData::TICKS_PER_DAY;
    data.SetTutorialAsSeen(TutorialType::All | TutorialType::DedorezizizaIntro);
    ui->player->Save();
  }
  auto ping = std::make_shared<engine::FakePingService>();
  ping->replies.SetDefault(std::nullopt);
  engine::PlatformServices::SetPing(ping);
  OnlineUtil::lastInternetCheck.reset();

  ASSERT_TRUE(Tap(ui->title, "Button"));
  ASSERT_TRUE(FramesUntil([&] { return Revealed(ui->mainMenu); })) << "the hub never showed" << Diagnose();
  Frames(120);

  // Options through the currency bar's settings button, German from the language popup.
  ASSERT_TRUE(Tap(ui->mainMenu, "SettingsButton"));
  ASSERT_TRUE(FramesUntil([&] { return Revealed(ui->options); }, 60 * 10)) << Diagnose();
  Frames(30);
  ASSERT_TRUE(Tap(ui->options, "LanguagesButton"));
  Frames(10);
  ASSERT_TRUE(Tap(ui->options, "GermanButton"));
  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return manager->ActiveLanguage() == Language::German; }, 60 * 5)) << Diagnose();
  Frames(30);
  Shot("menus-languages-de");
  auto* version = FindUtil::Child<engine::Text>(View(ui->options)->Root()->transform(), "VersionText");
  ASSERT_NE(version, nullptr);
  EXPECT_NE(version->text().find(manager->GetText("Version") + ": v"), std::string::npos) << version->text();
  engine::Transform* popup = FindUtil::Child(View(ui->options)->Root()->transform(), "LanguagesPopUp");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Tap(ui->options, "CloseButton"));
  Frames(10);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  Shot("menus-options-de");
  View(ui->options)->OnGoBack();
  ASSERT_TRUE(FramesUntil([&] { return !Revealed(ui->options) && Revealed(ui->mainMenu); }, 60 * 10)) << Diagnose();
  Frames(30);

  // The navigation row's screens and the play panel's, each left with Back.
  VisitAndGoBack("ThemesButton", ui->themeSelect, "menus-themes-de");
  VisitAndGoBack("WikiButton", ui->dedoreziziza, "menus-wiki-de");
  // The settings of a build with a team event running (set just before: the settings are
  // refreshed while the game runs), offered when the hub shows again.
  const auto shipped = SkuSettings::Instance();
  ASSERT_NE(shipped, nullptr);
  ASSERT_FALSE(shipped->gameEvents.teamGoalFlavors.empty());
  auto sku = std::make_shared<Sku>(*shipped);
  auto running = std::make_shared<TeamGoal>();
  running->id = "e2e-running-event";
  running->startDate = DateTime(TimeUtil::OnlineTime().Ticks() - PlayerProfileData::TICKS_PER_DAY);
  running->endDate = DateTime(TimeUtil::OnlineTime().Ticks() + 3 * PlayerProfileData::TICKS_PER_DAY);
  running->metadata.flavor = sku->gameEvents.teamGoalFlavors.begin()->first;
  sku->events.push_back(running);
  SkuSettings::SetInstance(sku);
  VisitAndGoBack("GoalsButton", ui->goals, "menus-goals-de");
  VisitAndGoBack("EventsButton", ui->events, "menus-events-de");

  // Home from the options screen's row, and the language still German, as stored.
  ASSERT_TRUE(Tap(ui->mainMenu, "SettingsButton"));
  ASSERT_TRUE(FramesUntil([&] { return Revealed(ui->options); }, 60 * 10)) << Diagnose();
  ASSERT_TRUE(Tap(ui->options, "HomeButton"));
  ASSERT_TRUE(FramesUntil([&] { return !Revealed(ui->options) && Revealed(ui->mainMenu); }, 60 * 10)) << Diagnose();
  Frames(60);
  EXPECT_EQ(manager->ActiveLanguage(), Language::German);
  EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::kPrefKey, ""), "German");

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
      ADD_FAILURE() << "logged: " << entry.message;
}

}  // namespace
