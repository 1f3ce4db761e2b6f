/*
 * Checks the scalar math helpers, largely through tables of inputs and expected results. Besides
 * ordinary values, the rows aim at the places where such functions tend to differ: ties in
 * rounding, negative times, angles across 0 and 360, empty ranges and conversions that do not fit
 * an int.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

struct RoundCase {
  float in;
  int roundToInt, floorToInt, ceilToInt;
};

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Rounding halves away
// from zero would fail these rows.
TEST(MathfTest, RoundingToIntegers) {
  const RoundCase cases[] = {
      {2.5f, 2, 2, 3},   {3.5f, 4, 3, 4},      {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3}, {0.5f, 0, 0, 1},
      {1.5f, 2, 1, 2},   {-0.5f, 0, -1, 0},    {2.4999f, 2, 2, 3},  {2.5001f, 3, 2, 3},  {-7.0f, -7, -7, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.roundToInt);
    // Compared as floats, where -0 equals 0, so the sign of a zero result for -0.5 does not
    // matter.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.roundToInt));
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floorToInt);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceilToInt);
  }
}

// Casting a float that does not fit to int is undefined in C++. The results must therefore
// saturate at the int32 limits, with NaN giving the minimum.
TEST(MathfTest, IntConversionIsDefinedForNaNAndHugeValues) {
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
  EXPECT_EQ(Mathf::FloorToInt(1e20f), INT32_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT32_MIN);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT32_MAX);
}

struct WrapCase {
  float t, length, repeat, pingPong;
};

// Repeat keeps the remainder in [0, length), also for negative t: -0.5 with length 2 gives 1.5.
// PingPong folds over twice the length: -0.5 becomes 3.5 in a period of 4, and 4 - 3.5 = 0.5.
TEST(MathfTest, RepeatAndPingPong) {
  const WrapCase cases[] = {
      {0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f, 1.0f},  {2.0f, 2.0f, 0.0f, 2.0f},  {3.0f, 2.0f, 1.0f, 1.0f},
      {4.0f, 2.0f, 0.0f, 0.0f}, {5.5f, 2.0f, 1.5f, 1.5f},  {-1.0f, 2.0f, 1.0f, 1.0f}, {-0.5f, 2.0f, 1.5f, 0.5f},
      {7.5f, 2.5f, 0.0f, 2.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
  }
}

struct MoveCase {
  float current, target, maxDelta, expected;
};

// The step stops at the target and never passes it, but a negative maxDelta moves away from it:
// from 0 towards 10 by -3 gives -3.
TEST(MathfTest, MoveTowards) {
  const MoveCase cases[] = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -3, -3}, {0, 10, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
  // Reuses MoveCase for its current, target and expected fields; maxDelta is not read here. A half
  // turn is reported as +180 in either direction, so the result lies above -180 and up to 180.
  const MoveCase deltas[] = {{0, 270, 0, -90}, {350, 10, 0, 20}, {10, 350, 0, -20}, {0, 180, 0, 180}, {0, -180, 0, 180},
                             {720, 30, 0, 30}};
  for (const auto& c : deltas) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected);
  }
  // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped back
  // to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 3.0f), 370);  // t clamps
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  // The step of 30 exceeds the 20 degrees left, so the target comes back as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, InterpolationAndClamping) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 20), 1);
  // Equal ends would mean dividing by zero; the answer is 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);  // empty range
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 1, 2), 1);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1);
  EXPECT_FLOAT_EQ(Mathf::Min({3.0f, 1.0f, 2.0f}), 1);
  EXPECT_FLOAT_EQ(Mathf::Max({3.0f, 1.0f, 2.0f}), 3);
  // An empty list has no first element to start from, so 0 is returned.
  EXPECT_FLOAT_EQ(Mathf::Min(std::initializer_list<float>{}), 0);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so testing the sign bit instead of the value would fail
  // here.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // A gap of 0.5 is only 5e-7 of a million, whereas 1e-5 next to 1 is too much. Around zero the
  // tolerance shrinks to a few multiples of Epsilon.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 5 * Mathf::Epsilon));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, ConstantsAndTrig) {
  // This is the smallest denormal float, not the rounding step at 1 that std::numeric_limits calls
  // epsilon.
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_NEAR(Mathf::Sin(30 * Mathf::Deg2Rad), 0.5f, 1e-7f);
  EXPECT_NEAR(Mathf::Atan2(1, -1) * Mathf::Rad2Deg, 135.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3);
}

}  // namespace
}  // namespace engine
