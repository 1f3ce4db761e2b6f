// Authoring tools: a cold parse of the authored template sheets, and bounds queries of the
// spatial hash over 1,000 items (which allocate only into the caller's list).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/log/Log.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/authoring/SpatialHash.h"

namespace {

using QV::SpatialPartitioning::IEntity;
using QV::SpatialPartitioning::SpatialHash;
using QV::SpatialPartitioning::SpatialHashKey;

// Drops log entries, so the cost of writing them stays out of the timing.
class QuietLog final : public engine::ILogSink {
 public:
  void Write(const engine::LogEntry&) override {}
};

void BM_ParseAuthoredSheets(benchmark::State& state) {
  Quorbit::DarivirOvizaResources::SetRoots(QUORBIT_BENCH_SOURCE "/authoring", QUORBIT_BENCH_SOURCE "/data");
  // The sink is shared by the whole process, so the earlier one is kept and put back after the
  // loop for the benchmarks that follow.
  auto previous = engine::Debug::SetSink(std::make_shared<QuietLog>());
  std::size_t templates = 0;
  for (auto _ : state) {
    // Built inside the loop so that no state held in a parser object carries over between
    // iterations.
    Quorbit::LayoutTemplateParser parser;
    auto database = parser.Load();
    // Restarted on each pass, so the counter shows the templates of one load and not a sum over
    // all iterations.
    templates = 0;
    for (const auto& [width, list] : database->TemplatesLookup) templates += list.size();
    benchmark::DoNotOptimize(database);
  }
  engine::Debug::SetSink(previous);
  Quorbit::DarivirOvizaResources::ClearRoots();
  state.counters["templates"] = static_cast<double>(templates);
}
BENCHMARK(BM_ParseAuthoredSheets)->Unit(benchmark::kMillisecond);

struct Item final : IEntity {
  float X() const override { return x; }
  void SetX(float v) override { x = v; }
  float Y() const override { return y; }
  void SetY(float v) override { y = v; }
  SpatialHashKey CellKey() const override { return key; }
  void SetCellKey(SpatialHashKey k) override { key = k; }
  bool IsValid() const override { return true; }
  float x = 0, y = 0;
  SpatialHashKey key;
};

void BM_GetObjectsInBounds(benchmark::State& state) {
  // 1,000 items over a 1200 x 1600 document, cells of 64 as the layout document uses.
  std::vector<Item> items(1000);
  // A fixed seed gives the same layout on repeated runs of one build, which keeps the figures
  // comparable.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> xs(0, 1200), ys(0, 1600);
  SpatialHash<Item*> hash(64);
  for (auto& item : items) {
    item.x = xs(rng);
    item.y = ys(rng);
    // The hash is keyed on the item's address, so the vector must not grow or move from here on.
    hash.Add(&item);
  }
  std::vector<Item*> found;
  // Room for all the items up front means the result list can't grow in the loop, and clear()
  // keeps that storage. Allocations counted below therefore come from elsewhere.
  found.reserve(items.size());
  const Geom::Rectangle<float> bounds(300, 400, 400, 300);
  const std::size_t before = BenchAllocations();
  for (auto _ : state) {
    found.clear();
    hash.GetObjectsInBounds(found, bounds, false);
    benchmark::DoNotOptimize(found.data());
  }
  // A total over the whole run, not a figure per iteration.
  state.counters["allocations"] = static_cast<double>(BenchAllocations() - before);
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_GetObjectsInBounds);

}  // namespace
