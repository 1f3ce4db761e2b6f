#pragma once
// The clock the rest of the game reads: the server-corrected estimates of TXTimer, and
// conversions to and from unix time.
#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Quorbit {

class TimeUtil {
 public:
  static DateTime OnlineTime();
  static DateTime OfflineTime();
  static bool IsUsingServerTime();

  // endTime minus the estimate; negative once the end is past.
  static TimeSpan TimeRemainingOnline(DateTime endTime);
  static TimeSpan TimeRemainingOffline(DateTime endTime);

  // time minus 1970-01-01T00:00:00Z.
  static TimeSpan ToUnixTimespan(DateTime time);
  // 1970-01-01T00:00:00Z plus `timestamp` seconds as whole milliseconds (rounded half away from
  // zero), UTC. ArgumentException for NaN, OverflowException or ArgumentOutOfRangeException
  // beyond the date range.
  static DateTime ConvertFromUnixTimestamp(double timestamp);
};

}  // namespace Quorbit
