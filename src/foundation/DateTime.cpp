/*
 * Converts between calendar fields and a single count of ticks, and does the date arithmetic on
 * that count. The constructors build ticks through DateToTicks and TimeToTicks, and GetDate
 * reverses the date part for Year, Month, Day and AddMonths. The fractional Add methods turn their
 * unit into whole ticks and meet in AddTicks, which guards the range. Results already known to lie
 * in range use the Unchecked constructor, while ticks from a caller, the clock or the binary form
 * go through the checking one.
 */
#include "src/foundation/DateTime.h"

#include <cmath>

#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

// Entry m is the number of days up to the end of month m, so entry m - 1 is the days before it.
// March in a common year: 90 - 59 = 31 days.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kUnrepresentable = "The added or subtracted value results in an un-representable DateTime.";

// Days before January 1 of the year: 365 for each earlier year plus its leap days. Year 1 gives 0
// and 1970 gives 719162.
std::int64_t DaysToYear(int year) {
  const std::int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// Adds a number of units with a fraction, the fraction kept to the tick.
std::int64_t UnitsToTicks(double value, double maxUnits, std::int64_t ticksPerUnit) {
  // NaN needs its own test because it compares false with any limit. The limit also keeps the
  // multiplication below within 64 bits.
  if (std::isnan(value) || std::fabs(value) > maxUnits) {
    throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
  }
  // The whole units are multiplied as integers, so only the fraction goes through floating point:
  // 1.5 seconds is 10,000,000 + 5,000,000 ticks.
  const double whole = std::trunc(value);
  const double fraction = value - whole;
  return static_cast<std::int64_t>(whole) * ticksPerUnit +
         static_cast<std::int64_t>(fraction * static_cast<double>(ticksPerUnit));
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < MinTicks || ticks > MaxTicks) {
    throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and "
                                               "DateTime.MaxValue.Ticks.");
  }
}

DateTime::DateTime(int year, int month, int day) : ticks_(DateToTicks(year, month, day)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), kind_(kind) {
  if (millisecond < 0 || millisecond > 999) {
    throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
  }
  // Needs no new range check: the time so far ends on a whole second, so at most 999 ms stays
  // within that second.
  ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

std::int64_t DateTime::DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) {
    throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  // The year has been checked by now, so IsLeapYear cannot throw its own, different message.
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1]) {
    throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  return (DaysToYear(year) + days[month - 1] + day - 1) * TimeSpan::TicksPerDay;
}

std::int64_t DateTime::TimeToTicks(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw ArgumentOutOfRangeException("", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  }
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::UtcNow() { return DateTime(engine::Clock::UtcNowTicks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return DateTime(engine::Clock::LocalNowTicks(), DateTimeKind::Local); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

// Peels off cycles of 400, 100, 4 and 1 years from the day number, then finds the month in the
// table. The counts y400 to y1 are completed cycles, hence the + 1 in the year.
void DateTime::GetDate(int& year, int& month, int& day) const {
  std::int64_t n = ticks_ / TimeSpan::TicksPerDay;
  const std::int64_t y400 = n / 146097;
  n -= y400 * 146097;
  std::int64_t y100 = n / 36524;
  // The last day of a 400-year cycle divides to 4 because the fourth century is one day longer.
  // For 2000-12-31 n is 146096, and 146096 / 36524 = 4; without the clamp the year would come out
  // wrong.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  const std::int64_t y4 = n / 1461;
  n -= y4 * 1461;
  std::int64_t y1 = n / 365;
  // The same holds for December 31 of a leap year: day 1460 of the four-year block divides to 4.
  if (y1 == 4) y1 = 3;
  year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  // The fourth year of a block is leap, except in a century's last block (y4 is 24), where that
  // holds only for the fourth century: 2000 but not 1900.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  int m = 1;
  while (n >= days[m]) ++m;
  month = m;
  day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
  int y, m, d;
  GetDate(y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  GetDate(y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  GetDate(y, m, d);
  return d;
}

int DateTime::DayOfYear() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysToYear(Year())) + 1;
}

DateTime DateTime::AddTicks(std::int64_t value) const {
  // Compares with the room left instead of adding first, since the sum of two large values could
  // overflow.
  if (value > MaxTicks - ticks_ || value < MinTicks - ticks_) throw ArgumentOutOfRangeException("value", kUnrepresentable);
  return DateTime(Unchecked{}, ticks_ + value, kind_);
}

DateTime DateTime::Subtract(TimeSpan value) const {
  const std::int64_t v = value.Ticks();
  // Tests the value itself and does not negate it, as the smallest 64-bit number has no positive
  // counterpart.
  if (v < ticks_ - MaxTicks || v > ticks_ - MinTicks) throw ArgumentOutOfRangeException("value", kUnrepresentable);
  return DateTime(Unchecked{}, ticks_ - v, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(UnitsToTicks(value, 315537897600000.0, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(UnitsToTicks(value, 315537897600.0, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(UnitsToTicks(value, 5258964960.0, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(UnitsToTicks(value, 87649416.0, TimeSpan::TicksPerHour));
}
// The limit is the number of days in the whole range. A shift of exactly that size passes
// UnitsToTicks but is rejected by AddTicks, being one tick too long from either end.
DateTime DateTime::AddDays(double value) const {
  return AddTicks(UnitsToTicks(value, 3652059.0, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000) {
    throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
  }
  int y, m, d;
  GetDate(y, m, d);
  // Month index counted from January of the current year; negative means an earlier year.
  const int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // Division truncates toward zero, so negative indexes need shifted formulas. January minus one
    // month has i = -1, giving month 12 and year -12 / 12 = -1.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  // Must come before DaysInMonth, which would throw for the year under another parameter name.
  if (y < 1 || y > 9999) throw ArgumentOutOfRangeException("months", kUnrepresentable);
  const int days = DaysInMonth(y, m);
  if (d > days) d = days;
  return DateTime(Unchecked{}, DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int value) const {
  if (value < -10000 || value > 10000) {
    throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
  }
  // The limit of 10000 years matches the 120000 months AddMonths accepts. February 29 lands on
  // February 28 when the target year is not leap.
  return AddMonths(value * 12);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  const std::int64_t t = ticks_ - engine::Clock::LocalOffsetTicks();
  // Near the ends of the range the conversion saturates, as the device clock would show.
  return DateTime(Unchecked{}, t < MinTicks ? MinTicks : (t > MaxTicks ? MaxTicks : t), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // An unspecified time gets the offset added just as a UTC one does; only a local time returns
  // unchanged.
  const std::int64_t t = ticks_ + engine::Clock::LocalOffsetTicks();
  return DateTime(Unchecked{}, t < MinTicks ? MinTicks : (t > MaxTicks ? MaxTicks : t), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
  // MaxTicks is below 2^62, so the kind bits never overlap the ticks. A local time sets the sign
  // bit and gives a negative number.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) |
                                   (static_cast<std::uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(std::int64_t data) {
  const auto raw = static_cast<std::uint64_t>(data);
  const std::int64_t ticks = static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFULL);
  const auto kindBits = static_cast<int>(raw >> 62);
  // Both remaining bit patterns, 2 and 3, are read as local.
  const DateTimeKind kind = kindBits == 1 ? DateTimeKind::Utc : (kindBits == 0 ? DateTimeKind::Unspecified : DateTimeKind::Local);
  return DateTime(ticks, kind);  // throws for ticks beyond the range
}

}  // namespace Quorbit
