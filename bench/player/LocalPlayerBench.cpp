// What the game pays for its local player file with the full profile fixture: one player save
// (the stamp, then JSON with type names, zlib, AES and the atomic write with its fsync), and one
// start (the index, then the profile read back into a new player). "tmpfs" (arg 1) runs in
// /dev/shm, where fsync costs next to nothing; "disk" (arg 0) in the system temp folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/service/PlayerService.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

PlayerProfileData FixtureProfile() {
  RegisterAchievableEventTypes();
  std::ifstream in(fs::path(__FILE__).parent_path() / "../../tests/fixtures/profiles/full-v19.json", std::ios::binary);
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

// A started player holding the fixture profile, saved once.
std::shared_ptr<RuzavevArededUdedur> Started(PlayerService& service) {
  auto loading = service.LoadAndInitializePlayer();
  auto player = loading.Result();
  player->Data() = FixtureProfile();
  player->Save();
  return player;
}

void BM_PlayerSave(benchmark::State& state) {
  const fs::path dir = Root(state.range(0) != 0);
  {
    PlayerService service;
    auto player = Started(service);
    for (auto _ : state) player->Save();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlayerSave)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PlayerStart(benchmark::State& state) {
  const fs::path dir = Root(state.range(0) != 0);
  {
    PlayerService first;
    Started(first);
  }
  for (auto _ : state) {
    PlayerService service;
    auto loading = service.LoadAndInitializePlayer();
    benchmark::DoNotOptimize(loading.Result()->Data().levelIndex);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PlayerStart)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
