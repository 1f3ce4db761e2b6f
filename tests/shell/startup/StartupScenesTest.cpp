// The shipped loading screen and splash scenes driven by the real classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "src/assets/ResourceLoader.h"
#include "src/localization/LocalizedTexts.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/startup/ApplicationInitScreen.h"
#include "src/shell/startup/LoadBar.h"
#include "src/shell/startup/Main.h"
#include "src/shell/startup/TXSplashScreen.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/ShellViewComponents.h"

namespace {

using namespace Quorbit;

// Loads the shipped scenes from the source tree's data folder, so these tests fail when a scene
// and the class that drives it drift apart. SetUp registers the component types and points the
// asset store at the data before a test loads its scene.
class StartupScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::Application::ResetForTests();
    engine::Time::Reset();
    // Preferences are kept in memory, so a run neither reads nor changes stored ones.
    prefs = engine::PlayerPrefs::UseMemory();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    ResourceLoader::ResetForTests();
    TXSplashScreen::ResetForTests();
    // Component types have to be registered before a scene that uses them is loaded, so all the
    // registrations sit here and not in the tests.
    engine::RenderComponents::Register();
    engine::UIComponents::Register();
    Quorbit::RegisterLocalizedTextComponents();  // the scenes' texts are localizable texts
    engine::VideoPlayer::RegisterComponent();
    RegisterShellComponents();
    RegisterShellViewComponents();
    RegisterStartupComponents();
    const std::string data = std::string(QUORBIT_SOURCE_DIR) + "/data";
    // The data path and the asset store must name the same folder, because both are used to find
    // the shipped files.
    engine::Application::SetDataPath(data);
    engine::AssetStore::Initialise(data);
  }
  void TearDown() override {
    ResourceLoader::ResetForTests();
    TXSplashScreen::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  // Steps of a sixtieth of a second, so 60 frames make one second of splash or loading time.
  void Frames(int n) { loop.RunFrames(n, 1.0f / 60.0f, *clock); }

  std::shared_ptr<engine::MemoryPreferences> prefs;
  std::shared_ptr<engine::FakeClock> clock;
  engine::FrameLoop loop;
};

TEST_F(StartupScenesTest, LoadingScreenConfirmsADownloadOnlyOnThePress) {
  ApplicationInitScreen screen;
  // Init loads its scene over several frames, so the bar and the button may be used only once the
  // task has completed.
  auto init = screen.Init(nullptr);
  Frames(3);
  ASSERT_TRUE(init.IsCompleted());
  init.Result();
  ASSERT_TRUE(screen.loadBar);
  ASSERT_TRUE(screen.downloadButton);
  EXPECT_FLOAT_EQ(screen.loadBar->barTransform->localScale().x, 0.0f);
  screen.OverrideProgress(0.45f);
  EXPECT_FLOAT_EQ(screen.loadBar->barTransform->localScale().x, 0.45f);

  // The object that is hidden and shown is the bar's parent, not the bar. It is fetched before the
  // confirmation starts, so the same object can be checked in both states.
  engine::GameObject* barParent = screen.loadBar->transform()->parent()->gameObject();
  auto confirming = screen.ConfirmDownload(15728640);
  Frames(5);
  EXPECT_FALSE(confirming.IsCompleted());  // no time-out, no way around the press
  EXPECT_FALSE(barParent->activeSelf());
  EXPECT_TRUE(screen.downloadButton->gameObject()->activeSelf());
  // Raises the click event directly, with no pointer involved. The frames after it give the
  // waiting task time to resume and swap the button back for the bar.
  screen.downloadButton->onClick().Invoke();
  Frames(2);
  EXPECT_TRUE(confirming.IsCompleted());
  EXPECT_TRUE(barParent->activeSelf());
  EXPECT_FALSE(screen.downloadButton->gameObject()->activeSelf());

  // Unloading also takes frames. Looking the scene up by name afterwards shows that it is really
  // gone, not just that the task ended.
  auto destroying = screen.Destroy();
  Frames(3);
  EXPECT_TRUE(destroying.IsCompleted());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(ApplicationInitScreen::kSceneName).isLoaded());
}

TEST_F(StartupScenesTest, SplashPlaysItsFramesThenUnloads) {
  bool loaded = false;
  // The callback reports that the scene is loaded, while the returned task runs on until the
  // splash has played and unloaded. After three frames the first must have happened and the second
  // must not.
  auto running = TXSplashScreen::Run([&] { loaded = true; });
  Frames(3);
  EXPECT_TRUE(loaded);
  ASSERT_FALSE(running.IsCompleted());
  const engine::Scene scene = engine::SceneManager::GetSceneByName(TXSplashScreen::kSceneName);
  ASSERT_TRUE(scene.isLoaded());
  engine::VideoPlayer* player = TXSplashScreen::FindVideoPlayer(scene);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
  // More than one frame shows that the player found the shipped picture sequence and did not fall
  // back to a single image.
  EXPECT_GT(player->frameCount(), 1u);
  // 180 frames are 3 s. There is no tap in this test, so the splash has to reach its end by
  // playing through and then unload its scene within that time.
  Frames(60 * 3);
  EXPECT_TRUE(TXSplashScreen::isFinished);
  EXPECT_TRUE(running.IsCompleted());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(TXSplashScreen::kSceneName).isLoaded());
}

}  // namespace
