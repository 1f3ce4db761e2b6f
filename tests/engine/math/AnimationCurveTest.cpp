/*
 * Pins down how a curve of keyframes is evaluated and edited. Evaluation is compared with
 * hand-worked values inside the segments, at the keys and beyond both ends, where the wrap modes
 * decide. The editing tests check that keys stay sorted by time, that no two share a time, and
 * that the returned index tells where a key ended up, or -1 if it was refused.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  float t, expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const auto& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "t=" << s.t;
}

// Hand-computed Hermite values: dt = 2, m0 = 2, m1 = -1.
//   s = 0.25: h = (0.84375, 0.140625, 0.15625, -0.046875) -> 0.5625 + 0.15625 + 0.09375 = 0.8125
//   s = 0.5:  h = (0.5, 0.125, 0.5, -0.125)               -> 0.5 + 0.5 + 0.25 = 1.25
//   s = 0.75: h = (0.15625, 0.046875, 0.84375, -0.140625) -> 0.1875 + 0.84375 + 0.28125 = 1.3125
TEST(AnimationCurveTest, HermiteUsesLeftOutAndRightInTangents) {
  // Keyframe takes time, value, in tangent, out tangent. Each 99 sits on a side the first segment
  // must ignore, so reading the wrong tangent would miss the expected values by far.
  AnimationCurve curve({Keyframe(0, 0, 99, 2), Keyframe(2, 1, -1, 99), Keyframe(3, 5, 0, 0)});
  ExpectSamples(curve, {{0, 0}, {0.5f, 0.8125f}, {1, 1.25f}, {1.5f, 1.3125f}, {2, 1},
                        // second segment: key at 2 leaves with 99, key at 3 arrives flat
                        // s = 0.5: 0.5*1 + 0.125*1*99 + 0.5*5 = 15.375
                        {2.5f, 15.375f}, {3, 5}});
}

TEST(AnimationCurveTest, FactoryCurves) {
  ExpectSamples(AnimationCurve::Linear(0, 0, 2, 4), {{0.5f, 1}, {1, 2}, {1.5f, 3}});
  // Flat tangents at both ends reduce the curve to 3s² - 2s³: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  ExpectSamples(AnimationCurve::Constant(0, 1, 7), {{-1, 7}, {0.3f, 7}, {5, 7}});
  // Equal start and end times leave no segment to interpolate, so a single key results.
  EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).length(), 1);
  // A curve with no keys evaluates to 0; one with a single key gives that key's value at any time,
  // whatever its tangents.
  ExpectSamples(AnimationCurve(), {{0, 0}, {3, 0}});
  ExpectSamples(AnimationCurve({Keyframe(1, 4, 3, 3)}), {{-10, 4}, {1, 4}, {10, 4}});
}

TEST(AnimationCurveTest, WrapModes) {
  struct Case {
    WrapMode pre, post;
    float t, expected;
  };
  // Linear 0 -> 4 over [0, 2], so value = 2 * (wrapped time).
  const Case cases[] = {
      {WrapMode::Clamp, WrapMode::Clamp, -1, 0},         {WrapMode::Clamp, WrapMode::Clamp, 10, 4},
      {WrapMode::Once, WrapMode::ClampForever, 10, 4},   {WrapMode::Default, WrapMode::Once, -3, 0},
      {WrapMode::Clamp, WrapMode::Loop, 2.5f, 1},        {WrapMode::Clamp, WrapMode::Loop, 5.5f, 3},
      {WrapMode::Loop, WrapMode::Clamp, -0.5f, 3},       {WrapMode::Clamp, WrapMode::PingPong, 2.5f, 3},
      {WrapMode::Clamp, WrapMode::PingPong, 4.5f, 1},    {WrapMode::PingPong, WrapMode::Clamp, -0.5f, 1},
      {WrapMode::Clamp, WrapMode::Loop, 4, 0},
  };
  // With a length of 2, Loop takes 5.5 to 1.5 and -0.5 to 1.5, both giving 3. PingPong reflects
  // 2.5 to 1.5, also 3. Loop at exactly 4 lands on the start, giving 0 and not the end value 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pre=" << static_cast<int>(c.pre) << " post=" << static_cast<int>(c.post)
                                    << " t=" << c.t);
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
    curve.SetPreWrapMode(c.pre);
    curve.SetPostWrapMode(c.post);
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
  // The first segment has the infinite tangent on its left key, the second on its right key.
  // Either one turns the segment into a step that jumps only when the next key's time is reached.
  AnimationCurve curve({Keyframe(0, 1, 0, kInf), Keyframe(1, 3, 0, 0), Keyframe(2, 0, -kInf, 0)});
  ExpectSamples(curve, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 3}, {1.5f, 3}, {2, 0}});
}

TEST(AnimationCurveTest, NaNTimeDoesNotReachOutsideTheKeys) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  // Looping needs a remainder, and neither NaN nor infinity has one, so NaN must come out without
  // a key lookup going out of range.
  curve.SetPostWrapMode(WrapMode::Loop);
  EXPECT_TRUE(std::isnan(curve.Evaluate(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(curve.Evaluate(kInf)));
}

// Starts each test with keys (0, 0) and (2, 2). GoogleTest builds a new fixture object per test,
// so edits do not carry over.
class AnimationCurveKeysTest : public testing::Test {
 protected:
  AnimationCurve curve{Keyframe(0, 0), Keyframe(2, 2)};
};

TEST_F(AnimationCurveKeysTest, AddKeyKeepsOrderAndRejectsDuplicates) {
  // The return value is the index after sorting: time -1 goes before both existing keys.
  EXPECT_EQ(curve.AddKey(Keyframe(-1, 5)), 0);
  EXPECT_EQ(curve.AddKey(Keyframe(2, 9)), -1);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[2].value, 2);  // the existing key survives
  // NaN compares false with everything and would break the sort order, so it is refused like a
  // duplicate.
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
}

TEST_F(AnimationCurveKeysTest, AddKeyByValueGetsASmoothTangent) {
  EXPECT_EQ(curve.AddKey(1, 3), 1);
  // The tangent is the mean of the neighbouring slopes: (3 - 0) / 1 = 3 on the left and (2 - 3) /
  // 1 = -1 on the right, which gives 1.
  EXPECT_FLOAT_EQ(curve[1].inTangent, 0.5f * 3 + 0.5f * -1);
  EXPECT_FLOAT_EQ(curve[1].outTangent, 1);
  EXPECT_EQ(curve.AddKey(4, 0), 3);  // last key: slope from the left neighbour
  // From (2, 2) to (4, 0) the slope is -2 / 2 = -1.
  EXPECT_FLOAT_EQ(curve[3].inTangent, -1);
}

TEST_F(AnimationCurveKeysTest, MoveAndRemoveKeys) {
  EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 7)), 1);  // now after the key at 2
  EXPECT_EQ(curve[1].time, 3);
  // Time 2 belongs to the key now at index 0. The move is not refused outright: the new value is
  // taken while the time stays 3.
  EXPECT_EQ(curve.MoveKey(1, Keyframe(2, 8)), 1);  // time taken: keeps its old time
  EXPECT_EQ(curve[1].time, 3);
  EXPECT_EQ(curve[1].value, 8);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.length(), 1);
  // One key is left, so index 1 is already past the end.
  EXPECT_THROW(curve.RemoveKey(1), std::out_of_range);
  EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
  EXPECT_THROW(curve[5], std::out_of_range);
}

TEST(AnimationCurveTest, SetKeysSortsAndDropsUnorderableKeys) {
  AnimationCurve curve({Keyframe(2, 1), Keyframe(std::numeric_limits<float>::quiet_NaN(), 5), Keyframe(0, 3),
                        Keyframe(2, 9)});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve[0].time, 0);
  // Of the two keys at time 2, the one listed first, with value 1, is kept.
  EXPECT_EQ(curve[1].value, 1);
}

}  // namespace
}  // namespace engine
