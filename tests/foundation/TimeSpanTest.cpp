/*
 * Checks TimeSpan as a signed 64-bit count of 100 ns ticks: splitting into components, building
 * from units, arithmetic at the limits, and text in both directions. The text tests tie the halves
 * together, since each constant-form string is written by ToString and read back by Parse to the
 * same span.
 */
#include "src/foundation/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/foundation/Exceptions.h"

namespace Quorbit {
namespace {

// The total is 86400 + 7200 + 180 + 4.567 seconds. Negating a span negates its components too, so
// they still add up to it.
TEST(TimeSpanTest, ComponentsAndTotals) {
  const TimeSpan t(1, 2, 3, 4, 567);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_EQ(t.Milliseconds(), 567);
  EXPECT_DOUBLE_EQ(t.TotalSeconds(), 93784.567);
  EXPECT_DOUBLE_EQ(t.TotalMinutes(), 93784.567 / 60);
  const TimeSpan negative = -t;
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Milliseconds(), -567);
  EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);  // hours overflow into days
}

// 0.00019 ms is 1.9 ticks; the fraction is dropped, giving 1, or -1 for the negative.
TEST(TimeSpanTest, FromUnitsKeepTickPrecision) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00019).Ticks(), 1);  // truncated toward zero
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00019).Ticks(), -1);
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
  EXPECT_EQ(TimeSpan::FromHours(-2).TotalHours(), -2);
}

// MinValue lies one tick further from zero than MaxValue, so its negation and its Duration have no
// representation.
TEST(TimeSpanTest, OverflowAndNaNAreErrors) {
  EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
  EXPECT_EQ(TimeSpan::FromTicks(INT64_MAX), TimeSpan::MaxValue);
  EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), OverflowException);
  EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), OverflowException);
  EXPECT_THROW(-TimeSpan::MinValue, OverflowException);
  EXPECT_THROW(TimeSpan::MinValue.Duration(), OverflowException);
  EXPECT_THROW(TimeSpan(2147483647, 23, 59, 59, 999), ArgumentOutOfRangeException);
  EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
}

// Form c pads hours and writes seven fraction digits; g does neither. One minute less 3 ticks
// shows the smallest digits surviving. MinValue must parse without first building its positive
// magnitude as a span.
TEST(TimeSpanTest, TextForms) {
  struct Case {
    TimeSpan span;
    const char* c;
    const char* g;
  };
  const Case cases[] = {
      {TimeSpan::Zero, "00:00:00", "0:00:00"},
      {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000", "1:2:03:04.5"},
      {TimeSpan(0, 0, 1, 0) - TimeSpan(3), "00:00:59.9999997", "0:00:59.9999997"},
      {-TimeSpan(0, 1, 0, 0), "-01:00:00", "-1:00:00"},
      {TimeSpan::MinValue, "-10675199.02:48:05.4775808", "-10675199:2:48:05.4775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.ToString(), c.c);
    EXPECT_EQ(c.span.ToString("g"), c.g);
    EXPECT_EQ(TimeSpan::Parse(c.c), c.span) << c.c;
  }
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 500).ToString("G"), "1:02:03:04.5000000");
  EXPECT_THROW(TimeSpan::Zero.ToString("hh"), FormatException);
}

// A lone number means days, and smaller units must stay in range, so 24:00 is refused. The preset
// 7 shows that a failed TryParse leaves its output alone. Well-formed text with too many days is
// an overflow, not a format error.
TEST(TimeSpanTest, ParseAcceptsTheConstantFormOnly) {
  EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan(3, 0, 0, 0));
  EXPECT_EQ(TimeSpan::Parse(" 12:30 "), TimeSpan(12, 30, 0));
  EXPECT_EQ(TimeSpan::Parse("0:0:1.25"), TimeSpan(0, 0, 0, 1, 250));
  for (const char* bad : {"", "-", "1:", "24:00", "10:60", "1:00:60", "1.2.3", "1:00:00.12345678", "abc", "1:00x"}) {
    TimeSpan out(7);
    EXPECT_FALSE(TimeSpan::TryParse(bad, out)) << bad;
    EXPECT_EQ(out, TimeSpan(7));
  }
  EXPECT_THROW(TimeSpan::Parse("99999999"), OverflowException);
}

}  // namespace
}  // namespace Quorbit
