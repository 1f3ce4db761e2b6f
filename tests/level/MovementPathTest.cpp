/*
 * Checks two kinds of motion over time. An axis turns a waveform into one signed displacement, and
 * an animation definition adds its optional x and y axes to a fixed offset; both are evaluated at
 * an absolute time. Paths instead keep a running clock: a GetPathPosition call adds its time step,
 * so the position depends on the calls made before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/level/AnimationDefinition.h"
#include "src/level/CirclePath.h"
#include "src/level/LinePath.h"
#include "src/level/PombleAnimationAxisData.h"

namespace Quorbit {
namespace {

constexpr float kTolerance = 1e-4f;

// Reorders the arguments, since the struct's own field order ends with the waveform. Phase counts
// in periods and signalOffset in amplitudes.
PombleAnimationAxisData Axis(Waveform waveform, float duration, float amplitude, float phase = 0.0f,
                             bool reverse = false, float signalOffset = 0.0f) {
  return PombleAnimationAxisData{duration, amplitude, phase, reverse, signalOffset, waveform};
}

struct AxisCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  PombleAnimationAxisData axis;
  float time;
  float expected;
};

class AxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisTest, EvaluatesOverTime) {
  const AxisCase& c = GetParam();
  EXPECT_NEAR(c.axis.Evaluate(c.time), c.expected, kTolerance);
}

// A sine of period 2 peaks a quarter period in, at 0.5 s, with 50. A signal offset of 0.5 with
// amplitude 4 gives 4 * 0.5 = 2 at time zero, so the offset is scaled with the signal. For the
// reversed phase, the sine of minus a quarter turn is -1, and mirroring turns -3 into 3.
INSTANTIATE_TEST_SUITE_P(
    Signals, AxisTest,
    testing::Values(
        AxisCase{"SineStart", Axis(Waveform::Sine, 2, 50), 0.0f, 0.0f},
        AxisCase{"SinePeak", Axis(Waveform::Sine, 2, 50), 0.5f, 50.0f},
        AxisCase{"SineHalf", Axis(Waveform::Sine, 2, 50), 1.0f, 0.0f},
        AxisCase{"SineTrough", Axis(Waveform::Sine, 2, 50), 1.5f, -50.0f},
        AxisCase{"SineReversed", Axis(Waveform::Sine, 2, 50, 0, true), 0.5f, -50.0f},
        AxisCase{"SquareFirstHalf", Axis(Waveform::Square, 1, 10), 0.2f, 10.0f},
        AxisCase{"SquareSecondHalf", Axis(Waveform::Square, 1, 10), 0.7f, -10.0f},
        AxisCase{"SquareNextPeriod", Axis(Waveform::Square, 1, 10), 1.3f, 10.0f},
        AxisCase{"TriangleQuarter", Axis(Waveform::Triangle, 4, 8), 1.0f, 8.0f},
        AxisCase{"SawtoothQuarter", Axis(Waveform::Sawtooth, 1, 2), 0.25f, 1.0f},
        // Phase shifts by periods: a quarter period turns the sine into a cosine.
        AxisCase{"PhaseQuarter", Axis(Waveform::Sine, 1, 3, 0.25f), 0.0f, 3.0f},
        // Reversed runs the phase backwards and mirrors the whole signal, offset included.
        AxisCase{"ReversedPhase", Axis(Waveform::Sine, 1, 3, 0.25f, true), 0.0f, 3.0f},
        AxisCase{"SignalOffset", Axis(Waveform::Sine, 1, 4, 0, false, 0.5f), 0.0f, 2.0f},
        AxisCase{"SignalOffsetReversed", Axis(Waveform::Sine, 1, 4, 0, true, 0.5f), 0.0f, -2.0f},
        // A zero (or vanishing) period would give infinite or NaN positions: no movement instead.
        AxisCase{"ZeroDuration", Axis(Waveform::Sine, 0, 50, 0, false, 1.0f), 3.0f, 0.0f},
        AxisCase{"ZeroDurationAtStart", Axis(Waveform::Square, 0, 50), 0.0f, 0.0f},
        AxisCase{"VanishingDuration", Axis(Waveform::Sine, 1e-45f, 50), 2.0f, 0.0f}),
    [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST(AnimationDefinitionTest, WithoutAxesItIsTheOffset) {
  AnimationDefinition def;
  def.offset = {3.0f, -4.0f};
  for (float t : {0.0f, 0.37f, 12.0f, 1000.0f}) EXPECT_EQ(def.Evaluate(t), def.offset) << t;
}

TEST(AnimationDefinitionTest, SpeedScalesTime) {
  AnimationDefinition slow;
  slow.xAnimation = Axis(Waveform::Sine, 3, 20);
  // The phase here also shows that speed scales the time but not the phase.
  slow.yAnimation = Axis(Waveform::Triangle, 5, 7, 0.1f);
  AnimationDefinition fast = slow;
  // The default speed is 10 and plays time unscaled, so 20 runs twice as fast: fast at 1 s equals
  // slow at 2 s.
  fast.speed = 20.0f;
  for (float t : {0.25f, 1.0f, 2.7f}) {
    const engine::Vector2 a = fast.Evaluate(t);
    const engine::Vector2 b = slow.Evaluate(2.0f * t);
    EXPECT_NEAR(a.x, b.x, kTolerance) << t;
    EXPECT_NEAR(a.y, b.y, kTolerance) << t;
  }
}

TEST(AnimationDefinitionTest, AxesAddToTheOffsetIndependently) {
  AnimationDefinition def;
  def.offset = {10.0f, 20.0f};
  def.yAnimation = Axis(Waveform::Sine, 2, 50);
  const engine::Vector2 p = def.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(p.x, 10.0f);
  EXPECT_NEAR(p.y, 70.0f, kTolerance);
}

TEST(AnimationDefinitionTest, CloneIsIndependent) {
  AnimationDefinition def;
  def.xAnimation = Axis(Waveform::Square, 1, 1);
  AnimationDefinition copy = def.Clone();
  // The clone needs its own axis: a shared one would change def's amplitude to 9 as well.
  copy.xAnimation->amplitude = 9.0f;
  copy.speed = 1.0f;
  EXPECT_EQ(def.xAnimation->amplitude, 1.0f);
  EXPECT_EQ(def.speed, 10.0f);
  EXPECT_FALSE(copy.yAnimation.has_value());
}

struct PathCase {
  const char* name;
  PathTravelType travelType;
  float elapsed;
  float expectedAmount;  // fraction of the way along the path
};

class PathTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathTest, LineAndCircleFollowTheTravelType) {
  const PathCase& c = GetParam();
  LinePath line;
  line.startPoint = {0.0f, 0.0f, 0.0f};
  line.endPoint = {100.0f, 50.0f, 0.0f};
  // Half a path length per second: 1 s reaches the middle, 2 s is back at the start when looping
  // but at the far end in ping-pong, and 3 s in ping-pong is halfway back.
  line.speed = 0.5f;
  line.travelType = c.travelType;
  line.Init();
  // Advanced in steps, as a frame loop would.
  engine::Vector3 p;
  // A call takes a time step, not a total. Four quarter steps add up to the elapsed time, and p
  // keeps the last position.
  for (int i = 0; i < 4; ++i) p = line.GetPathPosition(c.elapsed / 4.0f);
  EXPECT_NEAR(p.x, 100.0f * c.expectedAmount, 1e-3f);
  EXPECT_NEAR(p.y, 50.0f * c.expectedAmount, 1e-3f);

  CirclePath circle;
  circle.centerPoint = {5.0f, 5.0f, 3.0f};
  circle.radius = 10.0f;
  circle.speed = 0.5f;
  circle.travelType = c.travelType;
  circle.Init();
  const engine::Vector3 q = circle.GetPathPosition(c.elapsed);
  // The amount is a fraction of a full turn: 0.5 gives pi, which places q at (5 - 10, 5) = (-5,
  // 5).
  const float angle = c.expectedAmount * 6.2831855f;
  EXPECT_NEAR(q.x, 5.0f + 10.0f * std::cos(angle), 1e-3f);
  EXPECT_NEAR(q.y, 5.0f + 10.0f * std::sin(angle), 1e-3f);
  // The centre's z of 3 is not carried into the result.
  EXPECT_EQ(q.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Travel, PathTest,
    testing::Values(PathCase{"LoopHalfway", PathTravelType::LOOP, 1.0f, 0.5f},
                    PathCase{"LoopBackAtStart", PathTravelType::LOOP, 2.0f, 0.0f},
                    PathCase{"PingPongFarEnd", PathTravelType::PINGPONG, 2.0f, 1.0f},
                    PathCase{"PingPongReturning", PathTravelType::PINGPONG, 3.0f, 0.5f},
                    PathCase{"PingPongBack", PathTravelType::PINGPONG, 4.0f, 0.0f},
                    PathCase{"UnsetStaysAtStart", PathTravelType{}, 1.0f, 0.0f}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(PathTest, CounterClockwiseNegatesTheAngleAndStartAmountOffsetsIt) {
  CirclePath circle;
  circle.radius = 1.0f;
  circle.speed = 1.0f;
  circle.startAmount = 0.25f;
  circle.travelType = PathTravelType::LOOP;
  circle.counterClockwise = true;
  // No time has passed, so the angle comes from startAmount alone: a quarter turn, negated to -90
  // degrees, which is (0, -1) on the unit circle.
  const engine::Vector3 p = circle.GetPathPosition(0.0f);
  EXPECT_NEAR(p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, -1.0f, 1e-5f);
  circle.Init();
  EXPECT_EQ(circle.currentTime, 0.0f);
}

}  // namespace
}  // namespace Quorbit
