// The shot part of one simulation step on a full board (300 pombles, 20 obstacles) with ten
// projectiles that carry the targeting and hit filter behaviours: a homing blast that re-targets
// after every hit, two beams ticking into the nearest pombles, and three filters in front of the
// hits. Beams deal no damage so the board stays full. After the warm-up a step must not allocate:
// the counter reports allocations per step over the whole run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "common/AllocationCounter.h"
#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/filters/HitFilters.h"
#include "src/behaviours/movement/MovementBehaviours.h"
#include "src/behaviours/targeting/TargetingBehaviours.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace {

using namespace Quorbit;

struct Board {
  Board() : level(nullptr, recordShared, 10, false) {
    record.redereRcale = 1.0f;
    level.SetDisplayFactory(std::make_shared<FakeDisplayFactory>());
    level.SetRNG(Random(99));
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> x(-560.0f, 560.0f), y(-760.0f, 700.0f);
    auto* factory = level.DisplayFactory();
    for (int i = 0; i < 300; ++i) {
      auto p = std::make_unique<Pomble>();
      p->display = factory->CreatePombleDisplay();
      p->type = PombleType::Red;
      p->levelScale = 1.0f;
      p->Init(&level, level.idGen++, {x(rng), y(rng)});
      level.rederer.push_back(std::move(p));
    }
    for (int i = 0; i < 20; ++i) {
      auto o = std::make_unique<Obstacle>();
      o->display = factory->CreateObstacleDisplay(ObjectTemplate{});
      o->type = ObstacleType::Brick;
      o->health = 0;
      o->levelScale = 1.0f;
      o->Init(&level, level.idGen++, {x(rng), y(rng)});
      level.obstacles.push_back(std::move(o));
    }
    level.redererActiveCount = 300;
    level.collisionGrid.SetDirty();
    level.collisionGrid.Clear();
    level.collisionGrid.Build(level.rederer);
    level.collisionGrid.Build(level.obstacles);

    auto blast = std::make_shared<ArcaneBlastHomingModel>();
    blast->speed = 1200.0f;
    blast->startingHomingSpeed = 180.0f;
    auto beams = std::make_shared<BeamClosestModel>();
    beams->beamCount = 2;
    beams->beamDistance = 150.0f;
    beams->damageTimer = 0.1f;
    beams->targetTimer = 0.1f;
    auto once = std::make_shared<IgnoreHitRedererModel>();
    once->delay = 0.2f;
    auto delay = std::make_shared<DelayBetweenHitsModel>();
    delay->delay = 0.05f;
    delay->hitMultipleAtOnce = true;
    auto cone = std::make_shared<FilterRedererWithinAngleModel>();
    cone->angle = 180.0f;
    auto walls = std::make_shared<BounceOffWallModel>();
    loadout = std::make_shared<ProjectileLoadout>();
    loadout->pierce = 1 << 30;
    loadout->radius = 20.0f;
    loadout->preCheckHits = true;
    loadout->preCheckRadius = 60.0f;
    loadout->models = {cone, delay, once, blast, beams, walls};
    Refill();
  }

  // Replaces projectiles that ended so ten stay in flight.
  void Refill() {
    level.ProcessProjectiles(0.0f);
    std::size_t live = 0;
    for (const auto& p : level.projectiles) live += p->Active() ? 1 : 0;
    for (; live < 10; ++live) {
      Projectile* p = level.CreateProjectile(loadout, {0.0f, 790.0f, 0.0f}, nullptr, 0);
      const float a = static_cast<float>(live) * 0.3f - 1.5f;
      p->Fire({std::sin(a) * 1500.0f, -std::cos(a) * 1500.0f}, {0.0f, 0.0f}, nullptr);
    }
    level.ProcessProjectiles(0.0f);
  }

  std::shared_ptr<LevelData> recordShared = std::make_shared<LevelData>();
  LevelData& record = *recordShared;
  Level level;
  std::shared_ptr<ProjectileLoadout> loadout;
};

void BM_TargetingShotStep(benchmark::State& state) {
  RegisterBehaviourModels();
  Board board;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 30; ++i) board.level.ProcessProjectiles(dt);  // buffers grow once
  long long steps = 0;
  const std::size_t before = BenchAllocations();
  std::size_t refillAllocations = 0;
  for (auto _ : state) {
    board.level.ReleaseDueShots(dt);
    board.level.ProcessProjectiles(dt);
    ++steps;
    bool ended = board.level.projectiles.size() < 10;
    for (const auto& p : board.level.projectiles) ended = ended || !p->Active();
    if (ended) {
      state.PauseTiming();
      const std::size_t at = BenchAllocations();
      board.Refill();
      refillAllocations += BenchAllocations() - at;
      state.ResumeTiming();
    }
  }
  const std::size_t stepAllocations = BenchAllocations() - before - refillAllocations;
  state.counters["allocs_per_step"] = static_cast<double>(stepAllocations) / static_cast<double>(steps);
}
BENCHMARK(BM_TargetingShotStep);

}  // namespace
