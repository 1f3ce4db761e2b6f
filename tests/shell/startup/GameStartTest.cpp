// The game's first scene with the real start-up steps, over the root view with stand-in screens:
// splash, loading screen, remote settings from a loopback content server (or the shipped seed
// when there is none), the shipped bundle list, view tree, then the title.
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/platform/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "src/assets/BundleLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/HttpRequestFactory.h"
#include "src/localization/LocalizationManager.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/localization/LocalizedTexts.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/shell/startup/Main.h"
#include "src/shell/startup/TXSplashScreen.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/shell/root/UiRootFixture.h"
#include "tests/shell/startup/FakeCdn.h"

namespace {

using namespace root_test;

class GameStartTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    engine::VideoPlayer::RegisterComponent();
    LocalizationManager::RegisterDataAsset();
    RegisterLocalizedTextComponents();
    // The screens' scenes use the game's own animation components, as in the game.
    RegisterAnimationComponents();
    RegisterStartupComponents();
    TXSplashScreen::ResetForTests();
    TXAnalytics::ResetForTests();
    Tessaro::Config::ResetForTests();
    Tessaro::TheRealDorvekCypher::ResetForTests();
    BundleLoader::ResetForTests();
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
    persistent_ = std::filesystem::temp_directory_path() / ("quorbit-start-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(persistent_);
    engine::Application::SetPersistentDataPath(persistent_.string());
    Tessaro::BackendSettings::Set(cdn_.Settings());
  }
  void TearDown() override {
    engine::WebRequest::ResetForTests();
    TXSplashScreen::ResetForTests();
    TXAnalytics::ResetForTests();
    Tessaro::Config::ResetForTests();
    Tessaro::BackendSettings::ResetForTests();
    BundleLoader::ResetForTests();
    SkuSettings::ResetForTests();
    UiRootTest::TearDown();
    // The start's localization asset, so the later view tests read their keys untranslated.
    Main::ResetForTests();
    engine::AssetStore::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(persistent_, ec);
  }

  Main* StartFirstScene() {
    engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
    engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
    const engine::Scene first = engine::SceneManager::GetSceneByName("Main");
    if (!first.isLoaded()) return nullptr;
    Main* main = nullptr;
    for (engine::GameObject* root : first.GetRootGameObjects())
      if (!main) main = root->GetComponent<Main>();
    return main;
  }
  // Frames until the sequence is done, with a little real time for the content server.
  int RunToLoadingComplete(Main& main) {
    int frames = 0;
    for (; frames < 900 && !main.loadingComplete; ++frames) {
      loop->RunFrames(1, 1.0f / 60.0f, *clock);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return frames;
  }

  startup_test::FakeCdn cdn_;
  std::filesystem::path persistent_;
};

TEST_F(GameStartTest, FirstSceneRunsToTheTitle) {
  cdn_.ServeSettings(R"({"settings":{"cacheLifeInSec":123}})");
  Main* main = StartFirstScene();
  ASSERT_NE(main, nullptr);

  const auto started = std::chrono::steady_clock::now();
  const int frames = RunToLoadingComplete(*main);
  const auto wall = std::chrono::steady_clock::now() - started;
  if (!main->loadingComplete)
    for (const auto& e : log.entries()) std::cout << engine::LogTypeName(e.type) << ": " << e.message << "\n";
  ASSERT_TRUE(main->loadingComplete) << "failed step " << main->failedStep();
  std::cout << "[ startup ] " << frames << " frames, "
            << std::chrono::duration_cast<std::chrono::milliseconds>(wall).count() << " ms to loadingComplete\n";
  // The content server's settings, fetched at start-up.
  ASSERT_TRUE(SkuSettings::Instance());
  EXPECT_EQ(SkuSettings::Instance()->settings.cacheLifeInSec, 123);
  EXPECT_EQ(cdn_.RequestsTo(startup_test::FakeCdn::SettingsPath()), 1) << "the refresh finds it fresh for 123 s";
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting) << "restored after the bundles";
  Run(1.0);
  EXPECT_TRUE(TXSplashScreen::isFinished);
  EXPECT_EQ(Tessaro::Config::USER_AGENT, "puzzle-linuxplayer-0.1.0");
  EXPECT_TRUE(TXAnalytics::IsInitialised());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("ApplicationInitScreen").isLoaded());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("TXSplashScreen").isLoaded());
  ASSERT_TRUE(Quorbit::UI::transitionManager);
  EXPECT_EQ(Quorbit::UI::transitionManager->GetCurrentAddress(), "+Title");
  EXPECT_EQ(LocalizationManager::Instance()->GetText("Task UI"), "Preparing the game");
}

// No content server answering: the shipped settings seed the start, and the title is reached.
TEST_F(GameStartTest, WithoutANetworkTheShippedSettingsStartTheGame) {
  auto offline = cdn_.Settings();
  offline.production.Cdn = offline.staging.Cdn = "http://127.0.0.1:1";  // nothing listens there
  Tessaro::BackendSettings::Set(offline);
  Main* main = StartFirstScene();
  ASSERT_NE(main, nullptr);
  RunToLoadingComplete(*main);
  ASSERT_TRUE(main->loadingComplete) << "failed step " << main->failedStep();
  ASSERT_TRUE(SkuSettings::Instance());
  // The shipped seed's own values, not the record's defaults (the seed file ends in a newline).
  EXPECT_EQ(SkuSettings::Instance()->settings.cacheLifeInSec, 300);
  Run(1.0);
  ASSERT_TRUE(Quorbit::UI::transitionManager);
  EXPECT_EQ(Quorbit::UI::transitionManager->GetCurrentAddress(), "+Title");
}

}  // namespace
