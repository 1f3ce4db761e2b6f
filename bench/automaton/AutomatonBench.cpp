// The automated player on shipped levels: trial shots simulated per second in the first round
// of three hand-made levels (a small one, a mid one with obstacles, the densest) and of the
// densest shipped level, and the wall time of one whole Vellquist game of each hand-made one,
// trying the arc of directions and, with every shooter made to lob, the grid of points. A level
// must end well inside the automaton's 30-second limit. BM_DenseLevelStep times one
// Level::UpdateState on the densest shipped board played by the automation's aim at the highest
// pomble on screen (a finished play is replaced outside the timing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/async/MainThread.h"
#include "engine/core/Random.h"
#include "src/level/LevelStateType.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/tools/automation/AutomationSetup.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "src/tools/automation/LevelRunner.h"
#include "src/tools/automation/Strategies.h"

namespace {

using namespace Quorbit;

// small; obstacles; densest hand-made (33 pombles); densest shipped (431 pombles)
constexpr std::int32_t kLevels[] = {3, 30, 29, 1662};
constexpr std::int32_t kDenseLevel = 1662;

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
BENCHMARK(BM_TrialShotsFirstRound)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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

// The densest shipped board, revealed, with the automated player's profile and the shipped loadouts.
std::unique_ptr<Level> DenseLevel(LevelRunner& runner, PlayerProfileData& profile, std::int32_t run) {
  engine::Random::InitState(1 + run);
  auto level = std::make_unique<Level>(&profile, runner.LoadLevel(kDenseLevel), kDenseLevel, false);
  engine::Task<> init = level->Init("", nullptr, true);
  while (!init.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
  if (!init.IsCompletedSuccessfully()) return nullptr;
  level->SetRNG(Random(7 + run));
  level->Reveal();
  return level;
}

bool Over(const Level& level) {
  const LevelStateType s = level.CurrentStateType();
  return s == LevelStateType::GameWon || s == LevelStateType::GameLost || s == LevelStateType::None;
}

void BM_DenseLevelStep(benchmark::State& state) {
  Vellquist v;
  LevelRunner& runner = Runner(v);
  SetLobbing(false);
  PlayerProfileData profile;
  profile.SetTutorialAsSeen(TutorialType::All);
  profile.levelIndex = kDenseLevel;
  std::int32_t run = 0;
  auto level = DenseLevel(runner, profile, run);
  const double pombles = level ? static_cast<double>(level->rederer.size()) : 0.0;
  long long steps = 0;
  for (auto _ : state) {
    if (!level || Over(*level)) {
      state.PauseTiming();
      level = DenseLevel(runner, profile, ++run);
      state.ResumeTiming();
      if (!level) {
        state.SkipWithError("the level did not build");
        break;
      }
    }
    if (level->CurrentStateType() == LevelStateType::WaitForShot) {
      level->SetMousePosition(AutomationUtilities::GetHighestPomble(*level));
      level->FireVireze();
      level->FinishedState();
    }
    level->UpdateState(0.02f);
    ++steps;
  }
  state.counters["pombles"] = pombles;
  state.counters["steps_per_play"] = static_cast<double>(steps) / static_cast<double>(run + 1);
}
BENCHMARK(BM_DenseLevelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
