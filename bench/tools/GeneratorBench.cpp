// The level generator over the authored templates and data: one progression level as the run
// makes it (GenerateSingleLevel, validation, export to the level file's text).
#include <benchmark/benchmark.h>

#include <memory>

#include "common/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/level/ObstacleData.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"
#include "src/tools/generator/LevelValidation.h"

namespace {

class QuietLog final : public engine::ILogSink {
 public:
  void Write(const engine::LogEntry&) override {}
};

void BM_GenerateValidateExportLevel(benchmark::State& state) {
  using namespace Quorbit;
  DarivirOvizaResources::SetRoots(QUORBIT_BENCH_SOURCE "/authoring", QUORBIT_BENCH_SOURCE "/data");
  auto previous = engine::Debug::SetSink(std::make_shared<QuietLog>());
  LayoutTemplateParser parser;
  const auto database = parser.Load();
  Document document;
  LevelGenerator generator(document, GridConfig{}, *database);
  // The obstacle definitions come from the game's loader in the tools; a stand-in here keeps
  // the figure about the generator.
  generator.obstacleDataProvider = [](ObstacleType) { return std::make_shared<ObstacleData>(); };
  engine::Random::InitState(7);
  generator.Init();
  // A late phase: medium and large scripts, obstacles, modifiers.
  auto& phase = generator.progressionData->phases[static_cast<std::size_t>(state.range(0))];
  const auto* script = generator.LevelScriptOfPhase(phase);
  std::int64_t seed = 1;
  std::size_t bytes = 0, pombles = 0;
  const std::size_t before = BenchAllocations();
  for (auto _ : state) {
    const auto hp = generator.GenerateSingleLevel(500, phase.options, *script, true, true, seed++, true);
    const auto result = LevelValidation::ValidateLevel(document, phase.options);
    const auto text = document.BuildGameLevelJson(hp, phase.options.minimumShotsPerGame,
                                                  phase.options.maximumShotsPerGame, generator.levelMetaData,
                                                  &result.victoryConditions, phase.options.shotsMod);
    bytes = text.size();
    pombles = document.pombleLookup.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["allocations"] =
      static_cast<double>(BenchAllocations() - before) / static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pombles"] = static_cast<double>(pombles);
  engine::Debug::SetSink(previous);
  DarivirOvizaResources::ClearRoots();
}
BENCHMARK(BM_GenerateValidateExportLevel)->Arg(40)->Arg(90)->Unit(benchmark::kMillisecond);

}  // namespace
