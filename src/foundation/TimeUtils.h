#pragma once
// Tick conversion factors (100 ns ticks) and the countdown text of timers.
#include <cstdint>
#include <string>

#include "src/foundation/TimeSpan.h"

namespace Quorbit {

class TimeUtils {
 public:
  static constexpr std::int64_t SecondsToTicks = 10000000;
  static constexpr std::int64_t MillisecondsToTicks = 10000;
  static constexpr std::int64_t MinutesToTicks = 600000000;
  static constexpr std::int64_t HoursToTicks = 36000000000;
  static constexpr std::int64_t DaysToTicks = 864000000000;

  // Single-precision factors, computed in float arithmetic: 1 divided by the tick count
  // converted to float (for hours that is one unit in the last place above the exact reciprocal).
  static constexpr float TicksToSeconds = 1e-7f;
  static constexpr float TicksToMilliseconds = 1e-4f;
  static constexpr float TicksToMinutes = 1.0f / static_cast<float>(MinutesToTicks);
  static constexpr float TicksToHours = 1.0f / static_cast<float>(HoursToTicks);
  static constexpr float TicksToDays = 1.0f / static_cast<float>(DaysToTicks);

  // "hh:mm:ss" of a tick count; zero and negative counts read 00:00:00; hours are not capped
  // (100 hours read 100:00:00) and days are not shown.
  static std::string TicksToDisplayTime(std::int64_t ticks);

  // A span of whole milliseconds: seconds * 1000 rounded half away from zero (1/60 s gives
  // 17 ms). ArgumentException for NaN, OverflowException beyond the span's range.
  static TimeSpan RoundToMilliseconds(double seconds);

  // The decimal text of n (a minus sign included) with "0" put in front until it is at least
  // `width` characters long: Pad(7, 2) is "07", Pad(-5, 3) is "0-5".
  static std::string Pad(int n, int width);
};

}  // namespace Quorbit
