// The hub's daily-reward panel and canister popup as a player sees them: the game started as its
// executable starts it, headless with the software renderer at 540x960 on a fixed clock, the
// player loaded with the hub's guides seen, then the hub after a won level (its first daily
// reward falls due at once) with one ball picked, and the canister popup with one canister
// generating, one idle and one locked. At each view: no missing-child log line, every visible
// image of the popup has a picture that loads, no text is cut off; and the view matches its stored
// image (tests/fixtures/golden/, the tolerance of the other golden views; QUORBIT_UPDATE_GOLDEN=1
// rewrites them).
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/economy/DailyRewardUI.h"
#include "src/economy/PombletoniumPopup.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

// English views are compared with their stored images; German and Arabic ones only checked (the
// longer and the right-to-left texts must fit too).
class HubRewardViewsTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    // A game started earlier in this process leaves nothing behind.
    game_statics::ResetGameStatics();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    if (GetParam() != Language::English)
      engine::PlayerPrefs::SetString(LocalizationManager::kPrefKey, LanguageEnumUtils::Name(GetParam()));
    clock_ = std::make_shared<engine::FakeClock>(kStartTicks);
    engine::Clock::Set(clock_);
    engine::Random::InitState(1234);
    persistent_ = fs::temp_directory_path() / ("quorbit-hubrewards-" + std::to_string(std::random_device{}()));
    fs::create_directories(persistent_);
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    engine::Application::SetPersistentDataPath(persistent_.string());
    log_ = std::make_shared<engine::CapturingLogSink>();
    previous_ = engine::Debug::SetSink(log_);
    quorbit_app::RegisterGame();
    engine::SdlBackendOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    backend_ = std::make_unique<engine::SdlBackend>(options);
    backend_->Attach(loop_);
  }
  void TearDown() override {
    loop_.Quit();
    engine::Debug::SetSink(previous_);
    std::error_code ec;
    fs::remove_all(persistent_, ec);
    game_statics::ResetGameStatics();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.RunFrames(1, kFrame, *clock_);
  }
  // Draws the frame, checks the popup under `root` and compares the frame with its stored image.
  void View(const std::string& name, engine::GameObject* root) {
    SCOPED_TRACE(name);
    backend_->RenderFrame();
    const std::vector<std::uint8_t> pixels = backend_->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/golden-" + name + ".png");
    ASSERT_NE(root, nullptr);
    for (const auto& problem : DrawnProblems(root)) ADD_FAILURE() << name << ": " << problem;
    for (const auto& entry : log_->entries)
      if (entry.message.find("Could not find child") != std::string::npos ||
          entry.message.find("Could not find object") != std::string::npos)
        ADD_FAILURE() << name << ": " << entry.message;
    if (GetParam() != Language::English) return;
    const fs::path golden = kGoldenDir / (name + ".png");
    if (std::getenv("QUORBIT_UPDATE_GOLDEN")) {
      backend_->SaveScreenshot(golden.string());
      return;
    }
    const std::string difference = CompareWithGolden(pixels, golden);
    EXPECT_TRUE(difference.empty()) << difference << "; this run's image: " << QUORBIT_BUILD_DIR << "/golden-" << name
                                    << ".png";
  }
  // Start-up to the title, then the player loaded with every guide seen.
  void LoadPlayer() {
    engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
    engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
    for (int frame = 0; frame < 60 * 30 && !(UI::instance && UI::instance->IsRevealed()); ++frame) Frames(1);
    ASSERT_TRUE(UI::instance && UI::instance->IsRevealed()) << "the root view never revealed";
    auto loading = UI::instance->LoadPlayer();  // named first: see Task.h
    for (int frame = 0; frame < 60 * 10 && !loading.IsCompleted(); ++frame) Frames(1);
    ASSERT_TRUE(loading.IsCompleted() && UI::instance->player) << "the player never loaded";
    for (TutorialType t : {TutorialType::Intro, TutorialType::FirstTowerIntro, TutorialType::ShopIntro,
                           TutorialType::ShopOutro, TutorialType::PombletoniumGain, TutorialType::Pombletonium,
                           TutorialType::LargeSceneItemIntro, TutorialType::LargeSceneItem, TutorialType::DangerClose,
                           TutorialType::EndOfHandHold, TutorialType::DedorezizizaIntro})
      Data().SetTutorialAsSeen(t);
    Data().seenReturnTutorials.insert("FirstTriggerCanister");
  }
  PlayerProfileData& Data() { return UI::instance->player->Data(); }
  PlayMode& Play() { return *dynamic_cast<MainMenu*>(UI::instance->mainMenu)->GetPlayMode(); }

  std::shared_ptr<engine::FakeClock> clock_;
  fs::path persistent_;
  std::shared_ptr<engine::CapturingLogSink> log_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::unique_ptr<engine::SdlBackend> backend_;
  engine::FrameLoop loop_;
};

TEST_P(HubRewardViewsTest, TheDailyPanelAfterAPickAndTheCanistersLookAsStored) {
  LoadPlayer();
  auto meta = std::make_shared<MainMenuMetaData>();
  meta->showNextLevelPopup = true;
  UI::instance->MoveToMainMenu(nullptr, meta);
  Frames(60 * 2);
  auto* daily = dynamic_cast<DailyRewardUI*>(Play().dailyRewardUi.get());
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->IsShown()) << "the first daily reward is due on the first return";
  daily->rewardButtons[4]->Click(0);
  Frames(60);
  View("daily", daily->panel.Get());
  daily->confirmButton->Click(0);
  Frames(60 * 4);  // the gains fly to the bar
  ASSERT_FALSE(daily->IsShown());

  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  Data().pombletoniumCanisters[0] = PlayerProfileData::CANISTER_CAPACITY;
  Data().canisterStartTime[0] = now + 90 * PlayerProfileData::TICKS_PER_MINUTE;
  Data().purchasedFirstExtraCanister = true;
  Data().pombletoniumCanisters[1] = 120;
  Data().canisterStartTime[1] = -1;
  Play().pombletoniumPopupButton->Click(0);
  Frames(60);
  auto* canisters = dynamic_cast<PombletoniumPopup*>(Play().pombletoniumPopup.get());
  ASSERT_NE(canisters, nullptr);
  ASSERT_TRUE(canisters->IsShown());
  EXPECT_EQ(canisters->containerStates[0], ContainerState::GENERATING);
  EXPECT_EQ(canisters->containerStates[1], ContainerState::IDLE);
  EXPECT_EQ(canisters->containerStates[2], ContainerState::LOCKED);
  View("canisters", canisters->popup.Get());
}

INSTANTIATE_TEST_SUITE_P(Languages, HubRewardViewsTest,
                         ::testing::Values(Language::English, Language::German, Language::Arabic),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(LanguageEnumUtils::Name(info.param));
                         });

}  // namespace
