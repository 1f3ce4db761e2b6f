// Queries run every simulation step for every projectile: once warmed up, the grid must not
// touch the heap, neither for queries nor for a rebuild with the same items.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/CountingNew.h"
#include "foundation/GridTestItem.h"
#include "src/foundation/SpatialPartitionGrid.h"

namespace {

using engine::Vector2;
using QuorbitTest::AllocationCounter;
using QuorbitTest::GridTestItem;
using Grid = Quorbit::SpatialPartitionGrid<GridTestItem>;

struct Tally {
  std::int64_t found = 0;
};

// Coordinates in [-range/2, range/2) from a fixed generator, the same every run.
auto Scatter(std::uint32_t seed) {
  return [state = seed](float range) mutable {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * range;
  };
}

// One step's worth of every query kind, with filters that capture state.
void RunQueries(Grid& grid, const std::vector<Vector2>& points, Tally& tally) {
  const int minId = 3;
  // The paired query's outer list belongs to the caller: grown on the first call, before counting.
  static std::vector<GridTestItem*> outer;
  outer.reserve(512);
  std::int64_t calls = 0;
  auto filter = [&tally, &calls, minId](GridTestItem* i) {
    ++calls;
    return i->CollisionId() >= minId || tally.found < 0;
  };
  for (Vector2 p : points) {
    for (GridTestItem* i : grid.GetInRangeUnordered(p, 60, filter)) tally.found += i->CollisionId() > 0;
    for (GridTestItem* i : grid.GetInCapsuleUnordered(p, p + Vector2(150, -200), 30)) tally.found += i != nullptr;
    for (GridTestItem* i : grid.GetInRangeOrdered(p, 200, filter)) tally.found += i != nullptr;
    tally.found += grid.GetInCapsuleOrdered(p, Vector2(-p.x, -p.y), 45).Count();
    tally.found += grid.IsAnyInRange(p, 25) ? 1 : 0;
    tally.found += grid.GetInRangeOrderedWithOuter(p, 40, 140, outer).Count();
    tally.found += static_cast<std::int64_t>(outer.size());
    tally.found += grid.IsCountInRange(p, 120, 4, filter) ? 1 : 0;
    tally.found += grid.GetClosestInRange(p, 300, filter) != nullptr ? 1 : 0;
    std::int32_t cells = 0;
    grid.GetCellsInCapsule(p, p + Vector2(400, 0), 30, cells, true);
    tally.found += cells;
  }
  tally.found += calls > 0 ? 0 : -1;
}

TEST(SpatialPartitionGridAllocation, WarmQueriesAndRebuildsAllocateNothing) {
  std::vector<std::unique_ptr<GridTestItem>> items;
  auto next = Scatter(12345);
  for (int i = 0; i < 600; ++i) items.push_back(std::make_unique<GridTestItem>(i, Vector2(next(1200), next(1600)), 30.0f));
  std::vector<Vector2> points;
  for (int i = 0; i < 200; ++i) points.emplace_back(next(1300), next(1700));

  Grid grid(1200, 1600, 50);
  auto step = [&](Tally& tally) {
    grid.Clear();
    grid.Build(items);
    RunQueries(grid, points, tally);
  };

  Tally warm;
  step(warm);  // caches grow to their working size here
  Tally measured;
  std::uint64_t allocations = 0;
  {
    AllocationCounter counter;
    step(measured);
    step(measured);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(measured.found, 2 * warm.found);
  EXPECT_GT(warm.found, 1000);  // the queries really found things
}

// Every level a player starts makes a new grid: one made after another of the same size ended
// takes over its grown storage, so its first step allocates nothing, and it answers exactly as a
// new grid does (nothing of the last grid's items or queries is left in it).
TEST(SpatialPartitionGridAllocation, ANewGridTakesOverAnEndedOnesStorage) {
  std::vector<std::unique_ptr<GridTestItem>> items;
  std::vector<std::unique_ptr<GridTestItem>> others;
  auto next = Scatter(777);
  for (int i = 0; i < 500; ++i) items.push_back(std::make_unique<GridTestItem>(i, Vector2(next(1200), next(1600)), 30.0f));
  for (int i = 0; i < 300; ++i)
    others.push_back(std::make_unique<GridTestItem>(1000 + i, Vector2(next(1200), next(1600)), 45.0f));
  std::vector<Vector2> points;
  for (int i = 0; i < 150; ++i) points.emplace_back(next(1300), next(1700));

  // What a grid answers, item by item.
  // The paired circle query's id records and distances are kept too: nothing the last grid's
  // queries saw may hide an item from the new one's.
  auto answers = [&points](Grid& grid) {
    std::vector<std::int32_t> ids;
    std::vector<GridTestItem*> outer;
    for (Vector2 p : points) {
      for (GridTestItem* i : grid.GetInRangeUnordered(p, 80)) ids.push_back(i->CollisionId());
      for (GridTestItem* i : grid.GetInCapsuleOrdered(p, p + Vector2(100, 250), 40)) ids.push_back(i->CollisionId());
      for (GridTestItem* i : grid.GetInRangeOrderedWithOuter(p, 50, 120, outer)) ids.push_back(i->CollisionId());
      for (GridTestItem* i : outer) ids.push_back(i->CollisionId());
      ids.push_back(-1);
    }
    return ids;
  };
  // A new thread keeps nothing yet: its grid is a new one.
  std::vector<std::int32_t> fresh;
  std::thread([&] {
    Grid grid(1200, 1600, 50);
    grid.Build(items);
    fresh = answers(grid);
  }).join();
  {
    // The last grid of the thread: more items, filed and queried, then left mid-use.
    Grid last(1200, 1600, 50);
    last.Build(items);
    last.Build(others);
    Tally tally;
    RunQueries(last, points, tally);
    ASSERT_GT(tally.found, 1000);
  }
  std::uint64_t allocations = 0;
  std::vector<std::int32_t> reused;
  reused.reserve(fresh.size());
  {
    Grid grid(1200, 1600, 50);
    EXPECT_TRUE(grid.All().empty());
    {
      AllocationCounter counter;
      grid.Build(items);
      Tally tally;
      RunQueries(grid, points, tally);
      allocations = counter.Count();
    }
    grid.Clear();
    grid.Build(items);
    reused = answers(grid);
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(reused, fresh);
  ASSERT_GT(fresh.size(), points.size() * 2);
}

TEST(SpatialPartitionGridAllocation, CounterSeesAllocations) {
  AllocationCounter counter;
  auto p = std::make_unique<int>(5);
  EXPECT_GE(counter.Count(), 1u);
}

}  // namespace
