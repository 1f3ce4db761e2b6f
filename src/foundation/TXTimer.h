#pragma once
// The server-corrected clock. It keeps two estimates, the server's UTC time (online) and the
// device's UTC time (offline), both resting on bases kept in the stored preferences and moved on
// only by the frame durations the game runs, so changing the device clock gains nothing. A
// successful time query resets both to the server's time; a failure falls back to the stored
// bases (the offline base never going back behind them).
//
// The first use of any operation initialises the clock from the preferences (as a failure at
// the device's time). Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/async/Task.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Quorbit {

class TXTimer {
 public:
  // 1970-01-01T00:00:00Z; the backend's server-time task adds its milliseconds to it.
  static constexpr DateTime UnixEpoch = DateTime::UnixEpoch;

  // The persisted bases of both estimates. Values are decimal tick counts in text form.
  class SavedTimes {
   public:
    static constexpr std::string_view ONLINE_TIME = "TXTimer.online_time";
    static constexpr std::string_view OFFLINE_TIME = "TXTimer.offline_time";
    static constexpr std::string_view DELTA_TIME = "TXTimer.dt";

    // An unreadable stored value reads as MinValue (UTC); HasSaveData reports it as missing.
    static DateTime OnlineTime();
    static void SetOnlineTime(DateTime value);
    static DateTime OfflineTime();
    static void SetOfflineTime(DateTime value);
    // The game time run since the bases were set: read from the store once (zero when
    // unreadable), then kept in memory; setting it stores nothing.
    static TimeSpan DeltaTime();
    static void SetDeltaTime(TimeSpan value);
    static void StoreDeltaTime();
    // True when all three keys exist and hold usable values: decimal tick counts, dates in
    // range, a span that is not negative and keeps both dates in range when added. Anything
    // else counts as missing, so the clock starts over from the device time rather than fail.
    static bool HasSaveData();

    // Drops the in-memory span (tests).
    static void ResetForTests() { _deltaTime.reset(); }

   private:
    static inline std::optional<TimeSpan> _deltaTime;
  };

  // The device's current UTC time (engine::Clock).
  static DateTime LocalUtcNow();
  static DateTime EstimatedServerUTC();
  static DateTime EstimatedLocalUTC();
  static bool IsUsingServerTime();
  static void SetIsUsingServerTime(bool value);

  // False while using server time; otherwise whether the game time since the last sync is
  // longer than timeLimit.
  static bool InternetConnectionRequired(TimeSpan timeLimit);

  // Resyncs from serverTimeTask, or from an SNTP query of the configured server when it is
  // null, and completes with EstimatedServerUTC. A faulted or canceled source ends in
  // ServerTimeFailure(LocalUtcNow()); only an error of that fallback faults the returned task.
  static engine::Task<DateTime> RefreshServerDateTime(engine::Task<DateTime> serverTimeTask = {});

  static void InvalidateServerTime();
  // Advances both estimates by one frame: deltaSeconds as whole milliseconds, rounded half away
  // from zero. Stores the game time and saves the preferences every 60 s of game time. A
  // frame that is not a finite number, or would leave the date range, is ignored.
  static void Tick(float deltaSeconds);
  static void OnTimeUpdated() {}
  static void ServerTimeSuccess(DateTime remoteUtcNow);
  static void ServerTimeFailure(DateTime localUtcNow);

  // Seconds until the next periodic save (read for tests and diagnostics).
  static float SaveTicker();

  // Forgets all state; the next use initialises again from the preferences (tests).
  static void ResetForTests();

 private:
  static void EnsureInitialised();

  static inline bool initialised_ = false;
  static inline DateTime m_OnlineTimestamp;
  static inline DateTime m_OfflineTimestamp;
  static constexpr TimeSpan kZeroTimespan = TimeSpan::Zero;
  static inline bool isUsingServerTime_ = false;
  static inline float saveTicker = 60.0f;
};

}  // namespace Quorbit
