#pragma once
// A signed duration in 100 ns ticks. Arithmetic that leaves the 64-bit tick range throws
// OverflowException rather than wrapping.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorbit {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 600'000'000;
  static constexpr std::int64_t TicksPerHour = 36'000'000'000;
  static constexpr std::int64_t TicksPerDay = 864'000'000'000;

  static const TimeSpan Zero;
  static const TimeSpan MaxValue;
  static const TimeSpan MinValue;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  // ArgumentOutOfRangeException when the total does not fit.
  TimeSpan(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
  TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
  TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
           std::int32_t milliseconds);

  // Full tick precision, truncated toward zero. ArgumentException for NaN, OverflowException
  // beyond the range.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(std::int64_t value) { return TimeSpan(value); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  // Components carry the sign of the span.
  std::int32_t Days() const { return static_cast<std::int32_t>(ticks_ / TicksPerDay); }
  std::int32_t Hours() const { return static_cast<std::int32_t>((ticks_ / TicksPerHour) % 24); }
  std::int32_t Minutes() const { return static_cast<std::int32_t>((ticks_ / TicksPerMinute) % 60); }
  std::int32_t Seconds() const { return static_cast<std::int32_t>((ticks_ / TicksPerSecond) % 60); }
  std::int32_t Milliseconds() const { return static_cast<std::int32_t>((ticks_ / TicksPerMillisecond) % 1000); }

  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  TimeSpan Add(TimeSpan other) const;
  TimeSpan Subtract(TimeSpan other) const;
  // OverflowException for MinValue, which has no positive counterpart.
  TimeSpan Negate() const;
  TimeSpan Duration() const;

  TimeSpan operator+(TimeSpan other) const { return Add(other); }
  TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
  TimeSpan operator-() const { return Negate(); }
  TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
  TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
  constexpr auto operator<=>(const TimeSpan&) const = default;
  int CompareTo(TimeSpan other) const { return ticks_ < other.ticks_ ? -1 : (ticks_ > other.ticks_ ? 1 : 0); }

  // "[-][d.]hh:mm:ss[.fffffff]"
  std::string ToString() const;
  // "c" (also "t", "T") as above; "g": "[-][d:]h:mm:ss[.FFFFFFF]"; "G":
  // "[-]d:hh:mm:ss.fffffff". Anything else throws FormatException.
  std::string ToString(std::string_view format) const;

  // Reads the "c" form: "[-]d", "[-][d.]hh:mm[:ss[.f...]]" with up to seven fraction digits,
  // surrounding white space allowed. FormatException for another form, OverflowException
  // beyond the range.
  static TimeSpan Parse(std::string_view text);
  static bool TryParse(std::string_view text, TimeSpan& result);

 private:
  std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace Quorbit
