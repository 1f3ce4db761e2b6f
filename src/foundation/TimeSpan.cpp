/*
 * Builds, combines, prints and reads durations held as one signed 64-bit tick count. Whole-number
 * parts are summed to milliseconds and floating-point amounts are scaled straight to ticks, and
 * both routes check the range before the final conversion. Printing splits the unsigned magnitude
 * into fields and puts the sign in front, while parsing collects unsigned fields and applies the
 * sign last, so the smallest tick count survives both directions. Nothing here keeps state between
 * calls.
 */
#include "src/foundation/TimeSpan.h"

#include <cmath>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace {

constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

TimeSpan MillisecondsToSpan(std::int64_t totalMs) {
  // The limit is checked before multiplying, since signed overflow would be undefined. It comes to
  // 922337203685477 ms, the last whole millisecond that fits on either side of zero.
  constexpr std::int64_t kMaxMs = INT64_MAX / TimeSpan::TicksPerMillisecond;
  if (totalMs > kMaxMs || totalMs < -kMaxMs) throw ArgumentOutOfRangeException("", kOverflow);
  return TimeSpan(totalMs * TimeSpan::TicksPerMillisecond);
}

TimeSpan Interval(double value, double ticksPerUnit) {
  // NaN must go first: it compares false with every bound below and would reach the integer cast,
  // which is undefined for it. Infinities are caught by the range test.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  const double ticks = value * ticksPerUnit;
  // 2^63 is the double nearest the largest tick count, so it stands for it.
  if (ticks == 9223372036854775808.0) return TimeSpan::MaxValue;
  // Exactly -2^63 passes, because it is a valid tick count; the cast then drops any fraction of a
  // tick.
  if (ticks > 9223372036854775808.0 || ticks < -9223372036854775808.0) throw OverflowException(kOverflow);
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Negating in unsigned arithmetic gives 2^63 for INT64_MIN, where a signed negation would
// overflow.
std::uint64_t Magnitude(std::int64_t v) { return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); }

std::string Pad(std::uint64_t v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

TimeSpan::TimeSpan(std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
    : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
    : TimeSpan(days, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                   std::int32_t milliseconds) {
  // Widening each part first keeps the sum exact: even extreme int days give about 1.9e14 seconds,
  // which still fits after the multiplication by 1000. Parts may exceed their usual range or be
  // negative, so 1 hour and -30 minutes make 30 minutes.
  const std::int64_t totalSeconds = static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
                                    static_cast<std::int64_t>(minutes) * 60 + seconds;
  ticks_ = MillisecondsToSpan(totalSeconds * 1000 + milliseconds).Ticks();
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, static_cast<double>(TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, static_cast<double>(TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, static_cast<double>(TicksPerMillisecond)); }

TimeSpan TimeSpan::Add(TimeSpan other) const {
  std::int64_t r = 0;
  if (__builtin_add_overflow(ticks_, other.ticks_, &r)) throw OverflowException(kOverflow);
  return TimeSpan(r);
}

// Subtracts directly instead of adding the negation, because MinValue cannot be negated although
// -1 tick minus MinValue is a valid result (MaxValue).
TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) throw OverflowException(kOverflow);
  return TimeSpan(r);
}

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a TimeSpan is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
  if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue.");
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
  // All fields come from the magnitude, so the minus sign appears once in front and not on each
  // part. For example, -90.5 seconds prints as -00:01:30.5000000 in "c" and -0:01:30.5 in "g".
  const std::uint64_t mag = Magnitude(ticks_);
  const std::uint64_t days = mag / TicksPerDay;
  const std::uint64_t rest = mag % TicksPerDay;
  const std::uint64_t hours = rest / TicksPerHour;
  const std::uint64_t minutes = rest / TicksPerMinute % 60;
  const std::uint64_t seconds = rest / TicksPerSecond % 60;
  const std::uint64_t fraction = rest % TicksPerSecond;
  std::string s = ticks_ < 0 ? "-" : "";
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (days > 0) s += std::to_string(days) + ".";
    s += Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
    if (fraction > 0) s += "." + Pad(fraction, 7);
    return s;
  }
  if (format == "g") {
    if (days > 0) s += std::to_string(days) + ":";
    s += std::to_string(hours) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
    if (fraction > 0) {
      // Padding comes before trimming so that leading zeros keep their place: 500000 ticks become
      // 0500000, then 05. The fraction is nonzero here, so the trimming loop stops at a digit.
      std::string f = Pad(fraction, 7);
      while (f.back() == '0') f.pop_back();
      s += "." + f;
    }
    return s;
  }
  if (format == "G") {
    return s + std::to_string(days) + ":" + Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2) + "." +
           Pad(fraction, 7);
  }
  throw FormatException("Input string was not in a correct format: unknown time span format \"" +
                        std::string(format) + "\".");
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
  try {
    // The assignment happens only after Parse returns, so a failed parse leaves result as it was.
    result = Parse(text);
    return true;
  } catch (const FormatException&) {
  } catch (const OverflowException&) {
  }
  return false;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  // Copied before trimming, so the error message quotes the input with its white space and sign.
  const std::string original(text);
  auto fail = [&]() -> TimeSpan {
    throw FormatException("String '" + original + "' was not recognized as a valid TimeSpan.");
  };
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  std::size_t pos = 0;
  // Reads 1 to maxDigits digits; false when there are none or too many.
  auto number = [&](std::uint64_t& v, std::size_t maxDigits, std::size_t* count = nullptr) {
    const std::size_t start = pos;
    v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // The digit cap also keeps v far from overflowing; a ninth digit in the first number is a
      // format error, not a range error.
      if (pos - start >= maxDigits) return false;
      v = v * 10 + static_cast<std::uint64_t>(text[pos++] - '0');
    }
    if (count != nullptr) *count = pos - start;
    return pos > start;
  };
  std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  std::uint64_t first = 0;
  // The first number is days or hours depending on what follows: "5" is 5 days, "5:30" is 5 hours
  // 30 minutes, and "5.06:30" is 5 days 6 hours 30 minutes.
  if (!number(first, 8)) return fail();
  if (pos == text.size()) {
    days = first;
  } else {
    if (text[pos] == '.') {
      days = first;
      ++pos;
      if (!number(hours, 2)) return fail();
    } else {
      hours = first;
    }
    if (pos >= text.size() || text[pos] != ':') return fail();
    ++pos;
    if (!number(minutes, 2)) return fail();
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!number(seconds, 2)) return fail();
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        if (!number(fraction, 7, &digits)) return fail();
        // Scales the fraction to ticks by its digit count: ".5" reads 5 with one digit and becomes
        // 5000000, while ".05" becomes 500000.
        for (std::size_t k = digits; k < 7; ++k) fraction *= 10;
      }
    }
    // Rejects trailing text and out-of-range fields, so "24:00" fails and a full day has to be
    // written "1" or "1.00:00".
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return fail();
  }
  // Bounding days first keeps the unsigned sum below from wrapping; eight digits of days could
  // exceed even 64 unsigned bits.
  if (days > 10675199) throw OverflowException(kOverflow);
  const std::uint64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                              seconds * TicksPerSecond + fraction;
  // The negative side reaches one tick further, which lets the text of MinValue be read back. Its
  // magnitude 2^63 is unchanged by the unsigned negation and converts to INT64_MIN.
  if (ticks > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1u : 0u)) throw OverflowException(kOverflow);
  return TimeSpan(negative ? static_cast<std::int64_t>(0u - ticks) : static_cast<std::int64_t>(ticks));
}

}  // namespace Quorbit
