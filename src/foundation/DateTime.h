#pragma once
// A date and time of day in 100 ns ticks from 0001-01-01T00:00:00 up to the end of year
// 9999, with a kind: UTC, local (the device clock's offset) or unspecified. Comparisons look
// at the ticks only. Results outside the range throw ArgumentOutOfRangeException.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/foundation/TimeSpan.h"

namespace Quorbit {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  static const DateTime MinValue;
  static const DateTime MaxValue;
  // 1970-01-01T00:00:00Z
  static const DateTime UnixEpoch;

  constexpr DateTime() = default;
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // The device clock (engine::Clock): UTC now, local now, local midnight.
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  Quorbit::DayOfWeek DayOfWeek() const {
    return static_cast<Quorbit::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
  }
  int DayOfYear() const;
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
  DateTime AddTicks(std::int64_t value) const;
  // Fractions are kept to the tick (truncated toward zero).
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // The day is clamped to the length of the resulting month (Jan 31 + 1 month = Feb 28/29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int value) const;

  TimeSpan Subtract(DateTime value) const { return TimeSpan(ticks_ - value.ticks_); }
  DateTime Subtract(TimeSpan value) const;

  DateTime operator+(TimeSpan t) const { return Add(t); }
  DateTime operator-(TimeSpan t) const { return Subtract(t); }
  TimeSpan operator-(DateTime other) const { return Subtract(other); }
  DateTime& operator+=(TimeSpan t) { return *this = Add(t); }
  DateTime& operator-=(TimeSpan t) { return *this = Subtract(t); }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
  int CompareTo(DateTime other) const { return ticks_ < other.ticks_ ? -1 : (ticks_ > other.ticks_ ? 1 : 0); }

  // Unspecified counts as local, as the device would read it.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // The 64-bit binary form: the ticks with the kind in the top two bits.
  std::int64_t ToBinary() const;
  static DateTime FromBinary(std::int64_t data);

  // The general form of the invariant culture, "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // A standard format (one letter: d D f F g G m o r s t T u U y; "o" is the round trip
  // "2022-04-03T04:31:44.5000000Z") or a custom pattern of y, M, d, h, H, m, s, f, F, t, K,
  // z, ':', '/', quoted text and '\' escapes; months and days are named in English.
  // FormatException for an unknown standard letter or a bad pattern.
  std::string ToString(std::string_view format) const;

  // ISO 8601: "yyyy-MM-dd", optionally followed by "T" (or a space), "HH:mm", ":ss", a
  // fraction of up to seven digits, and "Z" or an offset "+hh:mm". With "Z" the result is
  // UTC, with an offset it is converted to UTC, without either it is unspecified.
  // FormatException for anything else.
  static DateTime Parse(std::string_view text);
  static bool TryParse(std::string_view text, DateTime& result);

 private:
  struct Unchecked {};
  constexpr DateTime(Unchecked, std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  static std::int64_t DateToTicks(int year, int month, int day);
  static std::int64_t TimeToTicks(int hour, int minute, int second);
  void GetDate(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{Unchecked{}, DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{Unchecked{}, 621'355'968'000'000'000, DateTimeKind::Utc};

}  // namespace Quorbit
