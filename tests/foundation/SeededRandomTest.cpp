/*
 * Checks a multiplicative generator whose state is its latest integer draw: each step is state *
 * 16807 mod 2147483647, and a use counter goes up with it. Integer, float and normal draws are
 * derived from these steps, so fixed seeds give exact expected values. Setting a seed or
 * randomizing replaces the state and clears the counter. The edges covered include a zero state,
 * wide seeds, float rounding and 32-bit wrap.
 */
#include "src/foundation/SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "src/foundation/PlatformRandom.h"

namespace Quorbit {
namespace {

// Expected values from reference_generators.py, an independent reimplementation.

TEST(SeededRandomTest, SeedOneGivesTheMinimalStandardSequence) {
  SeededRandom r(1);
  EXPECT_EQ(r.Next(), 16807);
  EXPECT_EQ(r.Next(), 282475249);
  EXPECT_EQ(r.Next(), 1622650073);
  // NextLong continues the same sequence and counts as a step like Next.
  EXPECT_EQ(r.NextLong(), 984943658);
  EXPECT_EQ(r.UseCount(), 4);
}

TEST(SeededRandomTest, NegativeSeedsUseTheAbsoluteValue) {
  SeededRandom pos(7), neg(-7), wide(std::int64_t{-7});
  EXPECT_EQ(neg.InitialSeed(), 7);
  EXPECT_EQ(wide.InitialSeed(), 7);
  for (std::int32_t expected : {117649, 1977326743, 621132276}) {
    EXPECT_EQ(pos.Next(), expected);
    EXPECT_EQ(neg.Next(), expected);
    EXPECT_EQ(wide.Next(), expected);
  }
  // The 32-bit absolute value of the smallest int is itself.
  EXPECT_EQ(SeededRandom(std::numeric_limits<std::int32_t>::min()).InitialSeed(), -2147483648LL);
  SeededRandom r(1);
  // The absolute value is taken in 64 bits and kept as it is; 32 bits could not hold 5000000000.
  r.SetSeed(std::int64_t{-5000000000LL});
  EXPECT_EQ(r.CurrentSeed(), 5000000000LL);
}

TEST(SeededRandomTest, SetSeedRestartsTheSequenceAndTheCount) {
  SeededRandom r(1);
  r.Next();
  r.Next();
  r.SetSeed(1);
  EXPECT_EQ(r.UseCount(), 0);
  EXPECT_EQ(r.InitialSeed(), 1);
  EXPECT_EQ(r.Next(), 16807);
}

TEST(SeededRandomTest, IntRangeMatchesTheReference) {
  struct Case {
    std::int32_t min, max;
    std::vector<std::int32_t> expected;
  };
  // The first state for seed 12345 is 207482415. Its remainder by the span is added to the lower
  // bound: 207482415 % 10 = 5, 3 + 207482415 % 6 = 6, and -50 + 207482415 % 100 = -35.
  const Case cases[] = {
      {0, 10, {5, 4, 6, 6, 1, 9, 0, 0}},
      {9, 3, {6, 3, 3, 5, 8, 6, 5, 5}},  // bounds in either order
      {-50, 50, {-35, -26, -34, 46, -19, 49, -30, 0}},
  };
  for (const auto& c : cases) {
    SeededRandom r(12345);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(r.Range(c.min, c.max), c.expected[i]) << c.min << ".." << c.max << " #" << i;
    }
  }
}

TEST(SeededRandomTest, EqualIntBoundsTakeNoStep) {
  SeededRandom r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.UseCount(), 0);
  EXPECT_EQ(r.CurrentSeed(), 3);
  // Float ranges always step, also for equal bounds.
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(r.UseCount(), 1);
}

TEST(SeededRandomTest, SpanBeyondTheIntRangeStaysInRange) {
  SeededRandom r(12345);
  // The span of 4000000000 would wrap to -294967296 in 32 bits.
  const std::int32_t lo = -2000000000, hi = 2000000000;
  bool sawUpperHalf = false;
  for (int i = 0; i < 200; ++i) {
    const std::int32_t v = r.Range(lo, hi);
    EXPECT_GE(v, lo);
    EXPECT_LT(v, hi);
    sawUpperHalf |= v > 0;
  }
  EXPECT_TRUE(sawUpperHalf);
}

TEST(SeededRandomTest, FloatDrawsMatchTheReference) {
  // Separate generators keep the steps of one draw form from shifting another. The first state is
  // 99 * 16807 = 1663893, so NextFloat gives about 0.000775, and the range, with its bounds
  // swapped, gives -1.5 + 4 * 0.000775 = -1.4969.
  SeededRandom f(99), ranged(99), normal(99), signs(99);
  const float floats[] = {0.0007748105563223362f, 0.022241026163101196f, 0.804926872253418f, 0.4063630700111389f};
  const float ranges[] = {-1.4969007968902588f, -1.4110358953475952f, 1.7197074890136719f, 0.12545228004455566f};
  const float normals[] = {0.9685056209564209f, 0.4314967393875122f, 0.4574112892150879f, 0.5301359295845032f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f.NextFloat(), floats[i]) << i;
    EXPECT_EQ(ranged.Range(2.5f, -1.5f), ranges[i]) << i;
    EXPECT_EQ(normal.NextNormal(), normals[i]) << i;
    EXPECT_EQ(signs.sign(), floats[i] < 0.5f ? 1 : -1) << i;
  }
  EXPECT_EQ(normal.UseCount(), 8);  // two steps per normal value
}

TEST(SeededRandomTest, TopStatesRoundToExactlyOne) {
  // Seeds chosen so that the next state is 2147483584 and 2147483583.
  SeededRandom top(1510662174), below(102985174);
  // Just below 2147483648 floats lie 128 apart. 2147483584 is halfway and rounds up to it, giving
  // 1; 2147483583 rounds down to 2147483520. So a float range can return its upper bound.
  EXPECT_EQ(top.Range(0.0f, 1.0f), 1.0f);
  EXPECT_EQ(top.CurrentSeed(), 2147483584);
  EXPECT_LT(below.NextFloat(), 1.0f);
}

TEST(SeededRandomTest, NormalRangeTruncates) {
  SeededRandom r(99);  // first normal value 0.9685
  // 9.685 loses its fraction instead of rounding to 10.
  EXPECT_EQ(r.NormalRange(0, 10), 9);
  SeededRandom f(99);
  EXPECT_FLOAT_EQ(f.NormalRange(0.0f, 10.0f), 9.685056f);
}

TEST(SeededRandomTest, NormalValuesClusterAroundTheMiddle) {
  SeededRandom r(4242);
  double sum = 0, sumSq = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const float v = r.NextNormal();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    sumSq += v * v;
  }
  const double mean = sum / n;
  // The standard error of the mean is about 0.125 / sqrt(4000) = 0.002, well inside the tolerance,
  // and the fixed seed repeats the result.
  EXPECT_NEAR(mean, 0.5, 0.01);
  EXPECT_NEAR(std::sqrt(sumSq / n - mean * mean), 0.125, 0.01);
}

// A platform generator whose range draw answers a fixed end of the range.
class EdgePlatformRandom : public PlatformRandom {
 public:
  explicit EdgePlatformRandom(bool low) : PlatformRandom(0), low_(low) {}
  // The upper bound is exclusive, so maxValue - 1 is the highest allowed answer.
  std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override { return low_ ? minValue : maxValue - 1; }
  using PlatformRandom::Next;

 private:
  bool low_;
};

TEST(SeededRandomTest, RandomizeNeverPicksTheStuckStateZero) {
  SeededRandom r(5);
  r.Next();
  EdgePlatformRandom low(true), high(false);
  r.Randomize(low);
  // Zero times 16807 stays zero, so the lowest pick must be 1; the highest is 2147483646, since
  // 2147483647 is zero under the modulus.
  EXPECT_EQ(r.CurrentSeed(), 1);
  EXPECT_EQ(r.UseCount(), 0);
  EXPECT_NE(r.Next(), 0);
  r.Randomize(high);
  EXPECT_EQ(r.CurrentSeed(), 2147483646);

  r.Randomize();
  EXPECT_GE(r.CurrentSeed(), 1);
  EXPECT_LT(r.CurrentSeed(), 2147483647);
}

TEST(SeededRandomTest, ScrambleWrapsIn32Bits) {
  EXPECT_EQ(SeededRandom::Scramble(1), 16807);
  // 200000 * 16807 = 3361400000, which minus 2^32 is -933567296.
  EXPECT_EQ(SeededRandom::Scramble(200000), -933567296);
  EXPECT_EQ(SeededRandom::Scramble(-3), -50421);
}

TEST(SeededRandomTest, ReportUseCountWritesToStandardOutput) {
  SeededRandom r(1);
  r.Next();
  r.Next();
  testing::internal::CaptureStdout();
  r.ReportUseCount();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Random has been used 2 times since last set seed.\n");
}

}  // namespace
}  // namespace Quorbit
