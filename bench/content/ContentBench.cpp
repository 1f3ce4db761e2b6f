// The shipped content's costs.
//   BM_ColdStartToTitle  the process's first start of the game as its executable starts it
//                        (run it alone, several times, for a median), headless at 540x960 on the software renderer: start-up
//                        until the root view reveals the title, the title drawn once, and every
//                        picture the hub's scene and the town hall's templates name rasterised
//                        (pictures are rasterised when first drawn, so these are made to decode
//                        their pixels; hub_ms is that last part's share). Wall time of the start,
//                        reported by manual time. Run from the source folder (as ctest runs the
//                        tests): part of start-up reads relative to it.
//   BM_RedererAtlas      reads the pomble atlas from its file with every picture rasterised;
//                        texture_bytes is the memory of its decoded textures (RGBA).
//   BM_RedererAtlasRead  reads it as start-up does, every picture left to its first draw;
//                        texture_bytes is the pixel memory that holds (none until drawn).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "src/shell/root/UI.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kData = QUORBIT_BENCH_DATA;
constexpr std::int64_t kStartTicks = engine::kUnixEpochTicks + 1'767'614'400LL * engine::kTicksPerSecond;

void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "sprite" && value.is_string() && !value.get<std::string>().empty()) out.insert(value.get<std::string>());
      else CollectSprites(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) CollectSprites(v, out);
  }
}

std::set<std::string> HubSprites() {
  std::set<std::string> out;
  std::vector<fs::path> files{fs::path(kData) / "Scenes/MainMenu.scene.json"};
  for (const auto& e : fs::directory_iterator(fs::path(kData) / "Prefabs/Hub/VirezeTownHall")) files.push_back(e.path());
  for (const auto& f : files) {
    std::ifstream in(f);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_discarded()) CollectSprites(j, out);
  }
  return out;
}

// One start, its wall time in seconds (negative when the title never came); `hubSeconds` the
// share spent rasterising the hub's pictures.
double OneColdStart(double& hubSeconds) {
  const auto start = Clock::now();
  engine::MainThread::Bind();
  auto clock = std::make_shared<engine::FakeClock>(kStartTicks);
  engine::Clock::Set(clock);
  engine::Random::InitState(1234);
  const fs::path persistent = fs::temp_directory_path() / ("quorbit-coldstart-" + std::to_string(getpid()));
  fs::create_directories(persistent);
  engine::Application::SetDataPath(kData);
  engine::Application::SetPersistentDataPath(persistent.string());
  engine::PlayerPrefs::UseMemory();  // never the user's own stored choices
  auto log = std::make_shared<engine::CapturingLogSink>();
  engine::Debug::SetSink(log);
  quorbit_app::RegisterGame();
  engine::SdlBackendOptions options;
  options.headless = true;
  options.width = 540;
  options.height = 960;
  engine::SdlBackend backend(options);
  engine::FrameLoop loop;
  backend.Attach(loop);
  engine::SceneManager::SetScenesFolder(kData + "/Scenes");
  engine::SceneManager::LoadSceneFromFile(kData + "/Scenes/Main.scene.json");
  bool revealed = false;
  for (int frame = 0; frame < 60 * 30 && !revealed; ++frame) {
    loop.RunFrames(1, 1.0f / 60.0f, *clock);
    revealed = Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed();
  }
  backend.RenderFrame();
  const auto hubStart = Clock::now();
  for (const auto& address : HubSprites()) {
    const auto sprite = engine::Sprite::Load(address);
    if (sprite && sprite->texture()) sprite->texture()->LoadPixels();
  }
  const auto end = Clock::now();
  const double seconds = std::chrono::duration<double>(end - start).count();
  hubSeconds = std::chrono::duration<double>(end - hubStart).count();
  std::error_code ec;
  fs::remove_all(persistent, ec);
  if (!revealed) {
    for (const auto& entry : log->entries)
      if (entry.type == engine::LogType::Error) std::fprintf(stderr, "%s\n", entry.message.c_str());
  }
  return revealed ? seconds : -1.0;
}

void BM_ColdStartToTitle(benchmark::State& state) {
  // One start per process: the game's statics live for the process, so only the first start is
  // cold. Run the benchmark several times for a median.
  double hub = 0;
  for (auto _ : state) {
    const double seconds = OneColdStart(hub);
    if (seconds < 0) {
      state.SkipWithError("the game did not reach the title");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["hub_ms"] = hub * 1000.0;
}
BENCHMARK(BM_ColdStartToTitle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void ReadRedererAtlas(benchmark::State& state, bool rasterise) {
  engine::Application::SetDataPath(kData);
  engine::SdlImageDecoder::Install();
  engine::AssetStore::Initialise(kData);
  double bytes = 0, sprites = 0;
  for (auto _ : state) {
    engine::Sprite::ClearCache();
    auto atlas = engine::SpriteAtlas::ReadFile(kData + "/Sprites/Pombles/Rederer.atlas.json", "Rederer");
    std::set<const engine::Texture2D*> textures;
    bytes = 0;
    for (const auto& s : atlas->GetSprites()) {
      if (!s->texture() || !textures.insert(s->texture().get()).second) continue;
      if (rasterise) s->texture()->LoadPixels();
      if (s->texture()->pixelsLoaded()) bytes += 4.0 * s->texture()->width() * s->texture()->height();
    }
    sprites = atlas->spriteCount();
    benchmark::DoNotOptimize(atlas);
  }
  state.counters["texture_bytes"] = bytes;
  state.counters["sprites"] = sprites;
}

void BM_RedererAtlas(benchmark::State& state) { ReadRedererAtlas(state, true); }
void BM_RedererAtlasRead(benchmark::State& state) { ReadRedererAtlas(state, false); }
BENCHMARK(BM_RedererAtlas)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_RedererAtlasRead)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
