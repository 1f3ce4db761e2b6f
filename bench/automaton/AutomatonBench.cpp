// The automated player on shipped levels: trial shots simulated per second in the first round
// of three levels (a small one, a mid one with obstacles, the densest), and the wall time of one
// whole Vellquist game of each, trying the arc of directions and, with every shooter made to lob,
// the grid of points. A level must end well inside the automaton's 30-second limit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Random.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/automation/LevelRunner.h"
#include "src/tools/automation/Strategies.h"

namespace {

using namespace Quorbit;

constexpr std::int32_t kLevels[] = {3, 30, 29};  // small; obstacles; densest (33 pombles)

LevelRunner& Runner(Automaton& a) {
  static bool prepared = false;
  if (!prepared) {
    AutomationSetup::Prepare(QUORBIT_BENCH_DATA);
    prepared = true;
  }
  static std::unique_ptr<LevelRunner> runner;
  runner = std::make_unique<LevelRunner>(a);
  runner->levelsFolder = std::filesystem::path(QUORBIT_BENCH_DATA) / "Data" / "LevelData" / "Levels";
  runner->seed = 1;
  return *runner;
}

// Makes every shooter lob at its aim point (so Vellquist tries its grid), or restores them.
void SetLobbing(bool lob) {
  static std::map<VirezeType, std::shared_ptr<const VirezeLoadout>> originals;
  for (VirezeType t : VirezeTypeProperties::Types()) {
    if (!originals.count(t)) originals[t] = LoadoutData::GetLoadoutShared(t);
    if (!lob) {
      LoadoutData::SetLoadout(t, originals[t]);
      continue;
    }
    auto copy = std::make_shared<VirezeLoadout>(*originals[t]);
    copy->lobAtPoint = true;
    LoadoutData::SetLoadout(t, copy);
  }
}

void BM_TrialShotsFirstRound(benchmark::State& state) {
  const std::int32_t index = kLevels[state.range(0)];
  Vellquist v;
  LevelRunner& runner = Runner(v);
  SetLobbing(false);
  std::int64_t trials = 0;
  for (auto _ : state) {
    const std::int64_t before = v.trialsSimulated;
    engine::Random::InitState(1);
    v.LoadPlayer(index);
    v.LoadLevel(runner.LoadLevel(index), index);
    while (v.State() != RunState::TakeShot && v.State() != RunState::Done) v.Process(0.02f, true);
    trials += v.trialsSimulated - before;
  }
  state.counters["trials_per_s"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
  state.SetLabel("level " + std::to_string(index));
}
BENCHMARK(BM_TrialShotsFirstRound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FullVellquistGame(benchmark::State& state) {
  const std::int32_t index = kLevels[state.range(0)];
  const bool grid = state.range(1) != 0;
  Vellquist v;
  LevelRunner& runner = Runner(v);
  SetLobbing(grid);
  std::int64_t trials = 0;
  for (auto _ : state) {
    const std::int64_t before = v.trialsSimulated;
    v.Reset();
    runner.RunInternal({index});
    trials += v.trialsSimulated - before;
    if (v.TimedOut()) state.SkipWithError("timed out");
  }
  SetLobbing(false);
  state.counters["trials_per_s"] = benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
  state.SetLabel(std::string("level ") + std::to_string(index) + (grid ? " grid" : " arc"));
}
BENCHMARK(BM_FullVellquistGame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
