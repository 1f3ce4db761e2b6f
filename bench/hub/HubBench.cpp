// One frame of the hub in play mode (play mode's update, the currency bar, the canister button,
// the click gate; no tap), with the texts it rewrote counted; the same frame with the economy's
// widgets busy (eight floating pombles, four pop effects, the canister popup over a generating
// canister and the daily panel), with its heap allocations counted; and a cold start of the whole
// view tree to the revealed title (every screen constructed). Headless: no window, fake clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/platform/FakeAdvertising.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIComponents.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/economy/HubRewardPopups.h"
#include "src/level/LevelDetails.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizedTexts.h"
#include "common/AllocationCounter.h"
#include "src/menus/MainMenu.h"
#include "src/menus/MainMenuPomble.h"
#include "src/menus/MainMenuPombleHandler.h"
#include "src/menus/MainMenuPopEffect.h"
#include "src/menus/PlayMode.h"
#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TimeUtil.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/sound/AudioComponents.h"
#include "src/presentation/sound/AudioData.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/CanvasRatioMatch.h"
#include "src/shell/hub/IDailyRewardUI.h"
#include "src/shell/hub/IPombletoniumPopup.h"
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
  // The scenes' texts are localizable texts and their sounds sound components.
  RegisterLocalizedTextComponents();
  RegisterSoundComponents();
  RegisterAudioDataAssets();
  LocalizationManager::RegisterDataAsset();
  RegisterBehaviourModels();
  RegisterAchievableEventTypes();
  RegisterGameScreens();
  RegisterHubRewardPopups();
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

void BM_PlayModeFrameWithEconomyWidgets(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Construct();
  auto loading = tree.ui->LoadPlayer();
  tree.loop.RunFrames(3, kDt, Clock());
  PlayerProfileData& data = tree.ui->player->Data();
  data.SetTutorialAsSeen(TutorialType::All);
  data.levelIndex = 12;  // the floating pombles run from level 6
  data.dailyRewardTime = TimeUtil::OnlineTime().Ticks() + PlayerProfileData::TICKS_PER_DAY;  // opened below
  data.canisterStartTime[0] = TimeUtil::OnlineTime().Ticks() + PlayerProfileData::TICKS_PER_HOUR;  // generating
  // The shipped settings: the daily panel's reward set and the canisters' values.
  {
    std::ifstream in(std::string(QUORBIT_BENCH_DATA) + "/Data/Settings/SkuSettings.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SkuSettings::SetInstance(std::make_shared<const Sku>(SkuSettings::Parse(text)));
  }
  tree.ui->MoveToMainMenu();
  tree.Frames(60);
  auto* hub = dynamic_cast<MainMenu*>(tree.ui->mainMenu);
  if (!hub || !hub->IsRevealed()) {
    state.SkipWithError("the hub is not shown");
    return;
  }
  PlayMode& play = *hub->GetPlayMode();
  auto* pombles = dynamic_cast<MainMenuPombleHandler*>(play.pombleHandler.get());
  if (!pombles) {
    state.SkipWithError("the hub has no floating pombles");
    return;
  }
  // A steady scene: eight pombles wobbling in place, four effects that stay, no new burst.
  for (int i = 0; i < 8; ++i) {
    MainMenuPomble& pomble = pombles->CreatePomble();
    pomble.SetType(pombles->randomTypes[static_cast<std::size_t>(i) % pombles->randomTypes.size()]);
    pomble.Reveal();
    pomble.speed = 0.0f;
  }
  for (int i = 0; i < 4; ++i) {
    MainMenuPopEffect& effect = pombles->CreatePopEffect();
    effect.Reveal();
    effect.duration = 1e9f;
  }
  pombles->delayTimer = 1e9f;
  play.ShowPombletoniumPopup();
  const bool dailyShown = play.dailyRewardUi->Reveal();
  const bool canisterShown = play.pombletoniumPopup->IsShown();
  // Warm: the first frames fill what the texts and pools need.
  for (int i = 0; i < 10; ++i) play.Update();
  const auto ads = std::dynamic_pointer_cast<engine::FakeAdvertising>(engine::PlatformServices::Advertising());
  auto loadsSoFar = [&ads] {
    std::size_t n = 0;
    if (ads)
      for (const std::string& call : ads->calls()) n += call.rfind("Load ", 0) == 0 ? 1 : 0;
    return n;
  };
  const std::size_t loadsBefore = loadsSoFar();
  const std::size_t before = BenchAllocations();
  for (auto _ : state) play.Update();
  const std::size_t allocations = BenchAllocations() - before;
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // Advertisement loads the frames started (the panels ask whether their advertisements are loaded).
  state.counters["ad_loads"] =
      benchmark::Counter(static_cast<double>(loadsSoFar() - loadsBefore), benchmark::Counter::kAvgIterations);
  state.counters["daily_shown"] = dailyShown ? 1 : 0;
  state.counters["canister_shown"] = canisterShown ? 1 : 0;
  state.counters["pombles"] = static_cast<double>(pombles->activeRederer.size());
}
BENCHMARK(BM_PlayModeFrameWithEconomyWidgets)->Unit(benchmark::kMicrosecond);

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
