/*
 * Checks a calendar date-and-time value stored as a count of 100-nanosecond ticks together with a
 * kind: UTC, local or unspecified. Most tests start from one sample instant and compare
 * components, arithmetic, binary form, formatted text and parsed text against it. The clock test
 * replaces the process-wide clock with a fake one, so it has to put that back before it ends.
 */
#include "src/foundation/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/StringFormat.h"

namespace Quorbit {
namespace {

// One second is 10,000,000 ticks, so the final 5,000,000 ticks are the half second. Other expected
// values are written as offsets from this constant.
constexpr std::int64_t kSample = 637845571045000000;  // 2022-04-03T04:31:44.5Z, a Sunday

TEST(DateTimeTest, ComponentsFromTicks) {
  const DateTime t(kSample, DateTimeKind::Utc);
  EXPECT_EQ(t.Year(), 2022);
  EXPECT_EQ(t.Month(), 4);
  EXPECT_EQ(t.Day(), 3);
  EXPECT_EQ(t.Hour(), 4);
  EXPECT_EQ(t.Minute(), 31);
  EXPECT_EQ(t.Second(), 44);
  EXPECT_EQ(t.Millisecond(), 500);
  EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Sunday);
  // January to March 2022 have 31 + 28 + 31 = 90 days, and the third of April makes 93.
  EXPECT_EQ(t.DayOfYear(), 93);
  EXPECT_EQ(t.Date(), DateTime(2022, 4, 3));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 4, 31, 44, 500));
  EXPECT_EQ(DateTime(2022, 4, 3, 4, 31, 44, 500, DateTimeKind::Utc).Ticks(), kSample);
  EXPECT_EQ(DateTime::UnixEpoch.Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime(2000, 2, 29, 23, 59, 59).Ticks(), 630874655990000000);
  EXPECT_EQ(DateTime(2000, 2, 29).DayOfYear(), 60);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime::MinValue.DayOfWeek(), DayOfWeek::Monday);
  const DateTime max = DateTime::MaxValue;
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
}

TEST(DateTimeTest, CalendarRules) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  // A century year is a leap year only when divisible by 400, so 1900 is not one and 2000 is.
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  // Components that do not exist are refused rather than carried over: February 29 in a common
  // year, year 0, hour 24, millisecond 1000. A negative tick count is refused as well.
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndChecksTheRange) {
  const DateTime t(kSample, DateTimeKind::Utc);
  // A day and a half is 36 hours, which takes 04:31 on the third to 16:31 on the fourth.
  EXPECT_EQ(t.AddDays(1.5), DateTime(2022, 4, 4, 16, 31, 44, 500));
  EXPECT_EQ(t.AddDays(1.5).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.AddSeconds(-44.5).Second(), 0);
  // Half a tick is dropped, not rounded up. One tick is 0.0001 milliseconds, as the next line
  // shows.
  EXPECT_EQ(t.AddMilliseconds(0.00005).Ticks(), kSample);   // below one tick
  EXPECT_EQ(t.AddMilliseconds(0.0001).Ticks(), kSample + 1);
  EXPECT_EQ(t.AddHours(-4.5).Hour(), 0);
  EXPECT_EQ(t.AddMinutes(29).Hour(), 5);
  EXPECT_EQ((t + TimeSpan::FromDays(30)).Month(), 5);
  EXPECT_EQ((t - DateTime::UnixEpoch).TotalSeconds(), 1648960304.5);

  // When the target month is shorter, the day is held at its last day, so January 31 plus one
  // month is February 28 or 29. AddYears treats February 29 the same way.
  EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  // Going back 15 months crosses two year boundaries and still lands in the right month.
  EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-15), DateTime(2022, 12, 15));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));

  EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue.AddDays(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue - TimeSpan(1), ArgumentOutOfRangeException);
  EXPECT_THROW(t.AddDays(1e300), ArgumentOutOfRangeException);
  // NaN needs a rule of its own, because every ordered comparison with it is false and a plain
  // range check can let it through.
  EXPECT_THROW(t.AddSeconds(std::nan("")), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeException);
}

// Equality and ordering look at the ticks alone, so a UTC and an unspecified value with equal
// ticks are equal. Tests that care about the kind have to check it separately.
TEST(DateTimeTest, ComparisonsIgnoreTheKind) {
  const DateTime utc(kSample, DateTimeKind::Utc);
  const DateTime plain(kSample);
  EXPECT_EQ(utc, plain);
  EXPECT_LT(plain, utc.AddTicks(1));
  EXPECT_EQ(utc.CompareTo(plain.AddTicks(-1)), 1);
}

TEST(DateTimeTest, ClockGivesNowAndLocalConversions) {
  auto clock = std::make_shared<engine::FakeClock>(kSample);
  // Local time runs two hours ahead, so 04:31 UTC reads as 06:31 on the same date.
  clock->SetLocalOffsetTicks(2 * TimeSpan::TicksPerHour);
  engine::Clock::Set(clock);
  const DateTime now = DateTime::UtcNow();
  const DateTime local = DateTime::Now();
  const DateTime today = DateTime::Today();
  const DateTime back = local.ToUniversalTime();
  const DateTime there = now.ToLocalTime();
  // Formatted while the fake clock is still installed, since the text contains the local offset.
  // The conversions above are stored for the same reason.
  const std::string withOffset = local.ToString("o");
  // The clock is shared by the whole process. Removing the fake before the checks keeps it from
  // reaching later tests.
  engine::Clock::Set(nullptr);

  EXPECT_EQ(now.Ticks(), kSample);
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.Hour(), 6);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(today, DateTime(2022, 4, 3));
  EXPECT_EQ(back, now);
  EXPECT_EQ(there, local);
  EXPECT_EQ(withOffset, "2022-04-03T06:31:44.5000000+02:00");
}

TEST(DateTimeTest, BinaryFormCarriesTheKind) {
  const DateTime utc(kSample, DateTimeKind::Utc);
  // The kind sits in the bits above the ticks: UTC adds 0x4000000000000000, while an unspecified
  // value is just its tick count.
  EXPECT_EQ(utc.ToBinary(), kSample + 0x4000000000000000LL);
  const DateTime back = DateTime::FromBinary(utc.ToBinary());
  EXPECT_EQ(back.Ticks(), kSample);
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromBinary(kSample).Kind(), DateTimeKind::Unspecified);
  // No kind bits are set here, but the remaining number is larger than the ticks of the year 9999
  // allow.
  EXPECT_THROW(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL), ArgumentOutOfRangeException);
}

TEST(DateTimeTest, Formats) {
  const DateTime utc(kSample, DateTimeKind::Utc);
  const DateTime plain(kSample);
  // Single-digit month-independent parts such as 5 and 7, an hour past noon and no fraction show
  // padding, the 12-hour clock and zero fraction digits.
  const DateTime evening(2009, 6, 15, 13, 5, 7);
  struct Case {
    std::string actual;
    const char* expected;
  };
  // Capital F drops trailing zeros, and the decimal point too when nothing follows it, whereas
  // lowercase f keeps them: a zero fraction prints as "00" for "ff" but vanishes for ".FFF". A
  // lone letter is a standard format, so "%d" is the way to ask for just the day number.
  const Case cases[] = {
      {utc.ToString("o"), "2022-04-03T04:31:44.5000000Z"},
      {plain.ToString("O"), "2022-04-03T04:31:44.5000000"},
      {utc.ToString("yyyy-MMM-dd H:mm:ss"), "2022-Apr-03 4:31:44"},
      {utc.ToString("yyyy-MM-dd HH:mm:ss"), "2022-04-03 04:31:44"},
      {utc.ToString(), "04/03/2022 04:31:44"},
      {utc.ToString("s"), "2022-04-03T04:31:44"},
      {utc.ToString("u"), "2022-04-03 04:31:44Z"},
      {utc.ToString("R"), "Sun, 03 Apr 2022 04:31:44 GMT"},
      {utc.ToString("D"), "Sunday, 03 April 2022"},
      {utc.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK"), "2022-04-03T04:31:44.5Z"},
      {DateTime(2022, 4, 3).ToString("HH:mm:ss.FFF"), "00:00:00"},
      {evening.ToString("h:mm tt, d/M/yy"), "1:05 PM, 15/6/09"},
      {evening.ToString("dddd MMMM"), "Monday June"},
      {evening.ToString("%d"), "15"},
      {evening.ToString("'Day' d \\o\\f MMM"), "Day 15 of Jun"},
      {evening.ToString("ff"), "00"},
      {Format("{0:yyyy}", evening), "2009"},
      {Format("at {0}", evening), "at 06/15/2009 13:05:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  // The three failures are an unknown standard letter, eight fraction digits where seven is the
  // most a tick can fill, and a quote that is never closed.
  EXPECT_THROW(utc.ToString("Q"), FormatException);
  EXPECT_THROW(utc.ToString("ffffffff"), FormatException);
  EXPECT_THROW(utc.ToString("'open"), FormatException);
}

// Text with an offset is converted to UTC: 06:31 at +02:00 and 01:01 at -03:30 both mean 04:31.
// Text without Z or an offset keeps its clock time and has an unspecified kind.
TEST(DateTimeTest, ParsesIso8601) {
  struct Case {
    const char* text;
    std::int64_t ticks;
    DateTimeKind kind;
  };
  // The expected ticks are worked out from the sample's half second: a fraction of .0000001 is one
  // tick, hence 5,000,000 - 1 = 4,999,999 below it. Leaving out the seconds removes 44.5 of them,
  // or 445,000,000 ticks.
  const Case cases[] = {
      {"2022-04-03T04:31:44.5000000Z", kSample, DateTimeKind::Utc},
      {"2022-04-03T04:31:44.5Z", kSample, DateTimeKind::Utc},
      {"2022-04-03T04:31:44.5", kSample, DateTimeKind::Unspecified},
      {"2022-04-03T04:31:44.0000001Z", kSample - 4999999, DateTimeKind::Utc},
      {"2022-04-03T04:31:44Z", kSample - 5000000, DateTimeKind::Utc},
      {"2022-04-03T06:31:44.5+02:00", kSample, DateTimeKind::Utc},
      {"2022-04-03T01:01:44.5-0330", kSample, DateTimeKind::Utc},
      {"2022-04-03 04:31", kSample - 445000000, DateTimeKind::Unspecified},
      {"2022-04-03", kSample - (4 * 3600 + 31 * 60 + 44) * 10000000LL - 5000000, DateTimeKind::Unspecified},
      {"  1970-01-01T00:00:00Z ", 621355968000000000, DateTimeKind::Utc},
  };
  for (const auto& c : cases) {
    const DateTime t = DateTime::Parse(c.text);
    EXPECT_EQ(t.Ticks(), c.ticks) << c.text;
    EXPECT_EQ(t.Kind(), c.kind) << c.text;
  }
  const DateTime utc(kSample, DateTimeKind::Utc);
  // The "o" format writes all seven fraction digits, so no tick is lost on the way through text.
  EXPECT_EQ(DateTime::Parse(utc.ToString("o")).Ticks(), kSample);
}

TEST(DateTimeTest, RejectsMalformedIso8601) {
  // Besides bad syntax, the list has dates that do not exist, an offset beyond the accepted range,
  // and a time in year 1 whose conversion to UTC would fall before the earliest value.
  for (const char* bad : {"", "2022-4-03", "2022-02-30", "2022-13-01", "2022-04-03T", "2022-04-03T24:00:00",
                          "2022-04-03T04:31:44.12345678Z", "2022-04-03T04:31:44.Z", "2022-04-03T04:31:44Zjunk",
                          "2022-04-03T04:31:44+15:00", "0000-01-01", "0001-01-01T00:00:00+01:00", "yesterday"}) {
    // The 5 is a marker: a failed TryParse must leave the output untouched, while Parse reports
    // the same text by throwing.
    DateTime out(5);
    EXPECT_FALSE(DateTime::TryParse(bad, out)) << bad;
    EXPECT_EQ(out.Ticks(), 5) << bad;
    EXPECT_THROW(DateTime::Parse(bad), FormatException) << bad;
  }
}

}  // namespace
}  // namespace Quorbit
