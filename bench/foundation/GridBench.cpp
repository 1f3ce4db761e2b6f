// The level's collision grid under a full board: 600 circles of radius 30 in the 1200 x 1600
// level area (cells of 50). Rebuilds happen when the board moves; queries run every
// simulation step for every projectile and many behaviours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/foundation/ICollidable.h"
#include "src/foundation/SpatialPartitionGrid.h"

namespace {

using engine::Vector2;

// A collidable that never moves and always accepts collisions, so query cost varies only with the
// query point and size.
class Circle final : public Quorbit::ICollidable {
 public:
  Circle(std::int32_t id, Vector2 pos) : id_(id), pos_(pos) {}
  float Radius() const override { return 30.0f; }
  Vector2 Position() const override { return pos_; }
  bool CanCollide() const override { return true; }
  std::int32_t CollisionId() const override { return id_; }

 private:
  std::int32_t id_;
  Vector2 pos_;
};

using Grid = Quorbit::SpatialPartitionGrid<Circle>;

// Circles and query points come from one fixed seed, so repeated runs of the same build measure
// the same layout.
struct Board {
  Board() {
    std::mt19937 rng(20240601u);
    std::uniform_real_distribution<float> x(-600.0f, 600.0f), y(-800.0f, 800.0f);
    for (int i = 0; i < 600; ++i) circles.push_back(std::make_unique<Circle>(i, Vector2(x(rng), y(rng))));
    for (int i = 0; i < 1024; ++i) points.emplace_back(x(rng), y(rng));
    // Runs after the circle list is complete, since the grid indexes only what it is given here.
    grid.Build(circles);
  }
  // The mask wraps the index without a division: 1025 reads point 1. It works because the count is
  // a power of two, so both numbers must change together.
  Vector2 Point(std::size_t i) const { return points[i & 1023]; }

  // Declared before the grid, which hands out pointers to these circles, so the grid is destroyed
  // first.
  std::vector<std::unique_ptr<Circle>> circles;
  std::vector<Vector2> points;
  Grid grid{1200, 1600, 50};
};

// Built on the first call and shared by the benchmarks here; a rebuild refills the grid from the
// same circles, so later queries see the same board.
Board& SharedBoard() {
  static Board board;
  return board;
}

void BM_GridRebuild(benchmark::State& state) {
  Board& b = SharedBoard();
  for (auto _ : state) {
    // Build adds to what the grid holds, so without this each iteration would pile another 600
    // entries on the last.
    b.grid.Clear();
    b.grid.Build(b.circles);
    benchmark::DoNotOptimize(b.grid.NumCollidable());
  }
}
BENCHMARK(BM_GridRebuild);

// A shot-sized circle query, walked to the end.
void BM_GridInRangeUnordered(benchmark::State& state) {
  Board& b = SharedBoard();
  const float radius = static_cast<float>(state.range(0));
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    for (Circle* c : b.grid.GetInRangeUnordered(b.Point(i++), radius)) {
      benchmark::DoNotOptimize(c);
      ++found;
    }
  }
  // Already divided by the iterations, so the counter is a plain average of circles per query.
  state.counters["found/query"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GridInRangeUnordered)->Arg(30)->Arg(150);

void BM_GridInRangeOrdered(benchmark::State& state) {
  Board& b = SharedBoard();
  const float radius = static_cast<float>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.grid.GetInRangeOrdered(b.Point(i++), radius).Count());
}
BENCHMARK(BM_GridInRangeOrdered)->Arg(30)->Arg(150);

// One projectile sub-step: a short capsule, nearest first (the aim guide and hit tests).
void BM_GridCapsuleOrdered(benchmark::State& state) {
  Board& b = SharedBoard();
  const float length = static_cast<float>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    const Vector2 p = b.Point(i++);
    // The direction has length 1 (0.36 + 0.64), so the argument is the capsule's true length: 400
    // offsets the end by (240, -320).
    benchmark::DoNotOptimize(b.grid.GetInCapsuleOrdered(p, p + Vector2(0.6f, -0.8f) * length, 30.0f).Count());
  }
}
BENCHMARK(BM_GridCapsuleOrdered)->Arg(20)->Arg(400);

void BM_GridClosestInRange(benchmark::State& state) {
  Board& b = SharedBoard();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.grid.GetClosestInRange(b.Point(i++), 300.0f));
}
BENCHMARK(BM_GridClosestInRange);

}  // namespace
