// The shot part of one simulation step on a full board: 300 pombles and 20 obstacles in the grid,
// 10 projectiles in flight (three sub-steps each: movement, walls, near-hit announcement, the hit
// loop over the grid's ordered query, behaviour hooks). The projectiles carry one bouncing
// behaviour so they stay on the board. The step must not allocate: the allocations counter
// reports the allocations per step measured over the whole run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

#include "src/level/BehaviourModel.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/presentation/FakeDisplayFactory.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// The replaced pair is malloc and free underneath; g++ cannot see that the two match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Quorbit;

class Bounce;
class BounceModel : public BehaviourModel<Bounce> {};

// Reflects the velocity at walls and at every entity hit, as a bouncing shot would.
class Bounce : public MBBehaviour {
 public:
  void Init(Level*, Entity* e, const IBehaviourModel*) override { entity = e; }
  void OnHitWall(engine::Vector2 normal) override {
    const engine::Vector2 v = entity->Velocity();
    entity->SetVelocity(v - normal * (2.0f * engine::Vector2::Dot(v, normal)));
  }
  void OnHitEntity(LevelEntity* hit, bool) override {
    if (hit == nullptr) return;
    const engine::Vector2 n = (entity->Position() - hit->Position()).normalized();
    const engine::Vector2 v = entity->Velocity();
    if (engine::Vector2::Dot(v, n) < 0.0f) entity->SetVelocity(v - n * (2.0f * engine::Vector2::Dot(v, n)));
  }
  Entity* entity = nullptr;
};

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
    level.collisionGrid.SetDirty();
    level.collisionGrid.Clear();
    level.collisionGrid.Build(level.rederer);
    level.collisionGrid.Build(level.obstacles);

    loadout = std::make_shared<ProjectileLoadout>();
    loadout->pierce = 1 << 30;
    loadout->radius = 20.0f;
    loadout->preCheckHits = true;
    loadout->preCheckRadius = 60.0f;
    loadout->models.push_back(std::make_shared<BounceModel>());
    Refill();
  }

  // Replaces projectiles that ended (the 30 s safety expiry) so ten stay in flight.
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

void BM_ShotStep(benchmark::State& state) {
  Board board;
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 10; ++i) board.level.ProcessProjectiles(dt);  // buffers grow once
  long long steps = 0;
  const long long before = g_allocations.load();
  long long refillAllocations = 0;
  for (auto _ : state) {
    board.level.ReleaseDueShots(dt);
    board.level.ProcessProjectiles(dt);
    ++steps;
    bool ended = board.level.projectiles.size() < 10;
    for (const auto& p : board.level.projectiles) ended = ended || !p->Active();
    if (ended) {
      state.PauseTiming();
      const long long at = g_allocations.load();
      board.Refill();
      refillAllocations += g_allocations.load() - at;
      state.ResumeTiming();
    }
  }
  const long long stepAllocations = g_allocations.load() - before - refillAllocations;
  state.counters["allocs_per_step"] = static_cast<double>(stepAllocations) / static_cast<double>(steps);
}
BENCHMARK(BM_ShotStep);

// The same with the board's own part of the step in front (new pombles join, pombles and
// obstacles process, the grid is rebuilt when marked), without round states or events: the
// closest stand-in for a whole simulation step that the level has today.
void BM_BoardAndShotStep(benchmark::State& state) {
  Board board;
  Level& level = board.level;
  const float dt = 1.0f / 60.0f;
  auto step = [&] {
    level.ReleaseDueShots(dt);
    level.AddNewRederer();
    for (const auto& p : level.rederer) {
      if (p && p->active) p->Process(dt);
    }
    for (const auto& o : level.obstacles) {
      if (o && o->active) o->Process(dt);
    }
    if (level.collisionGrid.ShouldRebuild()) {
      level.collisionGrid.Clear();
      level.collisionGrid.Build(level.rederer);
      level.collisionGrid.Build(level.obstacles);
    }
    level.ProcessProjectiles(dt);
  };
  for (int i = 0; i < 10; ++i) step();
  long long steps = 0;
  const long long before = g_allocations.load();
  long long refillAllocations = 0;
  for (auto _ : state) {
    step();
    ++steps;
    bool ended = level.projectiles.size() < 10;
    for (const auto& p : level.projectiles) ended = ended || !p->Active();
    if (ended) {
      state.PauseTiming();
      const long long at = g_allocations.load();
      board.Refill();
      refillAllocations += g_allocations.load() - at;
      state.ResumeTiming();
    }
  }
  const long long stepAllocations = g_allocations.load() - before - refillAllocations;
  state.counters["allocs_per_step"] = static_cast<double>(stepAllocations) / static_cast<double>(steps);
}
BENCHMARK(BM_BoardAndShotStep);

}  // namespace
