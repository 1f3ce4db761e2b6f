/*
 * Checks the geometry and number helpers against tables of inputs and expected results, with the
 * weight on edge cases: null points, NaN, ties, wrapping, overflow and empty ranges. Results that
 * go through sine, cosine or arctangent are compared with a tolerance, many others exactly. The
 * tests share two constants and no changing state, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "src/foundation/CyclicArray.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/IntPoint.h"
#include "src/foundation/MathHelpers.h"
#include "src/foundation/Mathb.h"
#include "src/foundation/MatrixUtil.h"
#include "src/foundation/Point.h"
#include "src/foundation/RangeValue.h"
#include "src/foundation/RotationUtil.h"
#include "src/foundation/VectorExtensions.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace Quorbit;

constexpr float kPi = 3.14159265f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Point, EqualityWithAbsentPointsAndNaN) {
  const Point a(1, 2), same(1, 2), other(1, 3), nanA(kNaN, 0), nanB(kNaN, 0);
  EXPECT_TRUE(Point::Equals(nullptr, nullptr));
  // The static form takes pointers so that either side may be absent: two nulls are equal, one
  // null never equals a point.
  EXPECT_FALSE(Point::Equals(&a, nullptr));
  EXPECT_FALSE(Point::Equals(nullptr, &a));
  EXPECT_TRUE(a == same);
  EXPECT_TRUE(a != other);
  EXPECT_TRUE(nanA == nanB);  // NaN equals itself here
  EXPECT_TRUE(Point(0.0f, 0.0f) == Point(-0.0f, 0.0f));
  EXPECT_TRUE(a.Equals(&same));
  EXPECT_FALSE(a.Equals(nullptr));
}

TEST(Point, HashMatchesEqualityAndTheFormula) {
  // The hash is the bits of x times 23, plus the bits of y, plus 8993, so zero coordinates leave
  // just the constant.
  EXPECT_EQ(Point(0, 0).GetHashCode(), 8993);
  // Negative zero has its sign bit set but compares equal to zero, so the hash must treat both
  // alike.
  EXPECT_EQ(Point(0.0f, -0.0f).GetHashCode(), Point(0, 0).GetHashCode());
  // 1.0f is 0x3F800000: 0x3F800000 * 23 wraps in 32 bits.
  const std::int32_t one = 0x3F800000;
  // The product is computed unsigned because signed overflow is undefined. It wraps to 3028287488,
  // and with 8993 added the cast makes it negative.
  EXPECT_EQ(Point(1, 0).GetHashCode(), static_cast<std::int32_t>(static_cast<std::uint32_t>(one) * 23u + 8993u));
  EXPECT_EQ(Point(0, 1).GetHashCode(), one + 8993);
  // Different NaN payloads are equal points, so they must hash alike.
  const float otherNaN = std::bit_cast<float>(0x7FC00123);
  EXPECT_TRUE(Point(kNaN, 1) == Point(otherNaN, 1));
  EXPECT_EQ(Point(kNaN, 1).GetHashCode(), Point(otherNaN, 1).GetHashCode());
  // The set needs hash and equality to agree: the repeated point collapses into one, while the
  // swapped coordinates stay separate.
  std::unordered_set<Point> set{Point(1, 2), Point(1, 2), Point(2, 1)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Point, ConversionsAndText) {
  const Point p(2, 5);
  // The world form copies y into z as well, while the plain form below leaves z at 0.
  EXPECT_EQ(p.ToWorldVector3(), Vector3(2, 5, 5));
  EXPECT_EQ(p.ToVector3(), Vector3(2, 5, 0));
  EXPECT_EQ(Point::ToVector2(nullptr), Vector2(0, 0));
  EXPECT_EQ(Point::ToVector3(nullptr), Vector3(0, 0, 0));
  EXPECT_EQ(Point(nullptr), Point(0, 0));
  EXPECT_EQ(Point(&p), p);
  EXPECT_EQ(Point::FromVector3(Vector3(1, 2, 3)), Point(1, 2));
  EXPECT_EQ(p + Point(1, 1), Point(3, 6));
  EXPECT_EQ(p + Vector2(0.5f, -1), Point(2.5f, 4));
  EXPECT_EQ(p.ToString(), "[2, 5]");
  EXPECT_EQ(Point(0.1f, -1.5f).ToString(), "[0.1, -1.5]");
  EXPECT_EQ(IntPoint::zero, IntPoint(0, 0));
  EXPECT_NE(IntPoint(1, 2), IntPoint(2, 1));
}

TEST(Mathb, LerpInt) {
  struct Case {
    int start, end;
    float t;
    int expected;
  };
  // From 0 to 3 each of the four values owns a quarter of t, so 0.2 gives 0 and 0.26 gives 1.
  // Rounding 3 * 0.2 = 0.6 directly would give 1. Values of t outside 0 to 1 yield the nearer end.
  const Case cases[] = {
      {1, 3, 0, 1},    {1, 3, 1, 3},     {0, 3, 0.5f, 2},  // 1.5 rounds to the even 2
      {0, 3, -1, 0},   {0, 3, 2, 3},     {3, 0, 0, 3},     {3, 0, 1, 0},
      {0, 3, 0.2f, 0}, {0, 3, 0.26f, 1}, {5, 5, 0.7f, 5},  {-2, 2, 0.5f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Mathb::LerpInt(c.start, c.end, c.t), c.expected) << c.start << ".." << c.end << " @" << c.t;
  // Every value from start to end gets an equal share of t.
  int counts[4] = {};
  // Samples the middle of 400 equal steps, so no sample falls on a border between two values and
  // each value is hit exactly 100 times.
  for (int i = 0; i < 400; ++i) ++counts[Mathb::LerpInt(0, 3, (static_cast<float>(i) + 0.5f) / 400.0f)];
  for (int c : counts) EXPECT_EQ(c, 100);
}

TEST(Mathb, AnglesAndVectors) {
  struct Case {
    Vector2 v;
    float degrees;
  };
  // Angles run counterclockwise from the x axis and are never negative: straight down is 270, not
  // -90. Length does not matter.
  for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270}, Case{{1, -1}, 315},
                        Case{{3, 3}, 45}}) {
    EXPECT_NEAR(Mathb::Vector2ToDegrees(c.v), c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
  }
  EXPECT_NEAR(Mathb::Vector2ToRadian({0, -1}), 3 * kPi / 2, 1e-6f);
  // A zero vector has no direction and gives NaN, which a caller has to expect.
  EXPECT_TRUE(std::isnan(Mathb::Vector2ToRadian({0, 0})));

  // The second argument is the length of the vector; without it the length is 1, as the calls
  // below show.
  Vector2 v = Mathb::DegreeToVector2(90, 2);
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.y, 2, 1e-6f);
  v = Mathb::RadianToVector2(kPi);
  EXPECT_NEAR(v.x, -1, 1e-6f);
  EXPECT_NEAR(v.y, 0, 1e-6f);
  v = Mathb::DegreeToVector2(45);
  EXPECT_NEAR(v.x, std::sqrt(0.5f), 1e-6f);

  struct Wave {
    float x, y;
  };
  // The wave rises to 1 at 0.5 and is back at 0 at 1, and 2.75 repeats 0.75. A negative x is not
  // shifted into the positive period: -0.25 gives -0.5, where 0.75 would give 0.5.
  for (const Wave& w : {Wave{0.25f, 0.5f}, Wave{1, 0}, Wave{0.5f, 1}, Wave{0, 0}, Wave{2.75f, 0.5f}, Wave{-0.25f, -0.5f}})
    EXPECT_FLOAT_EQ(Mathb::TriangleWave(w.x), w.y) << w.x;
}

TEST(VectorExtensions, RotateAndClampToAxis) {
  // A positive angle turns counterclockwise, from x towards y.
  Vector2 r = VectorExtensions::Rotate({1, 0}, kPi / 2);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  r = VectorExtensions::Rotate({0, 1}, kPi / 2);
  EXPECT_NEAR(r.x, -1, 1e-6f);
  EXPECT_NEAR(r.y, 0, 1e-6f);
  r = VectorExtensions::Rotate({2, 0}, -kPi / 2);
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, -2, 1e-6f);

  struct Case {
    Vector2 v, axis;
  };
  // The longer component picks the axis and its sign is kept. A tie goes to y, so (2, 2) and even
  // the zero vector give (0, 1).
  for (const Case& c : {Case{{3, -2}, {1, 0}}, Case{{-3, 2}, {-1, 0}}, Case{{1, -2}, {0, -1}}, Case{{2, 2}, {0, 1}},
                        Case{{0, 0}, {0, 1}}, Case{{-2, 2}, {0, 1}}}) {
    EXPECT_EQ(VectorExtensions::ClampToAxis(c.v), c.axis) << c.v.x << "," << c.v.y;
    // The z of 100 takes no part in the choice and comes back as 0.
    EXPECT_EQ(VectorExtensions::ClampToAxis(Vector3(c.v.x, c.v.y, 100)), Vector3(c.axis.x, c.axis.y, 0));
  }
}

TEST(RotationUtil, ShortestAngleBetween) {
  struct Case {
    float target, current, expected;
  };
  // The result is target minus current, brought into the range from -180 up to but not including
  // 180. From 350 to 10 that is -340, hence 20; a half turn is -180 in both directions.
  for (const Case& c : {Case{10, 350, 20}, Case{350, 10, -20}, Case{0, 180, -180}, Case{180, 0, -180}, Case{90, 90, 0},
                        Case{720, 0, 0}, Case{-90, 90, -180}}) {
    EXPECT_FLOAT_EQ(RotationUtil::GetShortestAngleBetween(c.target, c.current), c.expected) << c.target << " " << c.current;
  }
}

TEST(MathHelpers, WrapAndClamp) {
  struct Case {
    int val, move, max, expected;
  };
  // This is not a modulo: any step past an end lands on the opposite end. So 0 - 3 gives 4, not 2,
  // and 3 + 9 gives 0, not 2. The largest int plus 1 gives 4, as a negative sum does.
  for (const Case& c : {Case{0, -1, 5, 4}, Case{4, 1, 5, 0}, Case{2, 1, 5, 3}, Case{0, -3, 5, 4}, Case{3, 9, 5, 0},
                        Case{std::numeric_limits<int>::max(), 1, 5, 4}}) {
    EXPECT_EQ(MathHelpers::Wrap(c.val, c.move, c.max), c.expected) << c.val << "+" << c.move;
  }
  EXPECT_EQ(MathHelpers::Clamp(5, 0, 3), 3);
  EXPECT_EQ(MathHelpers::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(MathHelpers::Clamp(2.5f, 0.0f, 3.0f), 2.5f);
  EXPECT_EQ(MathHelpers::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
}

TEST(MathHelpers, Curves) {
  const Vector3 p0(0, 0, 0), p1(0, 10, 0), p2(10, 10, 0), p3(10, 0, 0);
  EXPECT_EQ(MathHelpers::CalculateBezierPoint(p0, p1, p2, p3, 0), p0);
  EXPECT_EQ(MathHelpers::CalculateBezierPoint(p0, p1, p2, p3, 1), p3);
  // At one half the weights are 1/8, 3/8, 3/8 and 1/8, so y is 10 * 3/8 twice, or 7.5.
  EXPECT_EQ(MathHelpers::CalculateBezierPoint(p0, p1, p2, p3, 0.5f), Vector3(5, 7.5f, 0));

  // The count includes both ends, so three points lie at t 0, 0.5 and 1.
  auto points = MathHelpers::MakeBezierPoints(p0, p1, p2, p3, 3);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], p0);
  EXPECT_EQ(points[1], Vector3(5, 7.5f, 0));
  EXPECT_EQ(points[2], p3);
  EXPECT_TRUE(MathHelpers::MakeBezierPoints(p0, p1, p2, p3, 0).empty());
  EXPECT_TRUE(MathHelpers::MakeBezierPoints(p0, p1, p2, p3, -2).empty());
  // A single point has no interval to divide, so it is just the start.
  auto single = MathHelpers::MakeBezierPoints(p0, p1, p2, p3, 1);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], p0);

  // Catmull-Rom through evenly spaced values is the straight line between b and c.
  EXPECT_FLOAT_EQ(MathHelpers::CubicHermite(0.0f, 1.0f, 2.0f, 3.0f, 0.25f), 1.25f);
  // The curve runs from the second value to the third; the outer two only shape its slope.
  EXPECT_FLOAT_EQ(MathHelpers::CubicHermite(0.0f, 1.0f, 2.0f, 3.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(MathHelpers::CubicHermite(0.0f, 1.0f, 2.0f, 3.0f, 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(MathHelpers::CubicHermite(0.0f, 0.0f, 1.0f, 1.0f, 0.5f), 0.5f);
  // Flat tangents (a = c, b = d): a smooth step from b to c.
  EXPECT_FLOAT_EQ(MathHelpers::CubicHermite(1.0f, 0.0f, 1.0f, 0.0f, 0.5f), 0.5f);
  // Smooth step at 0.25: 3/16 - 2/64 = 0.15625.
  EXPECT_FLOAT_EQ(MathHelpers::CubicHermite(1.0f, 0.0f, 1.0f, 0.0f, 0.25f), 0.15625f);
  EXPECT_EQ(MathHelpers::CubicHermite(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2), Vector3(3, 3, 3), 0.5f),
            Vector3(1.5f, 1.5f, 1.5f));
}

TEST(MatrixUtil, BuildsTranslateRotateScale) {
  EXPECT_EQ(MatrixUtil::DefaultScale, Vector3(1, 1, 1));
  EXPECT_EQ(MatrixUtil::DefaultTranslation, Vector3(0, 0, 0));
  const Vector3 p(1, 0, 0);
  EXPECT_EQ(MatrixUtil::GetTranslateMatrix4x4({5, 6, 7}).MultiplyPoint(p), Vector3(6, 6, 7));
  // Scale comes before translation: x is 1 * 2 + 5 = 7.
  EXPECT_EQ(MatrixUtil::GetTranslateScaleMatrix4x4({5, 6, 7}, {2, 3, 4}).MultiplyPoint(p), Vector3(7, 6, 7));
  // 90 degrees about z turns x into y; scale applies before the rotation.
  EXPECT_EQ(MatrixUtil::GetTranslateRotationScaleMatrix4x4({0, 0, 1}, 90.0f, {2, 2, 2}).MultiplyPoint(p),
            Vector3(0, 2, 1));
  EXPECT_EQ(MatrixUtil::GetTranslateRotationScaleMatrix4x4({0, 0, 1}, Vector3(0, 0, 90), {2, 2, 2}).MultiplyPoint(p),
            Vector3(0, 2, 1));
}

TEST(CyclicArray, OverwritesTheOldest) {
  CyclicArray<std::string> ring(3);
  EXPECT_EQ(ring.Length(), 0);
  EXPECT_TRUE(ring.range().empty());
  ring.AddItem("A");
  ring.AddItem("B");
  // Here first means the newest item and last the oldest one still held.
  EXPECT_EQ(ring.first(), "B");
  EXPECT_EQ(ring.last(), "A");
  EXPECT_THAT(ring.range(), ::testing::ElementsAre("A", "B"));
  ring.AddItem("C");
  ring.AddItem("D");
  EXPECT_EQ(ring.first(), "D");
  // D took the slot of A, which leaves B as the oldest.
  EXPECT_EQ(ring.last(), "B");
  EXPECT_EQ(ring.Length(), 3);
  EXPECT_THAT(ring.range(), ::testing::ElementsAre("D", "B", "C"));  // storage order when full
  ring.Clear();
  EXPECT_EQ(ring.Length(), 0);
  EXPECT_THAT(ring.items, ::testing::ElementsAre("D", "B", "C"));  // cleared, not erased
  // After a clear, writing starts afresh: E is both newest and oldest, and the old strings still
  // in storage must not show up in the range.
  ring.AddItem("E");
  EXPECT_EQ(ring.first(), "E");
  EXPECT_EQ(ring.last(), "E");
  EXPECT_THAT(ring.range(), ::testing::ElementsAre("E"));
  EXPECT_THROW(CyclicArray<int>(0), ArgumentOutOfRangeException);
}

TEST(RangeValue, Construction) {
  EXPECT_EQ(RangeValue().min, 0.0f);
  EXPECT_EQ(RangeValue(0.8f, 1.2f).max, 1.2f);
  EXPECT_EQ(RangeValuei(2, 5).min, 2);
  EXPECT_EQ(RangeValuei().max, 0);
}

}  // namespace
