// The aim guide's path computation, which the play screen repeats whenever the aim moves: a
// spread of five over 40 degrees against a full board of 600 pombles (the bonus-round field),
// the middle path bouncing off the first pomble it meets. The aim sweeps across the board so
// the bounce point changes from one call to the next.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/math/Quaternion.h"
#include "src/level/ArrowHandler.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Pomble.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace {

using namespace Quorbit;

void BM_AimGuideSpreadOnAFullBoard(benchmark::State& state) {
  auto record = std::make_shared<LevelData>();
  Level level(nullptr, record, 10, false);
  level.SetDisplayFactory(std::make_shared<FakeDisplayFactory>());
  for (std::int32_t i = 0; i < 600; ++i) {
    auto p = std::make_unique<Pomble>();
    p->type = PombleType::Blue;
    p->levelScale = 1.0f;
    p->Init(&level, level.idGen++, {static_cast<float>(i % 24) * 50.0f - 575.0f,
                                    static_cast<float>(i / 24) * 50.0f - 775.0f});
    level.rederer.push_back(std::move(p));
  }
  level.collisionGrid.Clear();
  level.collisionGrid.Build(level.rederer);

  const engine::Vector2 start(0.0f, 800.0f);
  float sweep = -50.0f;
  std::size_t points = 0;
  for (auto _ : state) {
    sweep = sweep >= 50.0f ? -50.0f : sweep + 1.0f;
    const engine::Vector3 aim = engine::Quaternion::Euler(0.0f, 0.0f, sweep) * engine::Vector3(0.0f, -1000.0f, 0.0f);
    for (int i = 0; i < 5; ++i) {
      const float angle = -20.0f + 10.0f * static_cast<float>(i);
      const engine::Vector3 d = engine::Quaternion::Euler(0.0f, 0.0f, angle) * aim;
      const bool main = i == 2;
      auto path = ArrowHandler::CalculateDots(level, start, {d.x, d.y}, 10.0f, main, false, main);
      points += path.size();
      benchmark::DoNotOptimize(path.data());
    }
  }
  state.counters["points"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AimGuideSpreadOnAFullBoard);

}  // namespace
