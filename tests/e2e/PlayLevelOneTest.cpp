// The game started as its executable starts it (first scene, real start-up, real screens),
// headless with the software renderer at 540x960, on a fixed clock and seed, with a fresh
// profile. After the developer start of level 1 only scripted input acts: whenever the level
// waits for a shot, the automated player's aim becomes a drag over the board. The run is made in
// English, German and Arabic (the stored language choice, in memory).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/level/Level.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/shell/root/UI.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "tests/GameStatics.h"
#include "tests/e2e/RunClock.h"

namespace {

using namespace Quorbit;

using e2e_test::kFrame;
using e2e_test::kStartTicks;
constexpr std::int32_t kSeed = 1234;

struct LanguageRun {
  Language language;
  const char* suffix;  // of the screenshots' names
};

class PlayLevelOneTest : public ::testing::TestWithParam<LanguageRun> {
 protected:
  void SetUp() override {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    // Never the user's own stored choices: a fresh store, holding only the language of this run.
    engine::PlayerPrefs::UseMemory();
    if (GetParam().language != Language::English)
      engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(GetParam().language));
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(kSeed);
    clock_->AdvanceMilliseconds(static_cast<double>(kSeed));
    persistent_ = std::filesystem::temp_directory_path() / ("quorbit-e2e-" + std::to_string(std::random_device{}()));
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
    // Only the script feeds input.
    loop_.SetInputHook(script_.Hook());
  }
  void TearDown() override {
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::filesystem::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
  engine::ScriptedInput script_;
};

TEST_P(PlayLevelOneTest, TheAutomatedAimWinsLevelOneThroughTheScreen) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  const std::string buildDir = QUORBIT_BUILD_DIR;
  const std::string suffix = GetParam().suffix;

  bool started = false, playing = false;
  std::optional<engine::Task<std::shared_ptr<RuzavevArededUdedur>>> loading;
  GameplayUI* play = nullptr;
  int gameOvers = 0, wins = 0, shots = 0;
  bool scripted = false, savedMid = false, savedWon = false, wonEntered = false;
  engine::EventToken overToken, stateToken;
  for (int frame = 0; frame < 60 * 180 && !savedWon; ++frame) {
    loop_.RunFrames(1, kFrame, *clock_);
    if (wonEntered && !savedWon) {
      // Drawn between frames: the frame that entered the win is complete.
      backend_->RenderFrame();
      savedWon = backend_->SaveScreenshot(buildDir + "/won" + suffix + ".png");
    }
    UI* ui = UI::instance;
    if (!started && ui && ui->IsRevealed()) {
      started = true;
      loading.emplace(ui->LoadPlayer());
    }
    // This road plays level 1 without the first level's guide (the guided road has its own test),
    // so the in-level flags are set once the player is loaded.
    if (loading && !playing && loading->IsCompleted() && ui && ui->player) {
      playing = true;
      for (TutorialType seen : {TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose})
        ui->player->Data().SetTutorialAsSeen(seen);
      ui->PlayLevel(1);
    }
    if (!play && ui) {
      play = dynamic_cast<GameplayUI*>(ui->gameplay);
      if (play) {
        overToken = play->OnGameOver.Subscribe([&](bool won) {
          ++gameOvers;
          if (won) ++wins;
        });
        stateToken = play->OnStateEntered.Subscribe([&](LevelStateType s) {
          if (s == LevelStateType::GameWon) wonEntered = true;
        });
      }
    }
    if (!play || !play->level || !play->initialized) continue;
    Level& level = *play->level;
    if (level.CurrentStateType() != LevelStateType::WaitForShot) {
      scripted = false;
      continue;
    }
    if (scripted || !script_.empty() || !play->levelCamera) continue;
    scripted = true;
    ++shots;
    const engine::Vector2 aim = AutomationUtilities::GetHighestPomble(level);
    const engine::Vector3 screen = play->levelCamera->WorldToScreenPoint({aim.x, aim.y, 0.0f});
    const engine::Vector2 at{screen.x, screen.y};
    // Press over the board, four move frames, release.
    script_.Press(at);
    for (int i = 0; i < 4; ++i) script_.NextFrame().MoveTo(at);
    if (shots == 4) {
      // While the fourth shot is aimed: the guide is drawn, the release not yet made.
      script_.Do([&] {
        backend_->RenderFrame();
        savedMid = backend_->SaveScreenshot(buildDir + "/play-mid" + suffix + ".png");
      });
    }
    script_.NextFrame().Release().NextFrame();
  }
  ASSERT_TRUE(started) << "the root view never revealed";
  ASSERT_NE(LocalizationManager::Instance(), nullptr);
  EXPECT_EQ(LocalizationManager::Instance()->ActiveLanguage(), GetParam().language);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_LE(shots, 6) << "won within the level's attempts";
  ASSERT_NE(UI::instance, nullptr);
  ASSERT_NE(UI::instance->player, nullptr);
  EXPECT_EQ(UI::instance->player->Data().levelIndex, 2);
  bool saved = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(persistent_)) {
    if (entry.path().filename() == "Profile.Save") saved = true;
  }
  EXPECT_TRUE(saved);
  EXPECT_TRUE(savedWon);
  if (shots >= 4) {
    EXPECT_TRUE(savedMid);
  }
  for (const auto& entry : log_->entries) {
    if (entry.type == engine::LogType::Error &&
        (entry.message.starts_with("GamePlay") || entry.message.find("Level") != std::string::npos)) {
      ADD_FAILURE() << entry.message;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayLevelOneTest,
                         ::testing::Values(LanguageRun{Language::English, ""}, LanguageRun{Language::German, "-de"},
                                           LanguageRun{Language::Arabic, "-ar"}),
                         [](const ::testing::TestParamInfo<LanguageRun>& info) {
                           return std::string(LanguageEnumUtils::Name(info.param.language));
                         });

}  // namespace
