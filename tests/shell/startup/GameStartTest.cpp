// The game's first scene with the real start-up steps, over the root view with stand-in screens:
// splash, loading screen, view tree, then the title.
#include <chrono>

#include "engine/platform/VideoPlayer.h"
#include "engine/scene/SceneManager.h"
#include "src/backend/transport/HttpRequestFactory.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizedTexts.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/shell/startup/Main.h"
#include "src/shell/startup/TXSplashScreen.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/shell/root/UiRootFixture.h"

namespace {

using namespace root_test;

class GameStartTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    engine::VideoPlayer::RegisterComponent();
    LocalizationManager::RegisterDataAsset();
    RegisterLocalizedTextComponents();
    RegisterStartupComponents();
    TXSplashScreen::ResetForTests();
    TXAnalytics::ResetForTests();
    Tessaro::Config::ResetForTests();
    engine::Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");
  }
  void TearDown() override {
    TXSplashScreen::ResetForTests();
    TXAnalytics::ResetForTests();
    Tessaro::Config::ResetForTests();
    UiRootTest::TearDown();
  }
};

TEST_F(GameStartTest, FirstSceneRunsToTheTitle) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  const engine::Scene first = engine::SceneManager::GetSceneByName("Main");
  ASSERT_TRUE(first.isLoaded());
  Main* main = nullptr;
  for (engine::GameObject* root : first.GetRootGameObjects())
    if (!main) main = root->GetComponent<Main>();
  ASSERT_NE(main, nullptr);

  int frames = 0;
  const auto started = std::chrono::steady_clock::now();
  for (; frames < 900 && !main->loadingComplete; ++frames) loop->RunFrames(1, 1.0f / 60.0f, *clock);
  const auto wall = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(main->loadingComplete) << "failed step " << main->failedStep();
  std::cout << "[ startup ] " << frames << " frames, "
            << std::chrono::duration_cast<std::chrono::milliseconds>(wall).count() << " ms to loadingComplete\n";
  Run(1.0);
  EXPECT_TRUE(TXSplashScreen::isFinished);
  EXPECT_EQ(Tessaro::Config::USER_AGENT, "puzzle-linuxplayer-0.1.0");
  EXPECT_TRUE(TXAnalytics::IsInitialised());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("ApplicationInitScreen").isLoaded());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("TXSplashScreen").isLoaded());
  ASSERT_TRUE(UI::transitionManager);
  EXPECT_EQ(UI::transitionManager->GetCurrentAddress(), "+Title");
  EXPECT_EQ(LocalizationManager::Instance()->GetText("Task UI"), "Preparing the game");
}

}  // namespace
