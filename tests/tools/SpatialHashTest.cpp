// Spatial hash, its key and the geometry and noise helpers of the authoring tools.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/tools/authoring/Geometry.h"
#include "src/tools/authoring/SpatialHash.h"
#include "src/tools/authoring/SpatialNoise.h"

namespace QuorbitTest {
namespace {

using QV::SpatialPartitioning::IEntity;
using QV::SpatialPartitioning::SpatialHash;
using QV::SpatialPartitioning::SpatialHashKey;

// The fields are public so that a test can move or invalidate an item without telling the hash.
// Writing x or y leaves the key as it was until the hash is asked to update. The hash stores plain
// pointers, so an item has to outlive its use there.
struct Item final : IEntity {
  Item(float x_, float y_) : x(x_), y(y_) {}
  float X() const override { return x; }
  void SetX(float v) override { x = v; }
  float Y() const override { return y; }
  void SetY(float v) override { y = v; }
  SpatialHashKey CellKey() const override { return key; }
  void SetCellKey(SpatialHashKey k) override { key = k; }
  bool IsValid() const override { return valid; }
  float x, y;
  SpatialHashKey key;
  bool valid = true;
};

TEST(SpatialHashKeyTest, HashTextAndLength) {
  struct Case {
    SpatialHashKey key;
    // The expected values follow 8993 + 23 * x + y: for [1, 2] that is 8993 + 23 + 2 = 9018.
    // Swapped coordinates therefore differ here, and the product for the largest x wraps in
    // unsigned 32-bit arithmetic before it is cast back.
    std::int32_t hash;
    const char* text;
  } cases[] = {{{1, 2}, 9018, "[1, 2]"}, {{2, 1}, 9040, "[2, 1]"}, {{3, -2}, 9060, "[3, -2]"},
               {{2147483647, 0}, static_cast<std::int32_t>(2147483647u * 23u + 8993u), "[2147483647, 0]"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.key.GetHashCode(), c.hash);
    EXPECT_EQ(c.key.ToString(), c.text);
  }
  EXPECT_EQ(SpatialHashKey(1, 2), SpatialHashKey(1, 2));
  EXPECT_NE(SpatialHashKey(1, 2), SpatialHashKey(2, 1));
  EXPECT_DOUBLE_EQ(SpatialHashKey(3, 4).GetLength(), 5.0);
  // 65536 squared wraps to 0 in 32 bits.
  EXPECT_DOUBLE_EQ(SpatialHashKey(65536, 0).GetLength(), 0.0);
}

TEST(SpatialHashTest, KeysRoundDown) {
  SpatialHash<Item*> hash(64);
  // -0.5 / 64 lies just below zero and rounds down to -1. Truncation would put it in cell 0
  // together with 63.9.
  EXPECT_EQ(hash.GetKey(-0.5f, 10.0f), SpatialHashKey(-1, 0));
  EXPECT_EQ(hash.GetKey(63.9f, 10.0f), SpatialHashKey(0, 0));
  EXPECT_EQ(hash.GetKey(-1.0f, -64.0f), SpatialHashKey(-1, -1));
  // Positions that are not numbers or out of range take the defined conversion.
  EXPECT_EQ(hash.GetKey(std::nanf(""), 1e30f), SpatialHashKey(-2147483647 - 1, 2147483647));
}

TEST(SpatialHashTest, BoundsQueryFiltersTheWholeList) {
  SpatialHash<Item*> hash(50);
  Item inLeft(46, 5), inRight(55, 10), edge(45, 0), outRight(56, 5), outTop(50, 11), before(500, 500);
  for (Item* i : {&inLeft, &inRight, &edge, &outRight, &outTop}) hash.Add(i);
  // This item was never added to the hash and lies far outside the bounds. The query removes it,
  // so a caller cannot collect several areas in one list.
  std::vector<Item*> found{&before};
  found.reserve(16);
  hash.GetObjectsInBounds(found, Geom::Rectangle<float>(45, 0, 10, 10), false);
  // The bounds run from 45 to 55 and from 0 to 10 with all edges included: edge sits on the lower
  // corner and inRight on the upper one. Column 0 comes first, in the order of adding, then column
  // 1.
  EXPECT_EQ(found, (std::vector<Item*>{&inLeft, &edge, &inRight}));
  EXPECT_TRUE(hash.HasCell(SpatialHashKey(0, 0)));
  EXPECT_FALSE(hash.HasCell(SpatialHashKey(0, 1)));
  // A height of 60 reaches past y 50 into row 1, where no item lies. The last argument lets the
  // query create the cells it misses.
  hash.GetObjectsInBounds(found, Geom::Rectangle<float>(45, 0, 10, 60), true);
  EXPECT_TRUE(hash.HasCell(SpatialHashKey(1, 1)));  // visited on demand
}

TEST(SpatialHashTest, RingQueries) {
  SpatialHash<Item*> hash(10);
  std::vector<std::unique_ptr<Item>> items;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      // Each item sits in the middle of its cell: x -1 gives -5, which rounds down to column -1
      // again. Rows of three are added from y -1 upwards, so items[4] is the one in cell (0, 0).
      items.push_back(std::make_unique<Item>(x * 10.0f + 5, y * 10.0f + 5));
      hash.Add(items.back().get());
    }
  std::vector<Item*> ring;
  hash.GetObjectsRadial(ring, SpatialHashKey(0, 0), 1, false);
  // Radius 1 covers the eight cells around the centre but not the centre itself.
  EXPECT_EQ(ring.size(), 8u);
  EXPECT_EQ(std::count(ring.begin(), ring.end(), items[4].get()), 0);
  std::vector<Item*> centre;
  hash.GetObjectsRadial(centre, SpatialHashKey(0, 0), 0, false);
  EXPECT_EQ(centre, (std::vector<Item*>{items[4].get(), items[4].get()}));
  std::vector<Item*> none;
  // A negative radius finds nothing, even when cells may be created.
  hash.GetObjectsRadial(none, SpatialHashKey(0, 0), -1, true);
  EXPECT_TRUE(none.empty());
}

TEST(SpatialHashTest, MovingRecalculatingAndDeadItems) {
  SpatialHash<Item*> hash(64);
  Item a(10, 10), b(20, 20);
  hash.Add(&a);
  hash.Add(&b);
  a.x = 100;  // moved into column 1 without an update
  hash.Recalculate();
  std::vector<Item*> got;
  hash.GetCellObjects(got, SpatialHashKey(1, 0), false);
  hash.GetCellObjects(got, SpatialHashKey(0, 0), false);
  EXPECT_EQ(got, std::vector<Item*>{&b});  // a's CellKey still names (0, 0)

  SpatialHash<Item*> moved(64);
  Item c(10, 10);
  moved.Add(&c);
  c.x = 100;
  // Unlike Recalculate, UpdateEntity also renews the item's key, so c is found in its new cell and
  // no longer in the old one.
  EXPECT_EQ(moved.UpdateEntity(&c), SpatialHashKey(1, 0));
  EXPECT_EQ(moved.UpdateEntity(&c), SpatialHashKey(1, 0));  // nothing changed the second time
  got.clear();
  moved.GetCellObjects(got, SpatialHashKey(1, 0), false);
  moved.GetCellObjects(got, SpatialHashKey(0, 0), false);
  EXPECT_EQ(got, std::vector<Item*>{&c});

  b.valid = false;
  hash.UpdateAllEntities();
  // The update drops b because it is no longer valid; the one object left is a.
  EXPECT_EQ(hash.GetAllObjects().size(), 1u);
  got.clear();
  hash.GetCellObjects(got, SpatialHashKey(0, 0), false);
  EXPECT_TRUE(got.empty());
  hash.Clear();
  EXPECT_TRUE(hash.GetAllObjects().empty());
  // Clear removes the cells along with their objects.
  EXPECT_FALSE(hash.HasCell(SpatialHashKey(1, 0)));
}

TEST(GeometryTest, IntRectangleEdgesAndText) {
  Geom::IntRectangle r(2, 3, 4, 5);
  EXPECT_EQ(r.MaxX(), 6);
  EXPECT_EQ(r.MaxY(), 8);
  r.SetMaxX(100);
  EXPECT_EQ(r.MaxX(), 6);
  EXPECT_EQ(r.ToString(), "[x: 2, y: 3, width: 4 height: 5]");
  EXPECT_EQ(Geom::Rectangle<float>(0.5f, 1, 2, 3).ToString(), "[x: 0.5, y: 1, width: 2 height: 3]");
  EXPECT_EQ(Geom::Size().w, 0);
}

TEST(SpatialNoiseTest, MatchesAnIndependentReference) {
  // Values from a separate reference of the hash (Python, arbitrary-precision integers masked
  // to 32 bits).
  struct Case {
    std::int32_t x, y;
    std::int64_t seed;
    std::uint32_t hash;
    // The value is the hash divided by 2^32: 2689814149 / 4294967296 is about 0.62627.
    float value;
  } cases[] = {{0, 0, 0, 1421249024u, 0.330910325050354f},
               {1, 2, 3, 2689814149u, 0.6262711882591248f},
               {-5, 7, 12345, 3656640146u, 0.8513779044151306f},
               {1000, -1000, -1, 2780417576u, 0.6473664045333862f},
               {2147483647, -2147483647 - 1, 0x1234567890LL, 2622765436u, 0.6106601357460022f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Quorbit::SpatialNoise::GetInt(c.x, c.y, c.seed), c.hash);
    // The cast cuts the last seed down to its low 32 bits, and the value still matches the hash of
    // the full seed.
    EXPECT_FLOAT_EQ(Quorbit::SpatialNoise::GetNormalized(c.x, c.y, static_cast<std::int32_t>(c.seed)), c.value);
    // The hash is widened without a sign, so one above 2147483647 stays a positive seed.
    EXPECT_EQ(Quorbit::SpatialNoise::GetRNG(c.x, c.y, c.seed).CurrentSeed(), static_cast<std::int64_t>(c.hash));
  }
  // Coordinates are scaled by 1000 to whole numbers, so this is the second case again: (1, 2) with
  // seed 3.
  EXPECT_FLOAT_EQ(Quorbit::SpatialNoise::Get(0.001f, 0.002f, 3), 0.6262711882591248f);
  // Both points scale to (1, 2), since steps finer than 0.001 are lost.
  EXPECT_EQ(Quorbit::SpatialNoise::Get(0.0011f, 0.0021f, 3), Quorbit::SpatialNoise::Get(0.0014f, 0.0024f, 3));
}

}  // namespace
}  // namespace QuorbitTest
