// The scene selection screen and the encyclopedia over their shipped scenes inside the whole view
// tree: a frame of the scene selection with all eight scenes completed and their reward timers
// running (heap allocations counted once warm, timer texts rewritten), and one button of a
// 40-entry encyclopedia tab, its 30 ms wait excluded. Headless: no window, fake clock.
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
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/DedorezizizaEntryData.h"
#include "src/menus/ThemeSelect.h"
#include "src/model/ThemeList.h"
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
  const auto persistent = std::filesystem::temp_directory_path() / "quorbit-bench-meta";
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

// One frame of the screen's own update; the clock and the server-time estimate move on by a frame
// outside the measured part.
void BM_ThemeSelectFrameEightTimers(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Start();
  PlayerProfileData& data = tree.ui->player->Data();
  std::int64_t due = TimeUtil::OnlineTime().Ticks();
  for (const auto& [theme, scenes] : ThemeList::completeList()) {
    for (const std::string& scene : scenes) {
      data.unlockedScenes.insert(scene);
      data.completedScenes.insert(scene);
      due += 37 * 60 * 10'000'000LL;  // each a little later than the last
      data.rewardTimers[scene] = DateTime(due, DateTimeKind::Utc);
    }
  }
  tree.ui->MoveToThemeSelect();
  tree.Frames(60);
  auto* screen = dynamic_cast<ThemeSelect*>(tree.ui->themeSelect);
  if (!screen || !screen->IsRevealed()) {
    state.SkipWithError("the scene selection is not shown");
    return;
  }
  auto writes = [&] {
    int n = 0;
    for (const auto& [scene, card] : screen->themeSelectButtons) n += card->timerWrites;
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
BENCHMARK(BM_ThemeSelectFrameEightTimers)->Unit(benchmark::kMicrosecond);

// One button of a 40-entry tab: the build's step after its wait (the wait itself is skipped by
// moving the clock past it outside the measured part); the list starts again when it is full.
void BM_EncyclopediaTabPerButton(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Start();
  tree.ui->MoveToWiki();
  tree.Frames(30);
  auto* wiki = dynamic_cast<Dedoreziziza*>(tree.ui->dedoreziziza);
  if (!wiki || !wiki->IsRevealed()) {
    state.SkipWithError("the encyclopedia is not shown");
    return;
  }
  for (int i = 0; i < 600 && wiki->building; ++i) tree.Frames(1);
  // Forty pomble entries: the shipped ones and copies with orders of their own.
  Dedoreziziza::EntryList pombles;
  for (const auto& e : wiki->entries)
    if (e->type == DedorezizizaEntryType::Rederer) pombles.push_back(e);
  for (int i = 0; static_cast<int>(pombles.size()) < 40; ++i) {
    const DedorezizizaEntryData& original = *pombles[i % 20];
    auto copy = std::make_shared<DedorezizizaEntryData>();
    copy->SetName(original.name() + "Copy");
    copy->id = original.id;
    copy->order = 150 + i;
    copy->type = original.type;
    copy->icon = original.icon;
    pombles.push_back(copy);
  }
  int tabSize = 0;
  for (const auto& e : pombles) tabSize += e->type == DedorezizizaEntryType::Rederer;
  for (auto& e : wiki->entries)
    if (e->type != DedorezizizaEntryType::Rederer) pombles.push_back(e);
  wiki->entries = pombles;
  PlayerProfileData& data = tree.ui->player->Data();
  for (int i = 0; i < 12; ++i) data.seenDedorezizizaEntries.insert(wiki->entries[i]->id);

  auto restart = [&] {
    wiki->activeType = DedorezizizaEntryType::None;
    wiki->ClearAndBuildButtons(DedorezizizaEntryType::Rederer).Forget();
    tree.loop.RunFrames(1, kDt, Clock());  // the old buttons go at the frame's end
  };
  restart();
  std::int64_t buttons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!wiki->building) restart();
    Clock().AdvanceMilliseconds(Dedoreziziza::kButtonIntervalMs);
    const int built = wiki->buttonsBuilt;
    state.ResumeTiming();
    engine::MainThread::Pump();  // the build's next step: one button
    state.PauseTiming();
    buttons += wiki->buttonsBuilt - built;
    state.ResumeTiming();
  }
  state.counters["buttons_per_step"] = static_cast<double>(buttons) / static_cast<double>(state.iterations());
  state.counters["tab_entries"] = tabSize;
}
BENCHMARK(BM_EncyclopediaTabPerButton)->Unit(benchmark::kMicrosecond);

}  // namespace
