/*
 * Checks the axis-aligned box and the 2D rectangle with small numbers that can be followed by
 * hand. The two differ at their edges: box faces count as inside and touching boxes intersect,
 * while a rectangle leaves out its maximum edge and touching rectangles do not overlap.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(BoundsTest, EncapsulateGrowsToIncludeThePoint) {
  // The second argument is the full size, so 2 gives extents of 1 around the centre.
  Bounds b(Vector3::zero(), {2, 2, 2});
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  EXPECT_EQ(b.extents, Vector3(2, 1, 1));
  b.Encapsulate(Vector3(0, 0, 0));  // inside: unchanged
  EXPECT_EQ(b.size(), Vector3(4, 2, 2));
  // This box spans y from -5.5 to -4.5, so only the lower y bound moves.
  b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
  EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
}

TEST(BoundsTest, QueriesAndExpand) {
  Bounds b;
  b.SetMinMax({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.center, Vector3(1, 2, 3));
  EXPECT_TRUE(b.Contains({2, 4, 6}));  // faces are inside
  EXPECT_FALSE(b.Contains({2.1f, 4, 6}));
  EXPECT_EQ(b.ClosestPoint({5, 1, -3}), Vector3(2, 1, 0));
  EXPECT_EQ(b.ClosestPoint({1, 1, 1}), Vector3(1, 1, 1));
  // The offset from the closest point is (3, 0, -3), and 9 + 0 + 9 = 18.
  EXPECT_FLOAT_EQ(b.SqrDistance({5, 1, -3}), 18);
  EXPECT_TRUE(b.Intersects(Bounds({3, 2, 3}, {2, 2, 2})));  // touching
  EXPECT_FALSE(b.Intersects(Bounds({3.5f, 2, 3}, {2, 2, 2})));
  // Expand adds to the full size, not to each side: (2, 4, 6) becomes (4, 6, 8).
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(4, 6, 8));
}

TEST(RectTest, EdgesAndContainment) {
  Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.xMax(), 5);
  EXPECT_EQ(r.center(), Vector2(3, 5));
  r.SetXMin(0);  // the opposite edge stays
  EXPECT_EQ(r, Rect(0, 2, 5, 6));
  r.SetYMax(10);
  EXPECT_EQ(r, Rect(0, 2, 5, 8));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));

  const Rect unit(0, 0, 1, 1);
  EXPECT_TRUE(unit.Contains({0, 0}));   // min inclusive
  EXPECT_FALSE(unit.Contains({1, 0.5f}));  // max exclusive
  // A negative size places the minimum corner after the maximum. Such a rectangle contains nothing
  // unless the extra flag allows inverted ones.
  EXPECT_FALSE(Rect(1, 1, -1, -1).Contains({0.5f, 0.5f}));
  EXPECT_TRUE(Rect(1, 1, -1, -1).Contains({0.5f, 0.5f}, true));
  EXPECT_TRUE(unit.Overlaps(Rect(0.5f, 0.5f, 1, 1)));
  EXPECT_FALSE(unit.Overlaps(Rect(1, 0, 1, 1)));  // touching only
  EXPECT_TRUE(unit.Overlaps(Rect(1.5f, 1.5f, -1, -1), true));
}

}  // namespace
}  // namespace engine
