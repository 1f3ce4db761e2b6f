/*
 * Answers clock questions by forwarding to TXTimer, and derives remaining times and unix
 * conversions by subtracting from or adding to its values.
 */
#include "src/foundation/TimeUtil.h"

#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtils.h"

namespace Quorbit {

DateTime TimeUtil::OnlineTime() { return TXTimer::EstimatedServerUTC(); }
DateTime TimeUtil::OfflineTime() { return TXTimer::EstimatedLocalUTC(); }
bool TimeUtil::IsUsingServerTime() { return TXTimer::IsUsingServerTime(); }

TimeSpan TimeUtil::TimeRemainingOnline(DateTime endTime) { return endTime - OnlineTime(); }
TimeSpan TimeUtil::TimeRemainingOffline(DateTime endTime) { return endTime - OfflineTime(); }

TimeSpan TimeUtil::ToUnixTimespan(DateTime time) { return time - TXTimer::UnixEpoch; }

// Rounding happens before the epoch is added, so 1.0006 seconds lands 1001 ms after it.
DateTime TimeUtil::ConvertFromUnixTimestamp(double timestamp) {
  return TXTimer::UnixEpoch + TimeUtils::RoundToMilliseconds(timestamp);
}

}  // namespace Quorbit
