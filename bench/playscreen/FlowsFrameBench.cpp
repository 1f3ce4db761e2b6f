// The flows' share of a frame while the level waits for a shot: the powerup tray's refresh with
// eight powerups, the closed in-level store's frame step and its HUD bar, all with unchanged
// values. texts_per_frame counts text writes and allocs_per_frame global operator new calls once
// everything is warm; both should stay at zero.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/AllocationCounter.h"
#include "engine/async/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InGamePowerupStore.h"

namespace {

using namespace Quorbit;

constexpr PowerUpType kTray[] = {
    PowerUpType::Maelstrom, PowerUpType::DodezIdodidStorm, PowerUpType::SpikeBallStorm, PowerUpType::Radar,
    PowerUpType::Alchemy,   PowerUpType::Phoenix,          PowerUpType::LightningStorm, PowerUpType::InstaMegas};

engine::Text* NewText(const char* name) { return engine::GameObject::CreateUI(name)->AddComponent<engine::Text>(); }

// Counts the writes of the texts it watches: a changed text means a write happened.
struct Watch {
  std::vector<std::pair<engine::Text*, std::string>> texts;
  void Add(engine::Text* t) { texts.emplace_back(t, t->text()); }
  int Changed() {
    int n = 0;
    for (auto& [t, last] : texts) {
      if (t->text() != last) {
        ++n;
        last = t->text();
      }
    }
    return n;
  }
};

void BM_WaitingFrameFlows(benchmark::State& state) {
  engine::MainThread::Reset();
  engine::SceneManager::ResetForTests();
  auto player = std::make_shared<RuzavevArededUdedur>();
  auto screen = std::make_unique<GameplayUI>();
  screen->player = player;
  GameplayFlowFields& f = screen->flows;
  Watch watch;
  for (PowerUpType type : kTray) {
    player->Data().powerUpsCount[type] = 2;
    TrayItem item;
    item.type = type;
    item.count = NewText("Count");
    item.icon = engine::GameObject::CreateUI("Icon")->AddComponent<engine::Image>();
    watch.Add(item.count.Get());
    f.trayItems.push_back(std::move(item));
  }
  f.togglePowerupText = NewText("Toggle");
  watch.Add(f.togglePowerupText.Get());

  InGamePowerupStore store;
  store.players.player = player;
  store.virezeMoney = NewText("Money");
  watch.Add(store.virezeMoney.Get());
  store.hudBar.SetPlayer(player);
  store.hudBar.cashOnly = true;
  store.hudBar.livesContainer = engine::GameObject::CreateUI("Lives");
  store.hudBar.infiniteLivesContainer = engine::GameObject::CreateUI("InfiniteLives");

  // Warm: the first frame writes every text once.
  screen->UpdatePowerups();
  store.Update();
  watch.Changed();
  std::size_t allocs = 0;
  int texts = 0;
  for (auto _ : state) {
    const std::size_t before = BenchAllocations();
    screen->UpdatePowerups();
    store.Update();
    allocs += BenchAllocations() - before;
    state.PauseTiming();
    texts += watch.Changed();
    state.ResumeTiming();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  state.counters["texts_per_frame"] =
      benchmark::Counter(static_cast<double>(texts), benchmark::Counter::kAvgIterations);
  screen.reset();
  engine::SceneManager::ResetForTests();
}
BENCHMARK(BM_WaitingFrameFlows);

}  // namespace
