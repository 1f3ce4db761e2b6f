// What the game pays for its local player file with the full profile fixture: one player save,
// and one start (the index, then the profile read back into a new player). A save costs the main
// thread the stamp and the profile's JSON, then the pump that hears its answer; the save thread
// does zlib, AES and the atomic write with its fsyncs. "tmpfs" (arg 1) runs in /dev/shm, where
// fsync costs next to nothing; "disk" (arg 0) in the system temp folder. Both pump the main
// thread as a frame would, since the start and the save finish their work there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/async/MainThread.h"
#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/files/SaveWorker.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/service/PlayerService.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

PlayerProfileData FixtureProfile() {
  RegisterAchievableEventTypes();
  std::ifstream in(fs::path(QUORBIT_BENCH_FIXTURES) / "profiles/full-v19.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return PlayerProfileData::FromJsonText(text.str());
}

fs::path Root(bool tmpfs) {
  const fs::path base = tmpfs && fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("local-player-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  PlayerService::SetPlayerDataRootPath(dir);
  return dir;
}

// The start ends on the main thread (the promotion check answers a frame later), so the
// benchmark pumps it as the frame loop would.
std::shared_ptr<RuzavevArededUdedur> Loaded(PlayerService& service) {
  auto loading = service.LoadAndInitializePlayer();
  for (int i = 0; i < 20 && !loading.IsCompleted(); ++i) engine::MainThread::Pump();
  return loading.IsCompletedSuccessfully() ? loading.Result() : nullptr;
}

// A started player holding the fixture profile, saved once.
std::shared_ptr<RuzavevArededUdedur> Started(PlayerService& service) {
  auto player = Loaded(service);
  if (!player) return nullptr;
  player->Data() = FixtureProfile();
  player->Save();
  return player;
}

// Runs `measure` over a started player in the benchmark's folder, with nothing left to write.
template <class F>
void OverStartedPlayer(benchmark::State& state, F measure) {
  const fs::path dir = Root(state.range(0) != 0);
  {
    PlayerService service;
    auto player = Started(service);
    if (!player) {
      state.SkipWithError("the player did not start");
    } else {
      player->FlushSaves();
      measure(*player);
    }
  }
  fs::remove_all(dir);
}

// The main thread's share of one save: the request (stamp, JSON, hand-over) and the pump that
// hears the answer. The wait for the save thread in between is left out of the timing: the frame
// loop goes on meanwhile.
void BM_PlayerSave(benchmark::State& state) {
  OverStartedPlayer(state, [&state](RuzavevArededUdedur& player) {
    std::int64_t durable = 0;
    for (auto _ : state) {
      bool answered = false;
      player.Save([&](bool ok) {
        answered = true;
        durable += ok ? 1 : 0;
      });
      state.PauseTiming();
      Tessaro::Players::Files::SaveWorker::WaitUntilIdle();
      state.ResumeTiming();
      engine::MainThread::Pump();
      if (!answered) {
        state.SkipWithError("the save was not answered at the pump after its write");
        break;
      }
    }
    state.counters["durable"] = benchmark::Counter(static_cast<double>(durable), benchmark::Counter::kAvgIterations);
  });
}
BENCHMARK(BM_PlayerSave)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// From the request to the answer (wall time): how long a grant waits for its confirmation. The
// main thread sleeps in the pump's wait meanwhile, as an idle frame loop would.
void BM_PlayerSaveDurable(benchmark::State& state) {
  OverStartedPlayer(state, [&state](RuzavevArededUdedur& player) {
    for (auto _ : state) {
      bool answered = false;
      player.Save([&](bool) { answered = true; });
      while (!answered) {
        engine::MainThread::WaitForWork(std::chrono::milliseconds(100));
        engine::MainThread::Pump();
      }
    }
  });
}
BENCHMARK(BM_PlayerSaveDurable)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayerStart(benchmark::State& state) {
  const fs::path dir = Root(state.range(0) != 0);
  {
    PlayerService first;
    if (!Started(first)) state.SkipWithError("the player did not start");
  }
  for (auto _ : state) {
    PlayerService service;
    auto player = Loaded(service);
    if (!player) {
      state.SkipWithError("the player did not start");
      break;
    }
    benchmark::DoNotOptimize(player->Data().levelIndex);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlayerStart)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
