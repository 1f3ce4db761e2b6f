// One frame of a busy level's visuals: 300 pomble views and 20 obstacle views set through their
// contracts (30 of the pombles blending their camouflage), 200 running effects and 20 kept-alive
// lines advanced by the display factory, and the frame's draw list built. The views and the
// factory come from the shipped placeholder content (pictures decoded as small squares, so what
// is measured is the views' work, not rasterising). allocs_per_frame counts global operator new
// calls per frame once everything is warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Time.h"
#include "src/assets/AtlasManager.h"
#include "src/assets/ResourceLoader.h"
#include "src/presentation/Line.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/DisplayComponents.h"
#include "src/presentation/display/DisplayFactory.h"
#include "src/presentation/display/EffectHandler.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"

namespace {

using namespace Quorbit;

// Measures a frame of the display layer and splits its allocations by phase. Board's constructor
// sets up engine services, loads the content, creates the views, effects and lines, and runs a few
// frames to warm up; its destructor undoes the global setup. Frame then does the repeated work in
// a fixed order: setters, update pass, draw list. The benchmark clears the totals left by warming,
// repeats Frame, and turns the sums into per-frame counters.
constexpr int kPombles = 300;
constexpr int kBlending = 30;
constexpr int kObstacles = 20;
constexpr int kEffects = 200;
constexpr int kLines = 20;

// Built from this source file's own path, so the source tree must still be reachable there when
// the benchmark runs.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data";

// One round runs queued main-thread work first, then starts, updates and destroys, so objects made
// by a finished load can be started in the same round.
void Pump(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::MainThread::Pump();
    engine::SceneRuntime::RunPendingStarts();
    engine::SceneRuntime::RunUpdate();
    engine::SceneRuntime::ProcessDestroys();
  }
}

// Drives the engine by hand, since the loads need the main thread pumped to finish. The limit of
// 60 rounds keeps a stuck load from hanging the benchmark; the function returns without telling
// whether the task completed.
template <typename Task>
void Wait(const Task& task) {
  for (int i = 0; i < 60 && !task.IsCompleted(); ++i) Pump(1);
}

struct Board {
  DisplayFactory* factory = nullptr;
  std::vector<std::shared_ptr<IPombleDisplay>> pombles;
  std::vector<std::shared_ptr<IObstacleDisplay>> obstacles;
  std::vector<engine::Ref<Line>> lines;
  std::unique_ptr<engine::GameObject> effectTemplate;
  engine::DrawList list;
  int frame = 0;
  // Allocations per phase, summed over frames: the views' setters, the frame's update pass
  // (blends, pools), the draw list.
  long long setterAllocs = 0, updateAllocs = 0, drawAllocs = 0;

  Board() {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::RenderComponents::Register();
    engine::Animator::RegisterComponent();
    RegisterDisplayComponents();
    engine::Texture2D::SetDecoder([](const std::string& path, float) {
      return std::make_shared<engine::Texture2D>(8, 8, path);
    });
    // The catalog and the decoder go in before the loaders are initialised below, as their loads
    // depend on both.
    engine::AssetStore::SetCatalog(
        std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(kData)));
    ResourceLoader::ResetForTests();
    AtlasManager::ResetForTests();
    RedereRpriteLoader::ResetForTests();
    ObstacleSpriteLoader::ResetForTests();
    AtlasManager::sInit();
    Wait(RedereRpriteLoader::Init());
    Wait(ObstacleSpriteLoader::Init());
    auto instance = ResourceLoader::InstantiateAsync("DisplayFactory", nullptr);
    Wait(instance.Task());
    factory = instance.Result()->GetComponent<DisplayFactory>();
    auto obstacle = factory->LoadPrefabAsync("Prefabs/Obstacles/Obstacle");
    Wait(obstacle);

    for (int i = 0; i < kPombles; ++i) {
      auto v = factory->CreatePombleDisplay();
      v->SetActive(true);
      // The moduli spread types and flags over the views: types run from 4 to 15, and the flags
      // are set on 100, 60 and 43 of the 300. View 15, for example, gets type 7 with the first two
      // flags on and the last one off.
      v->SetSprite(factory, static_cast<PombleType>(4 + i % 12), i % 3 == 0, i % 5 == 0, false, i % 7 == 0, 0);
      pombles.push_back(std::move(v));
    }
    for (int i = 0; i < kObstacles; ++i) {
      auto o = factory->CreateObstacleDisplay(obstacle.Result());
      o->SetActive(true);
      o->SetSprite(i % 2 ? ObstacleType::Brick : ObstacleType::Metal);
      obstacles.push_back(std::move(o));
    }
    // A long-lived effect, so the same 200 run in every frame.
    effectTemplate = engine::GameObject::CreateDetached("Spark");
    effectTemplate->AddComponent<Effect>()->duration = 1.0e9f;
    for (int i = 0; i < kEffects; ++i)
      factory->CreateEffect(ObjectTemplate(effectTemplate.get()), {static_cast<float>(i), 0.0f}, 0.0f, 0.0f, 0.0f,
                            false);
    auto lineTemplate = engine::GameObject::CreateDetached("Beam");
    for (int i = 0; i < kLines; ++i) {
      engine::Ref<Line> line = factory->GetNewLine(0.5f, ObjectTemplate(lineTemplate.get()));
      line->Enable();
      lines.push_back(line);
    }
    // These eight frames leave the frame counter at 8, so the first measured frame is number 9.
    for (int i = 0; i < 8; ++i) Frame();
  }
  // The view handles go first, while the scene and factory they came from still exist. The
  // loaders, the catalog and the decoder are global, so they are put back for whatever benchmark
  // runs next.
  ~Board() {
    pombles.clear();
    obstacles.clear();
    engine::SceneManager::ResetForTests();
    RedereRpriteLoader::ResetForTests();
    ObstacleSpriteLoader::ResetForTests();
    AtlasManager::ResetForTests();
    ResourceLoader::ResetForTests();
    engine::AssetStore::SetCatalog(nullptr);
    engine::Texture2D::SetDecoder(nullptr);
    engine::MainThread::Reset();
  }

  void Frame() {
    // The allocation counter is a running total, read at four points. Readings of 100, 100, 103
    // and 104 would add 0 to the setters, 3 to the update and 1 to the draw list.
    const auto start = static_cast<long long>(BenchAllocations());
    ++frame;
    const float t = static_cast<float>(frame);
    for (int i = 0; i < kPombles; ++i) {
      auto& v = pombles[static_cast<std::size_t>(i)];
      const float f = static_cast<float>(i);
      // The height drops by half a unit a frame, so this setter gets a new value every time, while
      // scale, depth and radius repeat theirs. Pomble 10 in frame 20 is at x -560, y 680.
      v->SetPosition({f * 4.0f - 600.0f, 700.0f - 0.5f * t - f});
      v->SetScale(1.0f);
      v->SetDepth(0.001f * f);
      v->SetRadius(30.0f);
      // The blending ones change their target every half second.
      if (i < kBlending) v->SetCamoActive((frame / 30) % 2 == 0, false);
    }
    for (int i = 0; i < kObstacles; ++i) {
      auto& o = obstacles[static_cast<std::size_t>(i)];
      o->SetPosition({static_cast<float>(i) * 50.0f - 500.0f, -300.0f});
      o->SetDepth(0.5f);
      o->SetScale(1.0f);
      // Gives each obstacle a different state every frame, wrapping from 99 to 0: obstacle 10 gets
      // 5 in frame 95.
      o->SetDamageState((frame + i) % 100);
    }
    for (auto& line : lines) line->KeepAlive();
    const auto set = static_cast<long long>(BenchAllocations());
    auto& time = engine::Time::Mutable();
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60.0f;
    engine::SceneRuntime::RunUpdate();  // the views' blends, the factory's pools
    const auto updated = static_cast<long long>(BenchAllocations());
    list.Clear();
    engine::DrawListBuilder::Build(list);
    setterAllocs += set - start;
    updateAllocs += updated - set;
    drawAllocs += static_cast<long long>(BenchAllocations()) - updated;
  }
};

void BM_DisplayFrame(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count; each
  // call builds a new Board outside the timed loop.
  Board board;
  board.setterAllocs = board.updateAllocs = board.drawAllocs = 0;
  const auto before = static_cast<long long>(BenchAllocations());
  for (auto _ : state) {
    board.Frame();
    benchmark::DoNotOptimize(board.list.size());
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(static_cast<long long>(BenchAllocations()) - before) / static_cast<double>(state.iterations()));
  const double n = static_cast<double>(state.iterations());
  // The three phases cover the whole of Frame, so they show where the allocations in
  // allocs_per_frame come from.
  state.counters["setter_allocs"] = benchmark::Counter(static_cast<double>(board.setterAllocs) / n);
  state.counters["update_allocs"] = benchmark::Counter(static_cast<double>(board.updateAllocs) / n);
  state.counters["drawlist_allocs"] = benchmark::Counter(static_cast<double>(board.drawAllocs) / n);
  // This and the effect count are read once after the loop, so they describe the last frame and
  // are not averages.
  state.counters["draw_commands"] = static_cast<double>(board.list.size());
  state.counters["effects"] = static_cast<double>(board.factory->effects().ActiveCount());
}
BENCHMARK(BM_DisplayFrame);

}  // namespace
