/*
 * Checks a value type that holds one double and is built from numbers, bools or text, then read
 * back as float, int, bool or text. The tests fix the conversion rules in both directions:
 * truncation and saturation for ints, float precision for parsed text, and equality by value.
 */
#include "src/foundation/BindableValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "src/foundation/Exceptions.h"

namespace Quorbit {
namespace {

TEST(BindableValueTest, ReadsBackAsEachType) {
  struct Case {
    double value;
    float asFloat;
    int asInt;
    bool asBool;
  };
  const Case cases[] = {
      {0.5, 0.5f, 0, false},  // truncated to 0, so false
      {-1.5, -1.5f, -1, true},
      {2.75, 2.75f, 2, true},
      {0.1, 0.1f, 0, false},
      {3e9, 3e9f, 2147483647, true},  // beyond the int range: saturated, not undefined
  };
  for (const auto& c : cases) {
    const BindableValue v(c.value);
    EXPECT_EQ(v.ValueFloat(), c.asFloat) << c.value;
    EXPECT_EQ(v.ValueInt(), c.asInt) << c.value;
    EXPECT_EQ(v.ValueBool(), c.asBool) << c.value;
    // The hash is the int reading, so 0.5 and 0.1 both hash to 0. Unequal values may share a hash.
    EXPECT_EQ(v.GetHashCode(), c.asInt) << c.value;
  }
}

TEST(BindableValueTest, ConversionsFromNumbersBoolsAndText) {
  EXPECT_EQ(BindableValue(7).Value(), 7.0);
  EXPECT_EQ(BindableValue(std::int64_t{1} << 40).Value(), 1099511627776.0);
  // The float is widened as it is, giving about 0.10000000149 and not the double nearest to 0.1.
  EXPECT_EQ(BindableValue(0.1f).Value(), static_cast<double>(0.1f));
  EXPECT_EQ(BindableValue(true).Value(), 1.0);
  EXPECT_EQ(BindableValue(false).Value(), 0.0);

  struct Text {
    const char* text;
    float expected;
  };
  const Text texts[] = {
      {"1.5", 1.5f}, {" -2.25 ", -2.25f}, {"+3", 3.0f}, {"1,234.5", 1234.5f},
      {"1e3", 1000.0f}, {".5", 0.5f}, {"0.1", 0.1f}, {"1e40", std::numeric_limits<float>::infinity()},
      {"-Infinity", -std::numeric_limits<float>::infinity()}, {"1e-50", 0.0f},
  };
  // Text is parsed at float precision and then widened, which is why "1e40" becomes infinity
  // although a double could hold it.
  for (const auto& t : texts) EXPECT_EQ(BindableValue(t.text).Value(), static_cast<double>(t.expected)) << t.text;
  EXPECT_TRUE(std::isnan(BindableValue("NaN").Value()));
  for (const char* bad : {"", "abc", "1.2.3", "1e", "--1", ",5", "1 2", "0x10"}) {
    EXPECT_THROW(BindableValue{bad}, FormatException) << bad;
  }
}

TEST(BindableValueTest, EqualityIsByValue) {
  const BindableValue a(2.0), b(2), c(2.5);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a.Equals(a));
  const BindableValue nan(std::nan(""));
  EXPECT_TRUE(nan.Equals(nan));  // the same object
  // NaN differs from another NaN here, while Equals on the very same object holds true above.
  EXPECT_FALSE(nan == BindableValue(std::nan("")));
}

TEST(BindableValueTest, ArraysAndText) {
  // Ints are cut toward zero, so -1.9 gives -1 and not -2.
  const std::vector<BindableValue> values{1.9, -1.9, 3};
  EXPECT_EQ(BindableValue::ConvertToIntArray(values), (std::vector<std::int32_t>{1, -1, 3}));
  EXPECT_EQ(BindableValue::ConvertToFloatArray(values), (std::vector<float>{1.9f, -1.9f, 3.0f}));
  EXPECT_EQ(BindableValue(0.1).ToString(), "0.1");
  EXPECT_EQ(BindableValue(1e20).ToString(), "1E+20");
  EXPECT_EQ(BindableValue(-3).ToString(), "-3");
}

}  // namespace
}  // namespace Quorbit
