/*
 * Checks the platform generator without fixed reference numbers: two instances built from one seed
 * must draw the same values, so a twin predicts what its partner or a helper around it returns.
 * That works only while both take the same draws in the same order. Unseeded instances must
 * differ, and bad arguments must raise an exception carrying the parameter's name.
 */
#include "src/foundation/PlatformRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "src/foundation/Exceptions.h"
#include "src/foundation/RandomExtensions.h"

namespace Quorbit {
namespace {

TEST(PlatformRandomTest, SeededGeneratorsRepeatAndFreshOnesDiffer) {
  PlatformRandom a(17), b(17);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Next(), b.Next());
  PlatformRandom fresh1, fresh2;
  std::vector<std::int32_t> x, y;
  for (int i = 0; i < 4; ++i) {
    x.push_back(fresh1.Next());
    y.push_back(fresh2.Next());
  }
  // Whole runs of four draws are compared, so one chance match does not fail the test.
  EXPECT_NE(x, y);
}

TEST(PlatformRandomTest, DrawsStayInTheirRanges) {
  PlatformRandom r(3);
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  std::set<std::int32_t> small;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t v = r.Next(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    small.insert(v);
    EXPECT_LT(r.Next(kMin, kMax), kMax);
    EXPECT_LT(r.Next(), kMax);
    const double d = r.NextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
  // The values -2 to 2 must all turn up, which shows that the lower bound is included.
  EXPECT_EQ(small.size(), 5u);
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_EQ(r.Next(0), 0);
}

TEST(PlatformRandomTest, ErrorsNameTheArgument) {
  PlatformRandom r(3);
  try {
    r.Next(1, 0);
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "minValue");
  }
  try {
    r.Next(-1);
    FAIL();
  } catch (const ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "maxValue");
  }
}

TEST(PlatformRandomTest, ExtensionsAndAdapterUseThePlatformGenerator) {
  PlatformRandom r(8), twin(8);
  EXPECT_EQ(RandomExtensions::Range(r, 0, 100), twin.Next(0, 100));
  EXPECT_EQ(RandomExtensions::NextFloat(r), static_cast<float>(twin.NextDouble()));
  auto adapter = RandomExtensions::Adapter(r);
  EXPECT_EQ(adapter.Next(-5, 5), twin.Next(-5, 5));
  // 0x3FFFFFFF is 1073741823, so Bool turns true from 1073741824 on.
  EXPECT_EQ(RandomExtensions::Bool(r), twin.Next() > 0x3FFFFFFF);
}

}  // namespace
}  // namespace Quorbit
