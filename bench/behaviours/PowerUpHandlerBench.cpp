// The powerup handler's step with many running powerups (spinning storms that fire nothing). The
// handler's own bookkeeping must not allocate: the counter reports the allocations per step over
// the whole run.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/AllocationCounter.h"
#include "src/behaviours/powerups/StormPowerUps.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace {

using namespace Quorbit;

void BM_PowerUpHandlerStep(benchmark::State& state) {
  PowerUpHandler::ResetForTests();
  PowerUpRegistry::ResetForTests();
  // A storm without a projectile, long-lived unless told otherwise.
  PowerUpRegistry::Register(PowerUpType::Maelstrom, [](const PowerUp&) {
    auto m = std::make_unique<Maelstrom>();
    m->duration = 1e9f;
    m->shotTimer = 0.05f;
    m->rotationSpeed = 90.0f;
    return m;
  });
  PowerUpHandler::StoreInCache(PowerUpType::Maelstrom, std::make_shared<PowerUp>());
  auto record = std::make_shared<LevelData>();
  Level level(nullptr, record, 10, false);
  level.SetDisplayFactory(std::make_shared<FakeDisplayFactory>());
  PowerUpHandler& handler = level.GetPowerUpHandler();
  const auto running = static_cast<int>(state.range(0));
  for (int i = 0; i < running; ++i) handler.ActivePowerUp({0.0f, 0.0f}, PowerUpType::Maelstrom).Forget();
  handler.Process(1.0f / 60.0f);
  const std::size_t before = BenchAllocations();
  for (auto _ : state) {
    handler.Process(1.0f / 60.0f);
    benchmark::DoNotOptimize(handler.ActivePowerUps().data());
  }
  state.counters["allocs/step"] =
      static_cast<double>(BenchAllocations() - before) / static_cast<double>(state.iterations());
  PowerUpHandler::ResetForTests();
  PowerUpRegistry::ResetForTests();
}
BENCHMARK(BM_PowerUpHandlerStep)->Arg(4)->Arg(64);

}  // namespace
