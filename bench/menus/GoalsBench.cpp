// The daily-goals screen over its shipped scene inside the whole view tree: one frame with all
// three slots resting on their cooldowns, so three timers run (heap allocations counted once
// warm; each timer text rewritten once a shown second). Headless: no window, fake clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/quorbit/GameStart.h"
#include "common/AllocationCounter.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "src/economy/Goals.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/root/UI.h"

namespace {

using namespace Quorbit;

constexpr float kDt = 1.0f / 60.0f;

// The program's fake clock: the one another benchmark of this program installed, else a new one.
engine::FakeClock& Clock() {
  static std::shared_ptr<engine::FakeClock> own;
  if (auto* current = dynamic_cast<engine::FakeClock*>(&engine::Clock::Current())) return *current;
  own = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(own);
  return *own;
}

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::MainThread::Bind();
  Clock();
  engine::PlayerPrefs::UseMemory();
  const auto persistent = std::filesystem::temp_directory_path() / "quorbit-bench-goals";
  std::filesystem::create_directories(persistent);
  engine::Application::SetPersistentDataPath(persistent.string());
  engine::Texture2D::SetDecoder(engine::SdlImageDecoder::Decode);
  quorbit_app::RegisterGame();
  engine::Application::SetDataPath(QUORBIT_BENCH_DATA);
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_BENCH_DATA))));
}

struct Tree {
  engine::FrameLoop loop;
  engine::GameObject* container = engine::GameObject::CreateUI("Main");
  std::unique_ptr<UI> ui = std::make_unique<UI>();

  void Start() {
    auto handler = std::make_shared<GoogleMobileAdsHandler>();
    auto building = ui->Construct(container->transform(), handler, nullptr);
    for (int i = 0; i < 600 && !building.IsCompleted(); ++i) loop.RunFrames(1, kDt, Clock());
    if (!building.IsCompleted()) throw std::runtime_error("the view tree was not built in time");
    building.Result();
    ui->Start();
    loop.RunFrames(4, kDt, Clock());
    auto loading = ui->LoadPlayer();
    for (int i = 0; i < 600 && !loading.IsCompleted(); ++i) loop.RunFrames(1, kDt, Clock());
    if (!ui->player) throw std::runtime_error("no player");
    ui->player->Data().SetTutorialAsSeen(TutorialType::All);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      loop.RunFrames(1, kDt, Clock());
      TXTimer::Tick(kDt);
      ui->Update(kDt);
    }
  }
  ~Tree() {
    ui.reset();
    engine::SceneManager::ResetForTests();
  }
};

// One frame of the screen's own update (its three timers and the currency bar); the clock and
// the server-time estimate move on by a frame outside the measured part.
void BM_GoalsFrameThreeTimers(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Start();
  PlayerProfileData& data = tree.ui->player->Data();
  data.completedScenes.insert("ParkPath");
  data.completedScenes.insert("OnTheBeach");
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  for (std::size_t i = 0; i < data.dailyGoalTime.size(); ++i) {
    data.dailyGoals[i].reset();
    data.dailyGoalTime[i] = now + static_cast<std::int64_t>(i + 1) * 5 * PlayerProfileData::TICKS_PER_HOUR;
  }
  tree.ui->MoveToGoals();
  tree.Frames(60);
  auto* screen = dynamic_cast<Goals*>(tree.ui->goals);
  if (!screen || !screen->IsRevealed() || screen->currentGoals.size() != 3) {
    state.SkipWithError("the goals screen is not shown");
    return;
  }
  auto writes = [&] {
    int n = 0;
    for (const auto& slot : screen->currentGoals) n += slot->timerWrites;
    return n;
  };
  for (int i = 0; i < 120; ++i) screen->Update(kDt);  // warm: every text written once
  const int writesBefore = writes();
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Clock().AdvanceMilliseconds(1000.0 / 60.0);
    TXTimer::Tick(kDt);
    const std::size_t before = BenchAllocations();
    state.ResumeTiming();
    screen->Update(kDt);
    state.PauseTiming();
    allocations += BenchAllocations() - before;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  state.counters["timer_writes_per_frame"] = frames ? static_cast<double>(writes() - writesBefore) / frames : 0.0;
}
BENCHMARK(BM_GoalsFrameThreeTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
