// One frame of the hub in play mode (play mode's update, the currency bar, the canister button,
// the click gate; no tap), with the texts it rewrote counted, and a cold start of the whole view
// tree to the revealed title (every screen constructed). Headless: no window, fake clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIComponents.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/level/LevelDetails.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/ShellViewComponents.h"
#include "src/tutorials/ScreenRegistration.h"

namespace {

using namespace Quorbit;

constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<engine::FakeClock>& FakeClockShared() {
  static std::shared_ptr<engine::FakeClock> clock;
  return clock;
}

// The game's registrations over the shipped data, once per program.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::MainThread::Bind();
  FakeClockShared() = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(FakeClockShared());
  engine::PlayerPrefs::UseMemory();
  engine::RenderComponents::Register();
  engine::UIComponents::Register();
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
  engine::Application::SetDataPath(QUORBIT_BENCH_DATA);
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_BENCH_DATA))));
}

engine::FakeClock& Clock() { return *FakeClockShared(); }

struct Tree {
  engine::FrameLoop loop;
  engine::GameObject* container = engine::GameObject::CreateUI("Main");
  std::unique_ptr<UI> ui = std::make_unique<UI>();

  void Construct() {
    auto handler = std::make_shared<GoogleMobileAdsHandler>();
    auto building = ui->Construct(container->transform(), handler, nullptr);
    for (int i = 0; i < 600 && !building.IsCompleted(); ++i) loop.RunFrames(1, kDt, Clock());
    if (!building.IsCompletedSuccessfully()) throw std::runtime_error("the view tree was not built");
    ui->Start();
    loop.RunFrames(4, kDt, Clock());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      loop.RunFrames(1, kDt, Clock());
      ui->Update(kDt);
    }
  }
  ~Tree() {
    ui.reset();
    engine::SceneManager::ResetForTests();
  }
};

void BM_PlayModeFrame(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Construct();
  auto loading = tree.ui->LoadPlayer();
  tree.loop.RunFrames(3, kDt, Clock());
  tree.ui->player->Data().SetTutorialAsSeen(TutorialType::All);
  tree.ui->MoveToMainMenu();
  tree.Frames(60);
  auto* hub = dynamic_cast<MainMenu*>(tree.ui->mainMenu);
  if (!hub || !hub->IsRevealed()) {
    state.SkipWithError("the hub is not shown");
    return;
  }
  PlayMode& play = *hub->GetPlayMode();
  play.Update();
  const int writesBefore = play.textWrites;
  for (auto _ : state) play.Update();
  state.counters["text_writes"] = static_cast<double>(play.textWrites - writesBefore);
}
BENCHMARK(BM_PlayModeFrame)->Unit(benchmark::kMicrosecond);

void BM_ColdStartToTitle(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    Tree tree;
    tree.Construct();
    benchmark::DoNotOptimize(tree.ui->title);
  }
}
BENCHMARK(BM_ColdStartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
