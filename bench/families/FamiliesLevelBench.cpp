// The fixture level (tests/fixtures/levels, level 37) played headless by an aimer that fires at
// the highest pomble, with the shooter of tests/fixtures/families whose shot carries a behaviour
// of every family: damage, status, movement, spawned shards (on pops, on expiry and at
// intervals), effects, sounds and a trail.
//   BM_FamiliesLevelStep: one Level::UpdateState per iteration over whole plays (a finished
//     level is replaced outside the timing); counts live projectiles and allocations per step.
//   BM_FamiliesWholeLevel: one whole play per iteration, in milliseconds.
//   BM_FamiliesShotStep: the shot part of a step (grid rebuilt when marked, then the projectiles'
//     three sub-steps) on the revealed fixture board with ten of the shooter's shots kept in
//     flight, as bench/level's BM_BoardAndShotStep does with its plain bouncing shots; a board
//     with fewer than 20 active pombles is replaced outside the timing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/AllocationCounter.h"
#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/level/LoadoutData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"

namespace {

using namespace Quorbit;

const std::filesystem::path kFixtures(QUORBIT_BENCH_FIXTURES);
constexpr float kStep = 1.0f / 60.0f;

std::shared_ptr<const VirezeLoadout> FamiliesLoadout() {
  LoadoutAssetLoader loader([](const std::string& address) {
    std::ifstream in(kFixtures / "families" / address);
    if (!in) throw std::runtime_error("no fixture at \"" + address + "\"");
    return engine::Task<nlohmann::json>::FromResult(nlohmann::json::parse(in));
  });
  auto load = loader.LoadVirezeLoadout("Data/Virezes/FamiliesVireze.asset");
  return load.IsCompletedSuccessfully() ? load.Result() : nullptr;
}

std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(kFixtures / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  return record ? std::make_shared<LevelData>(*record) : nullptr;
}

// Everything one play needs; made and dropped outside the timing.
struct Play {
  PlayerProfileData profile;
  std::unique_ptr<Level> level;

  explicit Play(const std::shared_ptr<LevelData>& record) {
    profile.SetTutorialAsSeen(TutorialType::All);
    level = std::make_unique<Level>(&profile, std::make_shared<LevelData>(*record), 5, false);
    if (!level->Init("progression_level_00000037", nullptr, false).IsCompletedSuccessfully()) {
      level.reset();
      return;
    }
    level->SetRNG(Random(7));
    level->Reveal();
  }
  bool Over() const {
    const LevelStateType s = level->CurrentStateType();
    return s == LevelStateType::GameWon || s == LevelStateType::GameLost || s == LevelStateType::None;
  }
  void Step() {
    if (level->CurrentStateType() == LevelStateType::WaitForShot) {
      const Pomble* highest = nullptr;
      for (const auto& p : level->rederer)
        if (p->active && (highest == nullptr || p->Position().y > highest->Position().y)) highest = p.get();
      level->SetMousePosition(highest != nullptr ? highest->Position() : engine::Vector2{0.0f, 0.0f});
      level->FireVireze();
      level->FinishedState();
    }
    level->UpdateState(kStep);
  }
};

// The fixture level's supply crate has no powerup asset here, and its warning each play would be
// written to the terminal inside the timing; the messages are counted and dropped instead.
class CountingLogSink final : public engine::ILogSink {
 public:
  void Write(const engine::LogEntry&) override { ++count; }
  std::atomic<long long> count{0};
};

struct QuietLog {
  std::shared_ptr<CountingLogSink> sink = std::make_shared<CountingLogSink>();
  std::shared_ptr<engine::ILogSink> previous = engine::Debug::SetSink(sink);
  ~QuietLog() { engine::Debug::SetSink(previous); }
};

bool SetUp(benchmark::State& state, std::shared_ptr<LevelData>& record) {
  RegisterBehaviourModels();
  engine::Assets::Initialise(QUORBIT_BENCH_DATA);
  engine::Random::InitState(7);
  const auto loadout = FamiliesLoadout();
  record = FixtureLevel();
  if (!loadout || !record) {
    state.SkipWithError("the fixture loadout or level did not load");
    return false;
  }
  for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, loadout);
  return true;
}

void BM_FamiliesLevelStep(benchmark::State& state) {
  QuietLog quiet;
  std::shared_ptr<LevelData> record;
  if (!SetUp(state, record)) return;
  auto play = std::make_unique<Play>(record);
  long long steps = 0;
  long long projectiles = 0;
  long long outside = 0;  // allocations made while replacing a finished play
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    if (!play->level || play->Over()) {
      state.PauseTiming();
      const long long at = static_cast<long long>(BenchAllocations());
      play.reset();
      play = std::make_unique<Play>(record);
      outside += static_cast<long long>(BenchAllocations()) - at;
      state.ResumeTiming();
      if (!play->level) {
        state.SkipWithError("the level did not build");
        break;
      }
    }
    play->Step();
    ++steps;
    projectiles += static_cast<long long>(play->level->projectiles.size());
  }
  const double n = steps > 0 ? static_cast<double>(steps) : 1.0;
  state.counters["live_projectiles"] = static_cast<double>(projectiles) / n;
  state.counters["allocs_per_step"] = static_cast<double>(static_cast<long long>(BenchAllocations()) - before - outside) / n;
  state.counters["log_messages"] = static_cast<double>(quiet.sink->count.load());
  play.reset();
  LoadoutData::ResetForTests();
}
BENCHMARK(BM_FamiliesLevelStep);

void BM_FamiliesWholeLevel(benchmark::State& state) {
  QuietLog quiet;
  std::shared_ptr<LevelData> record;
  if (!SetUp(state, record)) return;
  long long steps = 0;
  long long levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto play = std::make_unique<Play>(record);
    state.ResumeTiming();
    if (!play->level) {
      state.SkipWithError("the level did not build");
      break;
    }
    for (int i = 0; i < 60 * 60 * 20 && !play->Over(); ++i) {
      play->Step();
      ++steps;
    }
    ++levels;
    state.PauseTiming();
    play.reset();
    state.ResumeTiming();
  }
  state.counters["steps_per_level"] = levels > 0 ? static_cast<double>(steps) / static_cast<double>(levels) : 0.0;
  LoadoutData::ResetForTests();
}
BENCHMARK(BM_FamiliesWholeLevel)->Unit(benchmark::kMillisecond);

void BM_FamiliesShotStep(benchmark::State& state) {
  QuietLog quiet;
  std::shared_ptr<LevelData> record;
  if (!SetUp(state, record)) return;
  const auto shot = LoadoutData::GetLoadout(VirezeTypeProperties::Types().front()).projectile;
  auto play = std::make_unique<Play>(record);
  auto activePombles = [&] {
    std::int32_t n = 0;
    for (const auto& p : play->level->rederer) n += p->active ? 1 : 0;
    return n;
  };
  auto liveShots = [&] {
    std::size_t live = 0;
    for (const auto& p : play->level->projectiles) live += p->Active() && p->Parent() == play->level->rootEntity.get();
    return live;
  };
  auto refill = [&] {
    Level& level = *play->level;
    level.ProcessProjectiles(0.0f);
    for (std::size_t live = liveShots(); live < 10; ++live) {
      Projectile* p = level.CreateProjectile(shot, {0.0f, 790.0f, 0.0f}, nullptr, 0);
      const float a = static_cast<float>(live) * 0.3f - 1.5f;
      if (p != nullptr) p->Fire({std::sin(a) * 1500.0f, -std::cos(a) * 1500.0f}, {0.0f, 0.0f}, nullptr);
    }
    level.ProcessProjectiles(0.0f);
  };
  refill();
  long long steps = 0;
  long long projectiles = 0;
  long long outside = 0;
  const long long before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    Level& level = *play->level;
    if (level.collisionGrid.ShouldRebuild()) {
      level.collisionGrid.Clear();
      level.collisionGrid.Build(level.rederer);
      level.collisionGrid.Build(level.obstacles);
    }
    level.ProcessProjectiles(kStep);
    ++steps;
    projectiles += static_cast<long long>(level.projectiles.size());
    if (liveShots() < 10) {
      state.PauseTiming();
      const long long at = static_cast<long long>(BenchAllocations());
      if (activePombles() < 20) play = std::make_unique<Play>(record);
      refill();
      outside += static_cast<long long>(BenchAllocations()) - at;
      state.ResumeTiming();
    }
  }
  const double n = steps > 0 ? static_cast<double>(steps) : 1.0;
  state.counters["live_projectiles"] = static_cast<double>(projectiles) / n;
  state.counters["allocs_per_step"] = static_cast<double>(static_cast<long long>(BenchAllocations()) - before - outside) / n;
  play.reset();
  LoadoutData::ResetForTests();
}
BENCHMARK(BM_FamiliesShotStep);

}  // namespace
