/*
 * Pins the seeded generator to known number sequences and checks the helpers built on it. The
 * reference values fix raw draws, ranged draws, doubles and bytes per seed. Other tests run two
 * generators from one seed side by side: while both take the same number of steps their next draws
 * agree, so a final comparison reveals a missing or extra step. Saved states serve to replay draws
 * or to prove that a failed call changed nothing. A scripted subclass supplies boundary values
 * that seeding would rarely reach.
 */
#include "src/foundation/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/RandomExtensions.h"

namespace Quorbit {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Reference values from reference_generators.py, an independent reimplementation.
struct SeedVector {
  std::int32_t seed;
  std::int32_t first[5];
};

// The sign of a seed is dropped, so 5 and -5 give the same draws. kIntMin has no positive int
// counterpart and behaves like kIntMax, whose third draw differs from that of seed 0 (1649316172
// against 1649316166).
const SeedVector kSeedVectors[] = {
    {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
    {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
    {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
    {5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
    {-5, {726643700, 610783965, 564707973, 1342984399, 995276750}},
    // Wraps during seeding (entry 55 starts negative).
    {kIntMax, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    {kIntMin, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774}},
    {123456789, {1091672793, 381850644, 1335622286, 865414785, 1968738143}},
};

TEST(RandomTest, SeedsGiveTheReferenceSequence) {
  for (const auto& v : kSeedVectors) {
    Random r(v.seed);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Next(), v.first[i]) << "seed " << v.seed << " draw " << i;
  }
}

TEST(RandomTest, LongRunStaysOnTheReferenceSequence) {
  Random r(42);
  // Going far past the length of the seed table makes the two indices wrap many times.
  for (int i = 0; i < 1000; ++i) r.Next();
  EXPECT_EQ(r.Next(), 2125081602);
  EXPECT_EQ(r.Next(), 470723151);
  EXPECT_EQ(r.Next(), 683972890);
}

TEST(RandomTest, DrawFormsMatchTheReference) {
  struct Case {
    const char* name;
    std::int32_t seed;
    std::int32_t (*draw)(Random&);
    std::vector<std::int32_t> expected;
  };
  // An ordinary range scales one draw: 1434747710 / 2147483647 is about 0.668, so Next(10) gives 6
  // and Next(-100, 100) gives -100 + 133 = 33. Spans above 2147483647 use two raw draws per value:
  // 1434747710 and 302596119 make 1434747709, then 269548474 and 1122627734 make -269548476.
  const Case cases[] = {
      {"Next(-100, 100)", 42, [](Random& r) { return r.Next(-100, 100); }, {33, -72, -75, 4, -67, -48}},
      {"Next(10)", 42, [](Random& r) { return r.Next(10); }, {6, 1, 1, 5, 1, 2}},
      // A range of exactly 2147483647 still takes the ordinary path.
      {"Next(0, max)", 42, [](Random& r) { return r.Next(0, kIntMax); }, {1434747710, 302596119, 269548474}},
      {"Next(min, 0)", 3, [](Random& r) { return r.Next(kIntMin, 0); }, {-1388905679, -144969470, -471919869}},
      {"Next(min, max)", 42, [](Random& r) { return r.Next(kIntMin, kIntMax); },
       {1434747709, -269548476, -361709744, 1555655116}},
      {"Next(-1, max)", 3, [](Random& r) { return r.Next(-1, kIntMax); }, {758577968, 2002514177, 1675563778}},
  };
  for (const auto& c : cases) {
    Random r(c.seed);
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(c.draw(r), c.expected[i]) << c.name << " #" << i;
  }
}

TEST(RandomTest, NextDoubleIsTheRawDrawOverTheModulus) {
  Random r(7);
  EXPECT_DOUBLE_EQ(r.NextDouble(), 0.38322046929189024);
  EXPECT_DOUBLE_EQ(r.NextDouble(), 0.8712556827213874);
  EXPECT_DOUBLE_EQ(r.NextDouble(), 0.6609386227377405);
}

TEST(RandomTest, LargeRangeConsumesTwoStepsPerCall) {
  Random r(-1);
  // Seed -1 draws like seed 1, so this call uses up 534011718 and 237820880, and the next one
  // 1002897798 and 1657007234.
  EXPECT_EQ(r.Next(kIntMin, kIntMax), -534011720);
  EXPECT_EQ(r.Next(kIntMin, kIntMax), -1002897800);
  // The fifth raw draw of seed 1 (same as -1).
  EXPECT_EQ(r.Next(), 1412011072);
}

TEST(RandomTest, NextBytesTakesTheLowByteOfOneStepEach) {
  Random r(42);
  std::vector<std::uint8_t> bytes(8);
  r.NextBytes(&bytes);
  // 1434747710 is 5604483 * 256 + 62, hence the first byte 62; the second raw draw 302596119 gives
  // 23.
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{62, 23, 186, 150, 174, 4, 205, 59}));

  Random a(42), b(42);
  std::vector<std::uint8_t> three(3);
  a.NextBytes(&three);
  for (int i = 0; i < 3; ++i) b.Next();
  EXPECT_EQ(a.Next(), b.Next());

  std::vector<std::uint8_t> empty;
  a.NextBytes(&empty);
  // An empty buffer takes no step, so the pair is still aligned.
  EXPECT_EQ(a.Next(), b.Next());
}

TEST(RandomTest, EqualBoundsAndUnitRange) {
  Random r(9), twin(9);
  EXPECT_EQ(r.Next(5, 5), 5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Next(0, 1), 0);
  EXPECT_EQ(r.Next(0), 0);
  // Equal bounds still take a step, like every ordinary range draw.
  for (int i = 0; i < 52; ++i) twin.Next();
  EXPECT_EQ(r.Next(), twin.Next());
}

TEST(RandomTest, ErrorsNameTheArgumentAndKeepTheState) {
  Random r(11);
  const RandomState before = r.MakeState();
  try {
    r.Next(2, 1);
    FAIL() << "no error";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "minValue");
  }
  try {
    r.Next(-1);
    FAIL() << "no error";
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "maxValue");
  }
  try {
    r.NextBytes(static_cast<std::vector<std::uint8_t>*>(nullptr));
    FAIL() << "no error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "buffer");
  }
  // Arguments are checked before a step is taken, so the three failed calls leave the state
  // untouched.
  EXPECT_EQ(r.MakeState(), before);
}

TEST(RandomTest, RestoredStateRepeatsTheDraws) {
  Random r(2024);
  for (int i = 0; i < 17; ++i) r.Next();
  const RandomState state = r.MakeState();
  std::vector<double> first;
  // One-step and two-step draws are mixed, so a replay that miscounts steps drifts. Each int fits
  // a double exactly, which lets the later checks use plain equality.
  for (int i = 0; i < 100; ++i) first.push_back(i % 3 == 0 ? r.NextDouble() : r.Next(kIntMin, kIntMax));

  r.RestoreState(state);
  Random fromState(state);
  for (int i = 0; i < 100; ++i) {
    const double again = i % 3 == 0 ? r.NextDouble() : r.Next(kIntMin, kIntMax);
    const double copy = i % 3 == 0 ? fromState.NextDouble() : fromState.Next(kIntMin, kIntMax);
    EXPECT_EQ(again, first[i]) << i;
    EXPECT_EQ(copy, first[i]) << i;
  }
}

TEST(RandomTest, StateIsACopy) {
  Random r(5);
  RandomState state = r.MakeState();
  r.Next();
  state.SeedArray[1] = 0;  // changing the copy must not reach the generator
  Random twin(5);
  twin.Next();
  EXPECT_EQ(r.Next(), twin.Next());
}

TEST(RandomTest, StateWithIndicesOutsideTheTableIsRejected) {
  Random r(5);
  const RandomState before = r.MakeState();
  // The bad index is tried in each position, both below zero and at 56, one past the table's end.
  for (auto [inext, inextp] : {std::pair{-1, 21}, std::pair{0, 56}, std::pair{56, 0}, std::pair{3, -7}}) {
    RandomState bad = before;
    bad.inext = inext;
    bad.inextp = inextp;
    EXPECT_THROW(r.RestoreState(bad), ArgumentOutOfRangeException) << inext << "," << inextp;
    EXPECT_THROW(Random{bad}, ArgumentOutOfRangeException);
  }
  EXPECT_EQ(r.MakeState(), before);
}

TEST(RandomTest, DefaultConstructorSeedsFromTheTickCount) {
  auto clock = std::make_shared<engine::FakeClock>();
  engine::Clock::Set(clock);
  clock->AdvanceMilliseconds(1234);
  // The seed is read from the clock during construction, so the fake one must be in place here and
  // can be removed right after.
  Random fromTicks;
  engine::Clock::Set(nullptr);
  Random seeded(1234);
  EXPECT_EQ(fromTicks.MakeState(), seeded.MakeState());
}

// A generator with scripted raw draws and samples, to reach the boundary values.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::vector<std::int32_t> raws, double sample = 0.5)
      : Random(0), raws_(std::move(raws)), sample_(sample) {}
  // at() throws once the script runs out, so an unplanned draw fails the test. Declaring this Next
  // hides the inherited overloads, which the using line below brings back.
  std::int32_t Next() override { return raws_.at(pos_++); }
  using Random::Next;

 protected:
  double Sample() override { return sample_; }

 private:
  std::vector<std::int32_t> raws_;
  std::size_t pos_ = 0;
  double sample_;
};

TEST(RandomTest, DerivedSampleDrivesTheOrdinaryRange) {
  // With no scripted draws a call to Next() would throw, so both ranges must come from Sample: 0.5
  // * 10 = 5.
  ScriptedRandom r({}, 0.5);
  EXPECT_EQ(r.Next(0, 10), 5);
  EXPECT_EQ(r.Next(10), 5);
  EXPECT_DOUBLE_EQ(r.NextDouble(), 0.5);
}

TEST(RandomExtensionsTest, BoolIsTrueFromHalfTheRangeUp) {
  // 1073741823 is the last false value, and kIntMax - 1 is the largest draw Next() can return.
  ScriptedRandom r({0, 1073741823, 1073741824, kIntMax - 1});
  EXPECT_FALSE(RandomExtensions::Bool(r));
  EXPECT_FALSE(RandomExtensions::Bool(r));
  EXPECT_TRUE(RandomExtensions::Bool(r));
  EXPECT_TRUE(RandomExtensions::Bool(r));
}

TEST(RandomExtensionsTest, DrawsUseOneStepWithTheStatedFormula) {
  Random r(77), twin(77);
  const float f = RandomExtensions::NextFloat(r);
  EXPECT_EQ(f, static_cast<float>(twin.NextDouble()));

  const float ranged = RandomExtensions::Range(r, -2.0f, 6.0f);
  const float expected = -2.0f + (6.0f - -2.0f) * static_cast<float>(twin.NextDouble());
  EXPECT_EQ(ranged, expected);

  EXPECT_EQ(RandomExtensions::Range(r, -1, 1), twin.Next(-1, 1));

  auto adapter = RandomExtensions::Adapter(r);
  IRandomAdapter& asInterface = adapter;
  EXPECT_EQ(asInterface.Next(3, 300), twin.Next(3, 300));
  // The adapter drew from r itself and not from a copy, so r and twin remain in step.
  EXPECT_EQ(r.Next(), twin.Next());
}

TEST(RandomExtensionsTest, RangeOfMinusOneToOneNeverGivesOne) {
  Random r(1);
  for (int i = 0; i < 1000; ++i) {
    const int v = RandomExtensions::Range(r, -1, 1);
    EXPECT_TRUE(v == -1 || v == 0) << v;
  }
}

}  // namespace
}  // namespace Quorbit
