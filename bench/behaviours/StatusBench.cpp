// One hit of a shot that carries area status behaviours (freeze, stun, damage over time, repeated
// damage, damage buff and camouflage strip around the struck pomble) on a full board of 300
// pombles. Each area member walks its own copy of the grid's answer in a buffer it keeps, so a
// warm hit must not allocate: the counter reports the allocations per hit over the whole run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "common/AllocationCounter.h"
#include "src/behaviours/status/StatusBehaviours.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace {

using namespace Quorbit;

template <class M>
std::shared_ptr<M> Area(float radius) {
  auto m = std::make_shared<M>();
  m->radius = radius;
  return m;
}

struct Board {
  Board() : level(nullptr, recordShared, 10, false) {
    record.redereRcale = 1.0f;
    level.SetDisplayFactory(std::make_shared<FakeDisplayFactory>());
    level.SetRNG(Random(99));
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> x(-560.0f, 560.0f), y(-760.0f, 700.0f);
    for (int i = 0; i < 300; ++i) {
      auto p = std::make_unique<Pomble>();
      p->display = level.DisplayFactory()->CreatePombleDisplay();
      p->type = PombleType::Red;
      p->levelScale = 1.0f;
      p->Init(&level, level.idGen++, {x(rng), y(rng)});
      level.rederer.push_back(std::move(p));
    }
    level.collisionGrid.SetDirty();
    level.collisionGrid.Clear();
    level.collisionGrid.Build(level.rederer);

    auto loadout = std::make_shared<ProjectileLoadout>();
    loadout->pierce = 1 << 30;
    loadout->collideWithRederer = false;
    auto freeze = Area<FreezeAoeOnHitModel>(150.0f);
    freeze->freezeDuration = 2;
    auto stun = Area<StunAoeOnHitModel>(150.0f);
    stun->stunDuration = 2;
    auto dot = Area<DotAoeOnHitModel>(150.0f);
    dot->dotDuration = 2;
    dot->dotDamage = 1;
    auto rtd = Area<RTDAoeOnHitModel>(150.0f);
    rtd->tickAmount = 3;
    rtd->tickDuration = 0.5f;
    auto buff = Area<DamageBuffAoeOnHitModel>(150.0f);
    buff->info.duration = 2;
    buff->info.extraDamage = 1;
    loadout->models = {freeze, stun, dot, rtd, buff, Area<StripCamoAoeOnHitModel>(150.0f)};
    projectile = level.CreateProjectile(loadout, {0.0f, 0.0f, 0.0f}, nullptr, 0);
    level.ProcessProjectiles(0.0f);
    projectile->Fire({0.0f, -1.0f}, {0.0f, 0.0f}, nullptr);
    struck = level.rederer.front().get();
  }

  std::shared_ptr<LevelData> recordShared = std::make_shared<LevelData>();
  LevelData& record = *recordShared;
  Level level;
  Projectile* projectile = nullptr;
  Pomble* struck = nullptr;
};

void BM_AreaStatusHit(benchmark::State& state) {
  Board board;
  for (int i = 0; i < 3; ++i) board.projectile->HitEntity(board.struck);  // buffers grow once
  long long hits = 0;
  const std::size_t before = BenchAllocations();
  for (auto _ : state) {
    board.projectile->HitEntity(board.struck);
    ++hits;
  }
  state.counters["allocs_per_hit"] =
      static_cast<double>(BenchAllocations() - before) / static_cast<double>(hits == 0 ? 1 : hits);
}
BENCHMARK(BM_AreaStatusHit);

}  // namespace
