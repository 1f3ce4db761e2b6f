/*
 * Checks the hours:minutes:seconds display text made from ticks and the zero padding of integers,
 * including negative and extreme input.
 */
#include "src/foundation/TimeUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quorbit::TimeUtils;

// Negative ticks show as zero. Hours take as many digits as they need, so even INT64_MAX has a
// text.
TEST(TimeUtilsTest, DisplayTime) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  const Case cases[] = {
      {0, "00:00:00"},
      {-1, "00:00:00"},
      {INT64_MIN, "00:00:00"},
      {15000000, "00:00:01"},  // 1.5 s: seconds round down
      {590000000, "00:00:59"},
      {36000000000, "01:00:00"},
      {36000000000 + 61 * TimeUtils::SecondsToTicks, "01:01:01"},
      {25 * TimeUtils::HoursToTicks, "25:00:00"},  // days are not shown
      {3600000000000, "100:00:00"},
      {INT64_MAX, "256204778:48:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtils::TicksToDisplayTime(c.ticks), c.text) << c.ticks;
  }
}

// Width is a minimum for the text with its sign: -5 at width 3 gets one zero before the minus. A
// width below the length, even a negative one, changes nothing.
TEST(TimeUtilsTest, PadPutsZerosInFrontOfTheWholeText) {
  struct Case {
    int n, width;
    const char* text;
  };
  const Case cases[] = {{7, 2, "07"}, {123, 2, "123"}, {-5, 2, "-5"}, {-5, 3, "0-5"},
                        {0, 0, "0"},  {4, -3, "4"},    {9, 4, "0009"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtils::Pad(c.n, c.width), c.text) << c.n << " " << c.width;
  }
}

}  // namespace
