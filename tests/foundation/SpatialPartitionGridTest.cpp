#include "src/foundation/SpatialPartitionGrid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "foundation/GridTestItem.h"

namespace {

using engine::Vector2;
using Quorbit::SpatialPartitionGrid;
using QuorbitTest::GridTestItem;
using Grid = SpatialPartitionGrid<GridTestItem>;
using Status = Grid::SpatialPartitionValidation;

std::vector<int> Ids(const std::vector<GridTestItem*>& items) {
  std::vector<int> ids;
  for (auto* i : items) ids.push_back(i->CollisionId());
  return ids;
}

// The level's grid: 1200 x 1600 with cells of 50.
class LevelGridTest : public ::testing::Test {
 protected:
  GridTestItem* Add(int id, Vector2 pos, float radius) {
    items.push_back(std::make_unique<GridTestItem>(id, pos, radius));
    return items.back().get();
  }
  void Rebuild() {
    grid.Clear();
    grid.Build(items);
  }
  std::vector<int> InRange(Vector2 pos, float r) { return Ids(grid.GetInRangeUnordered(pos, r).ToList()); }
  std::vector<int> InRangeOrdered(Vector2 pos, float r) { return Ids(grid.GetInRangeOrdered(pos, r).ToList()); }

  Grid grid{1200, 1600, 50};
  std::vector<std::unique_ptr<GridTestItem>> items;
};

TEST(SpatialPartitionGridShape, CellCountsBoundsAndCorners) {
  struct Case {
    int w, h, cell, cellsW, cellsH, xMin, xMax, yMin, yMax;
  };
  const Case cases[] = {
      {1200, 1600, 50, 24, 32, -600, 600, -800, 800},
      {1000, 1000, 300, 4, 4, -500, 500, -500, 500},  // ceiling: the last column reaches past xMax
      {101, 99, 50, 3, 2, -50, 50, -49, 49},          // odd sizes: bounds by integer division
      {0, 0, 50, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " / " << c.cell);
    Grid g(c.w, c.h, c.cell);
    EXPECT_EQ(g.CellsW(), c.cellsW);
    EXPECT_EQ(g.CellsH(), c.cellsH);
    EXPECT_EQ(g.GridXMin(), c.xMin);
    EXPECT_EQ(g.GridXMax(), c.xMax);
    EXPECT_EQ(g.GridYMin(), c.yMin);
    EXPECT_EQ(g.GridYMax(), c.yMax);
  }
  Grid g(1000, 1000, 300);
  const float xs[] = {-500, -200, 100, 400};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(g.CellAt(x, 2).Pos.x, xs[x]);
    EXPECT_EQ(g.CellAt(x, 2).Pos.y, 100.0f);
  }
}

TEST(SpatialPartitionGridShape, RejectsSizesThatHaveNoGrid) {
  EXPECT_THROW(Grid(1200, 1600, 0), std::invalid_argument);
  EXPECT_THROW(Grid(1200, 1600, -50), std::invalid_argument);
  EXPECT_THROW(Grid(-1200, 1600, 50), std::invalid_argument);
}

TEST_F(LevelGridTest, ItemCoversEveryCellOfItsBoxAndIsReportedOnce) {
  Add(1, {0, 0}, 10);
  Add(2, {-300, 200}, 0);
  Rebuild();
  for (int x = 11; x <= 12; ++x)
    for (int y = 15; y <= 16; ++y) EXPECT_EQ(grid.CellAt(x, y).Count, 1) << x << "," << y;
  EXPECT_EQ(grid.CellAt(10, 16).Count, 0);
  EXPECT_EQ(grid.CellAt(6, 20).Count, 1);  // radius 0: one cell
  int zeroRadiusCells = 0;
  for (int x = 0; x < grid.CellsW(); ++x)
    for (int y = 0; y < grid.CellsH(); ++y) zeroRadiusCells += grid.CellAt(x, y).Count;
  EXPECT_EQ(zeroRadiusCells, 5);
  EXPECT_THAT(InRange({0, 0}, 100), ::testing::ElementsAre(1));
  EXPECT_THAT(InRangeOrdered({0, 0}, 1000), ::testing::ElementsAre(1, 2));
}

TEST_F(LevelGridTest, HitTestCountsTouchingCircles) {
  Add(1, {30, 0}, 10);
  Add(2, {0, 41}, 10);
  Add(3, {-10, -10}, 0);
  Rebuild();
  // Centres 30 apart, radii 20 + 10: touching counts; 41 apart does not.
  EXPECT_THAT(InRange({0, 0}, 20), ::testing::UnorderedElementsAre(1, 3));
  EXPECT_THAT(InRange({0, 0}, 31), ::testing::UnorderedElementsAre(1, 2, 3));
  EXPECT_THAT(InRange({0, 0}, 30.99f), ::testing::UnorderedElementsAre(1, 3));
}

TEST_F(LevelGridTest, CapsuleFindsItemsAlongTheWholeSegmentSortedFromItsStart) {
  Add(1, {-400, 3}, 2);
  Add(2, {0, -6}, 2);    // 6 below, reach 5 + 2: found
  Add(3, {400, 0}, 10);
  Add(4, {100, 50}, 5);  // too far off the segment
  Add(5, {540, 0}, 40);  // beyond the end, but its circle comes within 5 of it
  Rebuild();
  EXPECT_THAT(Ids(grid.GetInCapsuleUnordered({-500, 0}, {500, 0}, 5).ToList()),
              ::testing::UnorderedElementsAre(1, 2, 3, 5));
  EXPECT_THAT(Ids(grid.GetInCapsuleOrdered({-500, 0}, {500, 0}, 5).ToList()), ::testing::ElementsAre(1, 2, 3, 5));
  EXPECT_THAT(Ids(grid.GetInCapsuleOrdered({500, 0}, {-500, 0}, 5).ToList()), ::testing::ElementsAre(5, 3, 2, 1));
}

TEST_F(LevelGridTest, EqualDistancesKeepCellOrder) {
  Add(1, {0, 100}, 5);
  Add(2, {100, 0}, 5);
  Add(3, {-100, 0}, 5);
  Add(4, {0, -100}, 5);
  Add(5, {0, 10}, 5);
  Rebuild();
  // Rows from low y up, columns from low x right.
  EXPECT_THAT(InRange({0, 0}, 100), ::testing::ElementsAre(4, 3, 2, 5, 1));
  EXPECT_THAT(InRangeOrdered({0, 0}, 100), ::testing::ElementsAre(5, 4, 3, 2, 1));
}

// The paired query must answer exactly what its two queries answer one after the other,
// order included.
class PairedQueryTest : public LevelGridTest {
 protected:
  void ExpectAsTwoQueries(Vector2 pos, float radius, float outerRadius) {
    SCOPED_TRACE(::testing::Message() << pos.x << "," << pos.y << " r " << radius << " outer " << outerRadius);
    const auto outerAlone = grid.GetInRangeUnordered(pos, outerRadius).ToList();
    const auto innerAlone = grid.GetInRangeOrdered(pos, radius).ToList();
    std::vector<GridTestItem*> outer{items.empty() ? nullptr : items.front().get()};  // cleared first
    const auto inner = grid.GetInRangeOrderedWithOuter(pos, radius, outerRadius, outer).ToList();
    EXPECT_EQ(outer, outerAlone);
    EXPECT_EQ(inner, innerAlone);
  }
};

TEST_F(PairedQueryTest, EqualDistancesKeepTheInnerCellsOrder) {
  // Filed over columns 12-13, rows 14-15, then moved 5 from the query point: the outer walk
  // meets it in row 14, before the small item, but among the inner circle's cells (columns
  // 11-12, rows 15-16) it comes second, and the two are equally near.
  auto* moved = Add(1, {30, -30}, 25);
  Add(2, {-3, -4}, 0.5f);
  Rebuild();
  moved->SetPosition({4, -3});
  std::vector<GridTestItem*> outer;
  EXPECT_THAT(Ids(grid.GetInRangeOrderedWithOuter({0, 0}, 5, 60, outer).ToList()), ::testing::ElementsAre(2, 1));
  EXPECT_THAT(Ids(outer), ::testing::ElementsAre(1, 2));
  ExpectAsTwoQueries({0, 0}, 5, 60);
}

TEST_F(PairedQueryTest, AnswersAsTheTwoQueriesOnCrowdedBoards) {
  std::mt19937 rng(11u);
  std::uniform_real_distribution<float> x(-650.0f, 650.0f), y(-850.0f, 850.0f), size(0.0f, 60.0f);
  for (int board = 0; board < 20; ++board) {
    items.clear();
    for (int i = 0; i < 150; ++i) {
      // Some ids repeat; a few items have no radius; some stop colliding after the build.
      auto* item = Add(i % 130, {x(rng), y(rng)}, i % 17 == 0 ? 0.0f : size(rng));
      if (i % 23 == 0) item->SetCanCollide(false);
    }
    Rebuild();
    // Items that move after the build stay filed where they were.
    for (std::size_t i = 0; i < items.size(); i += 7) items[i]->SetPosition({x(rng), y(rng)});
    // A few are filed a second time where they now are, over other cells.
    std::vector<GridTestItem*> again;
    for (std::size_t i = 0; i < items.size(); i += 21) again.push_back(items[i].get());
    grid.Build(again);
    // Items taken out of the cells close the gaps behind them.
    grid.RemoveIf([](GridTestItem* item) { return item->CollisionId() % 11 == 4; });
    // Filed over several cells, a few lose their radius (reported from every cell, as a radius-0
    // item is) or have none that is a number.
    for (std::size_t i = 3; i < items.size(); i += 19) items[i]->SetRadius(i % 2 == 0 ? 0.0f : std::nanf(""));
    for (int q = 0; q < 40; ++q) {
      const Vector2 pos(x(rng), y(rng));
      const float radius = size(rng);
      ExpectAsTwoQueries(pos, radius, radius * 3.0f);
      ExpectAsTwoQueries(pos, radius, radius);
      ExpectAsTwoQueries(pos, radius, radius * 0.5f);  // the inner circle is the larger one
    }
  }
  const float nan = std::nanf("");
  ExpectAsTwoQueries({nan, 0}, 10, 30);
  ExpectAsTwoQueries({0, 0}, nan, 30);
  ExpectAsTwoQueries({0, 0}, 10, std::numeric_limits<float>::infinity());
  ExpectAsTwoQueries({-600, -800}, 0, 0);
}

TEST_F(LevelGridTest, SegmentWithEqualEndsIsACircleQuery) {
  int id = 0;
  for (int x = -300; x <= 300; x += 75)
    for (int y = -400; y <= 400; y += 100) Add(id++, {static_cast<float>(x), static_cast<float>(y)}, 12);
  Rebuild();
  for (Vector2 p : {Vector2(0, 0), Vector2(-120, 80), Vector2(200, -300)}) {
    auto circle = Ids(grid.GetInRangeOrdered(p, 90).ToList());
    auto capsule = Ids(grid.GetInCapsuleOrdered(p, p, 90).ToList());
    EXPECT_EQ(circle, capsule);
    EXPECT_FALSE(circle.empty());
  }
}

TEST_F(LevelGridTest, CountAndAnyInRange) {
  Add(1, {0, 0}, 5);
  Add(2, {20, 0}, 5);
  Rebuild();
  struct Case {
    Vector2 pos;
    int count;
    bool expected;
  };
  const Case cases[] = {
      {{0, 0}, 3, false}, {{0, 0}, 2, true}, {{0, 0}, 1, true},    {{0, 0}, 0, true},
      {{0, 0}, -1, true}, {{300, 300}, 0, false}, {{300, 300}, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "count " << c.count << " at " << c.pos.x);
    EXPECT_EQ(grid.IsCountInRange(c.pos, 30, c.count), c.expected);
  }
  EXPECT_TRUE(grid.IsAnyInRange({0, 0}, 1));
  EXPECT_FALSE(grid.IsAnyInRange({300, 300}, 30));
  EXPECT_FALSE(grid.IsAnyInRange({0, 0}, 30, [](GridTestItem*) { return false; }));
}

TEST_F(LevelGridTest, ClosestInRangeMeasuresCentresAndKeepsTheFirstOfEquals) {
  auto* big = Add(1, {60, 0}, 50);  // edge 10 away, centre 60
  auto* small = Add(2, {0, 20}, 1);
  Rebuild();
  EXPECT_EQ(grid.GetClosestInRange({0, 0}, 100), small);
  EXPECT_EQ(grid.GetClosestInRange({0, 0}, 100, [&](GridTestItem* i) { return i != small; }), big);
  EXPECT_EQ(grid.GetClosestInRange({-500, -700}, 10), nullptr);

  items.clear();
  auto* first = Add(3, {-20, 0}, 1);  // same distance, earlier cell
  Add(4, {20, 0}, 1);
  Rebuild();
  EXPECT_EQ(grid.GetClosestInRange({0, 0}, 100), first);
}

TEST(SpatialPartitionGridStatus, RebuildStateMachine) {
  Grid g(100, 100, 50);
  std::vector<GridTestItem*> none;
  EXPECT_EQ(g.Status(), Status::AlwaysRebuild);
  EXPECT_TRUE(g.ShouldRebuild());
  g.Clear();  // a fresh grid rebuilds every step until its first SetDirty
  EXPECT_EQ(g.Status(), Status::AlwaysRebuild);
  EXPECT_TRUE(g.ShouldRebuild());
  g.SetDirty();
  EXPECT_EQ(g.Status(), Status::NeedsRebuild);
  g.Clear();
  EXPECT_FALSE(g.ShouldRebuild());
  g.Build(none);
  g.Clear();
  EXPECT_EQ(g.Status(), Status::DoesNotNeedRebuild);
  g.SetDirty();
  EXPECT_TRUE(g.ShouldRebuild());
}

TEST_F(LevelGridTest, OnlyCollidableItemsInsideTheGridAreTracked) {
  auto* off = Add(1, {0, 0}, 5);
  off->SetCanCollide(false);
  Add(2, {700, 0}, 50);          // wholly right of the grid
  Add(3, {0, -900}, 10);         // wholly below
  Add(4, {640, 0}, 50);          // overlaps the right edge
  Add(5, {std::nanf(""), 0}, 5);  // no position at all
  auto* kept = Add(6, {10, 10}, 5);
  Rebuild();
  EXPECT_EQ(grid.NumCollidable(), 2);
  EXPECT_THAT(Ids(grid.All()), ::testing::ElementsAre(4, 6));
  // An item that stops colliding after the build is not returned either.
  kept->SetCanCollide(false);
  EXPECT_THAT(InRange({0, 0}, 1000), ::testing::ElementsAre(4));
}

TEST_F(LevelGridTest, DeduplicatesByIdBeforeFilteringAndOnlyForPositiveRadii) {
  Add(7, {-10, 0}, 5);  // first of id 7, fails the filter
  Add(7, {10, 0}, 5);   // same id: skipped although the first failed
  Add(8, {0, 200}, 0);
  Add(8, {0, 210}, 0);  // radius 0: not de-duplicated
  Rebuild();
  auto& r = grid.GetInRangeUnordered({0, 100}, 200, [](GridTestItem* i) { return i->Position().x > 0 || i->CollisionId() == 8; });
  EXPECT_THAT(Ids(r.ToList()), ::testing::ElementsAre(8, 8));
}

TEST_F(LevelGridTest, EnumerationRestartsAfterAnEarlyStop) {
  for (int i = 0; i < 5; ++i) Add(i, {static_cast<float>(i * 60 - 120), 0}, 20);
  Rebuild();
  auto& r = grid.GetInRangeUnordered({0, 0}, 300);
  for (GridTestItem* i : r) {
    if (i->CollisionId() == 1) break;
  }
  EXPECT_THAT(Ids(r.ToList()), ::testing::ElementsAre(0, 1, 2, 3, 4));
  // Running off the end resets, so the same enumerator can walk the result again.
  auto& e = r.GetEnumerator();
  for (int pass = 0; pass < 2; ++pass) {
    int n = 0;
    while (e.MoveNext()) ++n;
    EXPECT_EQ(n, 5);
  }
}

TEST_F(LevelGridTest, PredicateExceptionPassesThroughAndTheGridRecovers) {
  Add(1, {0, 0}, 5);
  Add(2, {20, 0}, 5);
  Rebuild();
  auto throwing = [](GridTestItem* i) -> bool {
    if (i->CollisionId() == 2) throw std::runtime_error("filter failed");
    return true;
  };
  EXPECT_THROW(grid.GetInRangeOrdered({0, 0}, 50, throwing), std::runtime_error);
  EXPECT_THROW(grid.IsCountInRange({0, 0}, 50, 5, throwing), std::runtime_error);
  EXPECT_THROW(grid.GetClosestInRange({0, 0}, 50, throwing), std::runtime_error);
  EXPECT_THAT(InRangeOrdered({0, 0}, 50), ::testing::ElementsAre(1, 2));
}

TEST_F(LevelGridTest, ClearEmptiesCellsButKeepsTheirCapacity) {
  for (int i = 0; i < 4; ++i) Add(i, {1, 1}, 1);
  Rebuild();
  ASSERT_EQ(grid.CellAt(12, 16).Count, 4);
  grid.Clear();
  const auto& cell = grid.CellAt(12, 16);
  EXPECT_EQ(cell.Count, 0);
  EXPECT_EQ(cell.Entities.size(), 4u);
  for (const auto& e : cell.Entities) EXPECT_EQ(e.item, nullptr);
  EXPECT_EQ(grid.NumCollidable(), 0);
  EXPECT_FALSE(grid.IsAnyInRange({0, 0}, 500));
}

TEST_F(LevelGridTest, CellRangesAtAndBeyondTheEdges) {
  Rebuild();
  struct Case {
    Vector2 a, b;
    float r;
    bool includeEmpty;
    int expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {{0, 0}, {0, 0}, 0, true, 1},
      {{0, 0}, {0, 0}, 10, true, 4},
      {{600, 0}, {600, 0}, 0, true, 0},       // touches the maximum edge exactly
      {{-600, -800}, {-600, -800}, 0, true, 1},
      {{-650, 0}, {-650, 0}, 10, true, 0},    // wholly outside
      {{-700, 0}, {700, 0}, 0, true, 24},     // across the whole width
      {{0, 0}, {0, 0}, inf, true, 24 * 32},
      {{std::nanf(""), std::nanf("")}, {std::nanf(""), std::nanf("")}, 10, true, 0},
      {{0, 0}, {0, 0}, 10, false, 0},          // nothing filed: empty cells left out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " r " << c.r);
    int count = -1;
    grid.GetCellsInCapsule(c.a, c.b, c.r, count, c.includeEmpty);
    EXPECT_EQ(count, c.expected);
  }
  EXPECT_TRUE(grid.IntersectsGrid({599, 0}, 0));
  EXPECT_FALSE(grid.IntersectsGrid({600, 0}, 0));
  EXPECT_FALSE(grid.IntersectsGrid({0, -800}, 0));
  EXPECT_TRUE(grid.IntersectsGrid({-610, 0}, 11));
}

TEST_F(LevelGridTest, NonFiniteQueriesAreHarmless) {
  Add(1, {0, 0}, 5);
  Rebuild();
  const float nan = std::nanf("");
  EXPECT_TRUE(InRange({nan, nan}, 10).empty());
  EXPECT_TRUE(InRange({0, 0}, nan).empty());
  EXPECT_THAT(InRange({0, 0}, std::numeric_limits<float>::infinity()), ::testing::ElementsAre(1));
  EXPECT_TRUE(InRange({1e30f, -1e30f}, 10).empty());
}

struct Pomble : GridTestItem {
  using GridTestItem::GridTestItem;
};
struct Obstacle : GridTestItem {
  using GridTestItem::GridTestItem;
};

TEST(SpatialPartitionGridBuild, TakesListsOfSubtypesInAnyPointerFormInListOrder) {
  auto p1 = std::make_shared<Pomble>(1, Vector2(0, 0), 5);
  auto p2 = std::make_shared<Pomble>(2, Vector2(1, 1), 5);
  Obstacle o1(3, Vector2(2, 2), 5);
  std::vector<std::shared_ptr<Pomble>> pombles{p2, nullptr, p1};
  std::vector<Obstacle*> obstacles{&o1};
  Grid g(1200, 1600, 50);
  g.Build(pombles);
  g.Build(obstacles);
  EXPECT_THAT(Ids(g.All()), ::testing::ElementsAre(2, 1, 3));
  EXPECT_THAT(Ids(g.GetInRangeUnordered({0, 0}, 1).ToList()), ::testing::ElementsAre(2, 1, 3));
}

TEST(SpatialPartitionGridBuild, KeepsWorkingAfterAMove) {
  GridTestItem a(1, {10, 10}, 5);
  std::vector<GridTestItem*> list{&a};
  Grid g(1200, 1600, 50);
  g.Build(list);
  Grid moved(std::move(g));
  EXPECT_THAT(Ids(moved.GetInRangeOrdered({0, 0}, 20).ToList()), ::testing::ElementsAre(1));
  EXPECT_EQ(moved.GetClosestInRange({0, 0}, 20), &a);
}

TEST(SpatialPartitionGridSegment, ClosestPointOnLineSegment) {
  struct Case {
    Vector2 p, a, b, expected;
  };
  const Case cases[] = {
      {{5, 5}, {0, 0}, {10, 0}, {5, 0}},
      {{-5, 5}, {0, 0}, {10, 0}, {0, 0}},   // before the start
      {{15, 5}, {0, 0}, {10, 0}, {10, 0}},  // past the end
      {{3, 4}, {1, 1}, {1, 1}, {1, 1}},     // equal ends
  };
  for (const auto& c : cases) {
    Vector2 r = Grid::GetClosestPointOnLineSegment(c.p, c.a, c.b);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
  }
  EXPECT_EQ(Grid::FloatMin(1, 2), 1);
  EXPECT_EQ(Grid::FloatMax(1, 2), 2);
}

}  // namespace
