/*
 * Checks the float vectors and the integer vectors against results worked out by hand. Each test
 * stands alone, with no fixture and no shared state, so order does not matter. Most vector results
 * are compared with the vectors' own ==, which allows a small difference, so a test that needs
 * more precision compares single components with EXPECT_FLOAT_EQ instead.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(VectorTest, NormalizingATinyVectorGivesZero) {
  struct Case {
    Vector3 in;
    Vector3 expected;  // z is 0 in every case, so the xy parts check Vector2 too
  };
  // The length decides, not the components: (5e-6, 5e-6) has length about 7.1e-6 and becomes zero,
  // while (8e-6, 8e-6) has length about 1.13e-5 and is normalized, though both its parts are below
  // 1e-5.
  const Case cases[] = {
      {{1e-6f, 0, 0}, {0, 0, 0}},     {{0, 0, 0}, {0, 0, 0}},          {{5e-6f, 5e-6f, 0}, {0, 0, 0}},
      {{2e-5f, 0, 0}, {1, 0, 0}},     {{8e-6f, 8e-6f, 0}, {0.70710677f, 0.70710677f, 0}},
      {{3, -4, 0}, {0.6f, -0.8f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.ToString());
    const Vector3 n = c.in.normalized();
    // Compared part by part because the approximate == would take an unnormalized (1e-6, 0, 0) for
    // the zero vector.
    EXPECT_FLOAT_EQ(n.x, c.expected.x);
    EXPECT_FLOAT_EQ(n.y, c.expected.y);
    EXPECT_FLOAT_EQ(n.z, c.expected.z);
    Vector2 n2(c.in.x, c.in.y);
    n2.Normalize();
    EXPECT_FLOAT_EQ(n2.x, c.expected.x);
    EXPECT_FLOAT_EQ(n2.y, c.expected.y);
  }
}

TEST(VectorTest, EqualityIsApproximate) {
  // Differences of 1e-6 and 5e-6 count as equal, a difference of 1e-4 does not.
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1 + 1e-6f, 2, 3 - 1e-6f));
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1.0001f, 2, 3));
  EXPECT_EQ(Vector2(1, 2), Vector2(1, 2 + 5e-6f));
  EXPECT_NE(Vector2(1, 2), Vector2(1, 2.0001f));
  EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4 + 1e-6f));
}

TEST(VectorTest, ConversionsBetweenSizes) {
  // Copy-initialization compiles only while the conversions are implicit, so making one explicit
  // breaks this test. Widening fills the new parts with 0, narrowing drops z.
  const Vector3 widened = Vector2(1, 2);
  EXPECT_EQ(widened.z, 0.0f);
  const Vector2 narrowed = Vector3(1, 2, 3);
  EXPECT_EQ(narrowed, Vector2(1, 2));
  const Vector4 v4 = Vector3(1, 2, 3);
  EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
  const Vector4 v4b = Vector2(1, 2);
  EXPECT_EQ(v4b, Vector4(1, 2, 0, 0));
  const Vector2 fromInt = Vector2Int(3, -4);
  EXPECT_EQ(fromInt, Vector2(3, -4));
}

TEST(VectorTest, TextHasTwoDecimals) {
  EXPECT_EQ(Vector2(1.5f, -2.25f).ToString(), "(1.50, -2.25)");
  EXPECT_EQ(Vector3(0, 10, 1.0f / 3).ToString(), "(0.00, 10.00, 0.33)");
  std::ostringstream os;
  os << Vector3(1, 2, 3) << Vector2Int(4, 5);
  EXPECT_EQ(os.str(), "(1.00, 2.00, 3.00)(4, 5)");
}

TEST(VectorTest, AnglesInDegrees) {
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 1}), 90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({0, 1}, {1, 0}), -90);
  EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 0}), 0);  // zero vector
  EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180);
  // The sign comes from the axis: the cross product of x and z is (0, -1, 0), which points against
  // up, hence -90.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, Vector3::up()), -90);
}

TEST(VectorTest, MovementAndClamping) {
  // The distance is 5, so a step of 1 covers a fifth of (3, 4). The step of 10 below would
  // overshoot and lands on the target.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 1), Vector2(0.6f, 0.8f));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
  // Start and target coincide, so dividing by the distance would give NaN, which equals nothing.
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), Vector3(1, 1, 1));
  // A negative step moves away from the target.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, -1), Vector3(0, 0, -1));
  EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 1), Vector2(0.6f, 0.8f));
  EXPECT_EQ(Vector2::ClampMagnitude({0.3f, 0.4f}, 1), Vector2(0.3f, 0.4f));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
}

TEST(VectorTest, ProductsAndProjections) {
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
  EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
  EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
  // The vector projected on need not have length 1: the dot product 2 over the squared length 4
  // gives half of (2, 0, 0).
  EXPECT_EQ(Vector3::Project({1, 1, 0}, {2, 0, 0}), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3::Project({1, 1, 0}, {0, 0, 0}), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, {0, 3, 0}), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 2, -1}), Vector3(2, 4, -3));
  EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), Vector2(1, 2));
  EXPECT_EQ(Vector2::Max({1, 5}, {3, 2}), Vector2(3, 5));
}

TEST(VectorTest, ElementAccessChecksTheIndex) {
  Vector3 v(1, 2, 3);
  v[2] = 7;
  EXPECT_EQ(v.z, 7);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  EXPECT_THROW(Vector2Int()[2], std::out_of_range);
}

TEST(VectorTest, IntVectors) {
  EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
  EXPECT_EQ(Vector2Int(1, 2) * 3, Vector2Int(3, 6));
  EXPECT_EQ(-Vector3Int(1, -2, 3), Vector3Int(-1, 2, -3));
  // Integer division cuts toward zero, so -7 / 2 is -3, whereas FloorToInt below takes -0.5 down
  // to -1.
  EXPECT_EQ(Vector3Int(7, -7, 8) / 2, Vector3Int(3, -3, 4));
  EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.5f)), Vector2Int(-1, 1));
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, 3.5f)), Vector2Int(2, 4));
  EXPECT_EQ(Vector3Int::CeilToInt(Vector3(0.1f, -0.1f, 2)), Vector3Int(1, 0, 2));
  EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5);
  // The repeated (1, 2) collapses, while (2, 1) must stay a separate cell.
  std::unordered_set<Vector2Int> cells{{1, 2}, {2, 1}, {1, 2}};
  EXPECT_EQ(cells.size(), 2u);
}

}  // namespace
}  // namespace engine
