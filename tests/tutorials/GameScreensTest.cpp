// The root view built from the real screen placeholders, the shipped scenes and the real data
// loads, as the app registers them; and what it looks like, drawn headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIComponents.h"
#include "src/assets/ResourceLoader.h"
#include "src/localization/LocalizedTexts.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/economy/EconomyScreens.h"
#include "src/economy/Purchaser.h"
#include "src/level/LevelDetails.h"
#include "src/level/LoadoutData.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/menus/MenuData.h"
#include "src/menus/MenuScreens.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/model/AchievableEvent.h"
#include "src/model/ThemeData.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/Sound.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/ShellViewComponents.h"
#include "src/shell/views/TransitionManager.h"
#include "src/tutorials/ScreenRegistration.h"
#include "src/tutorials/TutorialScreens.h"

namespace Quorbit {
namespace {

// Each test starts from reset global services and builds the root view itself through Build,
// because some need a render backend attached to the loop first.
class GameScreensTest : public ::testing::Test {
 protected:
  // The order matters: leftovers of earlier tests are cleared first, then component types and
  // screens are registered, and last the data path and asset catalogue are set. Scenes and screens
  // are created later, in Build, and depend on all three.
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::Application::ResetForTests();
    engine::Input::ResetForTests();
    engine::EventSystem::ResetForTests();
    engine::Time::Reset();
    engine::Audio::ResetForTests();
    engine::PlatformServices::ResetForTests();
    // The fake clock starts at the real present time and is then handed to RunFrames, so the tests
    // step time without waiting for it.
    clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
    engine::Clock::Set(clock);
    // Preferences live in memory, so a run neither reads nor changes stored ones.
    prefs = engine::PlayerPrefs::UseMemory();
    Sound::ResetForTests();
    UI::ResetForTests();
    OnlineUtil::ResetForTests();
    RedererBallButton::ResetGroupsForTests();
    ResourceLoader::ResetForTests();
    UiScreenRegistry::ResetForTests();
    LoadoutData::ResetForTests();
    ThemeData::ResetForTests();
    engine::RenderComponents::Register();
    engine::UIComponents::Register();
    Quorbit::RegisterLocalizedTextComponents();  // the scenes' texts are localizable texts
    engine::Audio::RegisterComponents();
    engine::Animator::RegisterComponent();
    RegisterLevelComponents();
    RegisterDisplayComponents();
    RegisterAnimationComponents();
    RegisterShellComponents();
    RegisterShellViewComponents();
    RegisterBehaviourModels();
    RegisterAchievableEventTypes();
    RegisterGameScreens();
    const std::string data = std::string(QUORBIT_SOURCE_DIR) + "/data";
    engine::Application::SetDataPath(data);
    // The catalogue is built from the same folder as the data path, so assets and data files come
    // from one place.
    engine::AssetStore::SetCatalog(
        std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(std::filesystem::path(data))));
  }
  // The root view goes first, while the services and registries it was built on still exist. The
  // resets after it would otherwise pull them away from a living view.
  void TearDown() override {
    ui.reset();
    UiScreenRegistry::ResetForTests();
    UI::ResetForTests();
    Sound::ResetForTests();
    LoadoutData::ResetForTests();
    ThemeData::ResetForTests();
    ResourceLoader::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::PlatformServices::ResetForTests();
    engine::SceneManager::ResetForTests();
    // Null takes the memory preferences and, below, the fake clock out of the global slots, so
    // neither stays installed after this test.
    engine::PlayerPrefs::SetBackend(nullptr);
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  // Construct finishes over several frames, so the loop is driven until its task completes, for at
  // most 600 frames or 10 simulated seconds. After that the task is returned as it is, and a build
  // that hangs fails the caller's assertion instead of blocking the run. The view and its
  // container stay in the fixture for the test to use.
  engine::Task<> Build(engine::FrameLoop& loop) {
    container = engine::GameObject::CreateUI("Main");
    ui = std::make_unique<UI>();
    auto handler = std::make_shared<GoogleMobileAdsHandler>();
    handler->Init();
    auto building = ui->Construct(container->transform(), handler, nullptr);
    for (int i = 0; i < 600 && !building.IsCompleted(); ++i) loop.RunFrames(1, 1.0f / 60.0f, *clock);
    return building;
  }
  // Result rethrows the exception a failed task holds, and its text goes into the assertion
  // message. The callers stream this into ASSERT_TRUE, so it is evaluated when the build did not
  // succeed.
  static std::string Failure(const engine::Task<>& task) {
    try {
      task.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<engine::MemoryPreferences> prefs;
  engine::GameObject* container = nullptr;
  std::unique_ptr<UI> ui;
};

TEST_F(GameScreensTest, TheRealScreensBuildFromTheirScenesAndTheDataLoads) {
  engine::FrameLoop loop;
  auto building = Build(loop);
  ASSERT_TRUE(building.IsCompletedSuccessfully()) << Failure(building);
  for (const auto& child : ui->children()) {
    auto* view = dynamic_cast<UiViewBase*>(child.get());
    ASSERT_TRUE(view->IsConstructed()) << child->id;
    EXPECT_EQ(view->Root()->name(), child->id == "Events" ? "Events" : child->id);
  }
  EXPECT_NE(dynamic_cast<GameplayUI*>(ui->gameplay), nullptr);
  // Both members must point to the same object, one through the general view type and one as the
  // concrete screen.
  EXPECT_EQ(ui->gameplayScreen, dynamic_cast<GameplayUI*>(ui->gameplay));
  EXPECT_NE(dynamic_cast<Purchaser*>(ui->purchaser.get()), nullptr);
  // Construct has to have finished the data loads too, so themes, effects, portraits and loadouts
  // are checked before Start is called.
  EXPECT_NE(ThemeData::GetThemeData("Jungle"), nullptr);
  EXPECT_NE(ThemeData::GetThemeData("Beach"), nullptr);
  EXPECT_TRUE(ThemeSlot::HighlightEffectsLoaded());
  EXPECT_TRUE(VirezePortraitHandler::Loaded());
  EXPECT_TRUE(LoadoutData::IsLoaded(VirezeType::DartVireze));

  ui->Start();
  loop.RunFrames(6, 1.0f / 60.0f, *clock);
  EXPECT_TRUE(dynamic_cast<IUiView*>(ui->title)->IsRevealed());
  // The source is dereferenced on the next line, so a missing one has to stop the test here.
  ASSERT_NE(Sound::musicSource(), nullptr);
  EXPECT_TRUE(Sound::musicSource()->isPlaying());  // the first playlist track

  // The hub's play button path: player, then a level behind the curtain.
  auto loading = ui->LoadPlayer();
  loop.RunFrames(3, 1.0f / 60.0f, *clock);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  // The pointers are compared: the screens must share the root view's player and not hold one of
  // their own.
  EXPECT_EQ(dynamic_cast<MainMenu*>(ui->mainMenu)->player, ui->player);
  EXPECT_EQ(dynamic_cast<SceneIntro*>(ui->sceneIntro)->player, ui->player);
  ui->PlayLevel(1);
  // 90 frames are 1.5 simulated seconds, which has to cover the curtain closing, the level being
  // set up and the curtain opening again.
  loop.RunFrames(90, 1.0f / 60.0f, *clock);
  auto* gameplay = dynamic_cast<GameplayUI*>(ui->gameplay);
  EXPECT_EQ(gameplay->levelIndex, 1);
  EXPECT_TRUE(gameplay->IsRevealed());
  // The loading object must be inactive again, or it would still lie over the revealed level.
  EXPECT_FALSE(ui->loading->activeSelf());
  EXPECT_EQ(UI::transitionManager->GetCurrentAddress(), "+Title");  // the play screen is never recorded
}

// The backend and the loop live in the inner block, while the pixel buffers are declared outside
// it so that they can be compared after both are gone.
TEST_F(GameScreensTest, HeadlessPicturesOfTheTitleAndTheCurtain) {
  std::vector<std::uint8_t> title, curtain;
  {
    engine::SdlBackendOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    engine::SdlBackend backend(o);
    engine::FrameLoop loop;
    backend.Attach(loop);
    auto building = Build(loop);
    ASSERT_TRUE(building.IsCompletedSuccessfully()) << Failure(building);
    ui->Start();
    loop.RunFrames(4, 1.0f / 60.0f, *clock);
    const auto dir = std::filesystem::temp_directory_path();
    ASSERT_TRUE(backend.SaveScreenshot((dir / "ui-title.png").string()));
    title = backend.ReadPixels();
    auto covering = ui->OnLoadIn();
    loop.RunFrames(18, 1.0f / 60.0f, *clock);  // 0.3 s into the curtain
    // The task must still be running, which shows that the second picture is taken while the
    // curtain is moving and not after it has settled.
    EXPECT_FALSE(covering.IsCompleted());
    ASSERT_TRUE(backend.SaveScreenshot((dir / "ui-curtain.png").string()));
    curtain = backend.ReadPixels();
    // The paths are printed so that a person can open the pictures; the test itself compares raw
    // pixels.
    std::cout << "pictures: " << (dir / "ui-title.png") << " " << (dir / "ui-curtain.png") << "\n";
    // The view and the scenes are torn down while the backend is still alive. Left to TearDown,
    // this would happen after the block had already destroyed the backend and the loop.
    ui.reset();
    engine::SceneManager::ResetForTests();
  }
  // An empty buffer would differ from any real picture and let the next check pass without a title
  // image.
  ASSERT_FALSE(title.empty());
  EXPECT_NE(title, curtain);
}

// Arrives at the hub as after a won level, with the pre-game panel opening by itself, and takes
// one picture with the panel and one without it.
TEST_F(GameScreensTest, HeadlessPicturesOfTheHubAfterAWonLevelAndItsPreGamePanel) {
  engine::SdlBackendOptions o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  engine::SdlBackend backend(o);
  engine::FrameLoop loop;
  backend.Attach(loop);
  auto building = Build(loop);
  ASSERT_TRUE(building.IsCompletedSuccessfully()) << Failure(building);
  ui->Start();
  loop.RunFrames(4, 1.0f / 60.0f, *clock);
  auto loading = ui->LoadPlayer();
  loop.RunFrames(3, 1.0f / 60.0f, *clock);
  ASSERT_TRUE(loading.IsCompletedSuccessfully());
  // This is a reference into the player, so the two changes below take effect directly. They must
  // come before the move to the hub, which reads the profile on arrival.
  PlayerProfileData& profile = ui->player->Data();
  profile.SetTutorialAsSeen(TutorialType::All);  // the hub's tutorials would keep the panel shut
  profile.levelIndex = 2;
  auto meta = std::make_shared<MainMenuMetaData>();
  // The flag travels with the move and asks the hub to open the panel for the next level.
  meta->showNextLevelPopup = true;
  ui->MoveToMainMenu(nullptr, meta);
  for (int i = 0; i < 60; ++i) {
    loop.RunFrames(1, 1.0f / 60.0f, *clock);
    // The root view's own Update is called by hand after each frame. The 60 rounds give the hub
    // one simulated second to reveal itself and open the panel.
    ui->Update(1.0f / 60.0f);
  }
  auto* hub = dynamic_cast<MainMenu*>(ui->mainMenu);
  ASSERT_TRUE(hub->IsRevealed());
  EXPECT_EQ(hub->themeId, "VirezeTownHall");
  // The pointer is followed in the next check and again for Hide, so null must end the test here.
  ASSERT_NE(hub->GetPlayMode()->preGamePanel, nullptr);
  EXPECT_TRUE(hub->GetPlayMode()->preGamePanel->IsShown());
  const auto dir = std::filesystem::temp_directory_path();
  ASSERT_TRUE(backend.SaveScreenshot((dir / "ui-pregame.png").string()));
  hub->GetPlayMode()->preGamePanel->Hide();
  // Two frames pass after Hide, so that the hub picture is drawn without the panel.
  loop.RunFrames(2, 1.0f / 60.0f, *clock);
  ASSERT_TRUE(backend.SaveScreenshot((dir / "ui-hub.png").string()));
  std::cout << "pictures: " << (dir / "ui-hub.png") << " " << (dir / "ui-pregame.png") << "\n";
  // The backend and the loop are locals of this test and are destroyed before TearDown runs, so
  // the view and the scenes have to go first.
  ui.reset();
  engine::SceneManager::ResetForTests();
}

}  // namespace
}  // namespace Quorbit
