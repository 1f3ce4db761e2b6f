/*
 * Turns tick counts into countdown text and seconds into millisecond-exact spans, using integer
 * ticks for the results.
 */
#include "src/foundation/TimeUtils.h"

#include <cmath>
#include <cstdint>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

std::string TimeUtils::TicksToDisplayTime(std::int64_t ticks) {
  if (ticks < 0) ticks = 0;
  // Each unit is taken from what the larger one left: 37250000000 ticks give 1 hour, 2 minutes and
  // 5 seconds, "01:02:05". A partial second is dropped.
  const std::int64_t hours = ticks / HoursToTicks;
  std::int64_t rest = ticks - hours * HoursToTicks;
  const std::int64_t minutes = rest / MinutesToTicks;
  rest -= minutes * MinutesToTicks;
  const std::int64_t seconds = rest / SecondsToTicks;
  // The largest tick count is about 256 million hours, well inside an int.
  return Pad(static_cast<int>(hours), 2) + ":" + Pad(static_cast<int>(minutes), 2) + ":" +
         Pad(static_cast<int>(seconds), 2);
}

TimeSpan TimeUtils::RoundToMilliseconds(double seconds) {
  if (std::isnan(seconds)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  const double scaled = seconds * 1000.0;
  // The cast below truncates toward zero, so shifting by half away from zero first makes it round:
  // 16.67 becomes 17.17, then 17.
  const double millis = scaled + (seconds >= 0 ? 0.5 : -0.5);
  constexpr double kMax = static_cast<double>(INT64_MAX / MillisecondsToTicks);
  constexpr double kMin = static_cast<double>(INT64_MIN / MillisecondsToTicks);
  if (!(millis < kMax && millis > kMin)) throw OverflowException("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<std::int64_t>(millis) * MillisecondsToTicks);
}

std::string TimeUtils::Pad(int n, int width) {
  std::string text = std::to_string(n);
  // A negative width must be ruled out before the cast, which would turn it into a huge length.
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

}  // namespace Quorbit
