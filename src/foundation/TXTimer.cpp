/*
 * Keeps two clock estimates, each the sum of a stored base date and a shared span of game time.
 * Every public operation that uses the clock state first runs EnsureInitialised, which loads it by
 * way of ServerTimeFailure. From then on Tick moves both estimates and the span by the same amount
 * and writes the span out at intervals. A sync through RefreshServerDateTime ends in
 * ServerTimeSuccess, which replaces bases and span together, or in ServerTimeFailure, which keeps
 * usable stored data. The state is static and has no locking.
 */
#include "src/foundation/TXTimer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "src/foundation/FoundationSettings.h"
#include "src/foundation/NTP.h"
#include "src/foundation/TimeUtils.h"

namespace Quorbit {

namespace {

constexpr float kSaveInterval = 60.0f;

// A decimal tick count as the clock writes it: an optional minus sign and digits, nothing else.
std::optional<std::int64_t> ReadTicks(std::string_view key) {
  // The string is held in a local because the pointers given to from_chars refer to it.
  const std::string text = engine::PlayerPrefs::GetString(key);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requiring ptr to reach the end rejects trailing text such as "12abc", and ec catches numbers
  // beyond 64 bits.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool IsDateTicks(std::int64_t t) { return t >= DateTime::MinTicks && t <= DateTime::MaxTicks; }

DateTime ReadDate(std::string_view key) {
  const auto ticks = ReadTicks(key);
  // An unreadable date and a stored 0 look the same here; HasSaveData is what tells them apart.
  return DateTime(ticks && IsDateTicks(*ticks) ? *ticks : 0, DateTimeKind::Utc);
}

void WriteTicks(std::string_view key, std::int64_t ticks) { engine::PlayerPrefs::SetString(key, std::to_string(ticks)); }

}  // namespace

// --- SavedTimes ---

DateTime TXTimer::SavedTimes::OnlineTime() { return ReadDate(ONLINE_TIME); }
void TXTimer::SavedTimes::SetOnlineTime(DateTime value) { WriteTicks(ONLINE_TIME, value.Ticks()); }
DateTime TXTimer::SavedTimes::OfflineTime() { return ReadDate(OFFLINE_TIME); }
void TXTimer::SavedTimes::SetOfflineTime(DateTime value) { WriteTicks(OFFLINE_TIME, value.Ticks()); }

TimeSpan TXTimer::SavedTimes::DeltaTime() {
  // The span is read on first use and then served from memory, so Tick does not go to the store on
  // each frame. After SetDeltaTime the stored value is no longer consulted until the memory is
  // reset.
  if (!_deltaTime) _deltaTime = TimeSpan(ReadTicks(DELTA_TIME).value_or(0));
  return *_deltaTime;
}

void TXTimer::SavedTimes::SetDeltaTime(TimeSpan value) { _deltaTime = value; }

void TXTimer::SavedTimes::StoreDeltaTime() { WriteTicks(DELTA_TIME, DeltaTime().Ticks()); }

bool TXTimer::SavedTimes::HasSaveData() {
  using engine::PlayerPrefs;
  if (!PlayerPrefs::HasKey(ONLINE_TIME) || !PlayerPrefs::HasKey(OFFLINE_TIME) || !PlayerPrefs::HasKey(DELTA_TIME)) {
    return false;
  }
  const auto online = ReadTicks(ONLINE_TIME);
  const auto offline = ReadTicks(OFFLINE_TIME);
  const auto delta = ReadTicks(DELTA_TIME);
  // This check comes first because the lines below dereference all three values.
  if (!online || !offline || !delta) return false;
  if (!IsDateTicks(*online) || !IsDateTicks(*offline) || *delta < 0) return false;
  // Both estimates are base + span; the span must not push either past the last date.
  return *delta <= DateTime::MaxTicks - std::max(*online, *offline);
}

// --- TXTimer ---

void TXTimer::EnsureInitialised() {
  if (initialised_) return;
  // The flag must be set before the call below, since ServerTimeFailure calls EnsureInitialised
  // again and would otherwise recurse without end.
  initialised_ = true;
  saveTicker = kSaveInterval;
  ServerTimeFailure(LocalUtcNow());
}

DateTime TXTimer::LocalUtcNow() { return DateTime(engine::Clock::UtcNowTicks(), DateTimeKind::Utc); }

DateTime TXTimer::EstimatedServerUTC() {
  EnsureInitialised();
  return m_OnlineTimestamp;
}

DateTime TXTimer::EstimatedLocalUTC() {
  EnsureInitialised();
  return m_OfflineTimestamp;
}

bool TXTimer::IsUsingServerTime() {
  EnsureInitialised();
  return isUsingServerTime_;
}

void TXTimer::SetIsUsingServerTime(bool value) {
  EnsureInitialised();
  // Only the flag changes; the estimates and the stored bases stay as they are.
  isUsingServerTime_ = value;
}

bool TXTimer::InternetConnectionRequired(TimeSpan timeLimit) {
  EnsureInitialised();
  if (isUsingServerTime_) return false;
  return SavedTimes::DeltaTime() > timeLimit;
}

engine::Task<DateTime> TXTimer::RefreshServerDateTime(engine::Task<DateTime> serverTimeTask) {
  EnsureInitialised();
  bool synced = false;
  try {
    // An empty task means the caller brought no time source, so the configured NTP server is
    // asked.
    if (!serverTimeTask) {
      const NetworkSettings& settings = FoundationSettings::Network();
      serverTimeTask = NTP::RefreshNetworkTimeAsync(settings.ntpServerHost, settings.ntpServerPort);
    }
    const DateTime serverTime = co_await serverTimeTask;
    ServerTimeSuccess(serverTime);
    // Set last, so an exception from ServerTimeSuccess also leads to the fallback.
    synced = true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("TXTimer: server time unavailable, using local time (") + e.what() + ")");
  } catch (...) {
    engine::Debug::LogWarning("TXTimer: server time unavailable, using local time");
  }
  // Standing outside the try block, an error in the fallback reaches the returned task instead of
  // being logged as a failed query.
  if (!synced) ServerTimeFailure(LocalUtcNow());
  co_return EstimatedServerUTC();
}

void TXTimer::InvalidateServerTime() {
  EnsureInitialised();
  ServerTimeFailure(LocalUtcNow());
}

void TXTimer::Tick(float deltaSeconds) {
  EnsureInitialised();
  // A NaN would also turn saveTicker into NaN, which is never below zero, and the periodic save
  // would stop.
  if (!std::isfinite(deltaSeconds)) return;
  // Computed first and applied together, so an absurd frame changes nothing rather than half.
  DateTime online, offline;
  TimeSpan delta;
  try {
    const TimeSpan span = TimeUtils::RoundToMilliseconds(deltaSeconds);
    online = m_OnlineTimestamp + span;
    offline = m_OfflineTimestamp + span;
    delta = SavedTimes::DeltaTime() + span;
  } catch (const std::exception&) {
    return;
  }
  m_OnlineTimestamp = online;
  m_OfflineTimestamp = offline;
  SavedTimes::SetDeltaTime(delta);

  // Uses the raw seconds, not the rounded span. The interval restarts at its full length after a
  // save, so any overshoot is dropped.
  saveTicker -= deltaSeconds;
  if (saveTicker < 0.0f) {
    // The span must be written before Save, because Tick otherwise changes it in memory only.
    SavedTimes::StoreDeltaTime();
    engine::PlayerPrefs::Save();
    saveTicker = kSaveInterval;
  }
}

void TXTimer::ServerTimeSuccess(DateTime remoteUtcNow) {
  EnsureInitialised();
  isUsingServerTime_ = true;
  SavedTimes::SetOnlineTime(remoteUtcNow);
  SavedTimes::SetOfflineTime(remoteUtcNow);
  // The new bases already contain the game time run so far, so keeping the old span would count it
  // twice.
  SavedTimes::SetDeltaTime(kZeroTimespan);
  SavedTimes::StoreDeltaTime();
  m_OnlineTimestamp = SavedTimes::OnlineTime() + SavedTimes::DeltaTime();
  m_OfflineTimestamp = SavedTimes::OfflineTime() + SavedTimes::DeltaTime();
  engine::PlayerPrefs::Save();
}

// Called at start-up, after a failed sync and on invalidation. With usable data the online base
// and the span are kept. If both bases are 10:00, the span is 5 minutes and the device says 9:00,
// the offline base stays 10:00 and both estimates are 10:05.
void TXTimer::ServerTimeFailure(DateTime localUtcNow) {
  EnsureInitialised();
  isUsingServerTime_ = false;
  if (SavedTimes::HasSaveData()) {
    // Setting the device clock back never moves the offline base behind what was stored.
    const std::int64_t latest =
        std::max({localUtcNow.Ticks(), SavedTimes::OfflineTime().Ticks(), SavedTimes::OnlineTime().Ticks()});
    SavedTimes::SetOfflineTime(DateTime(latest, DateTimeKind::Utc));
  } else {
    // With nothing usable stored, both estimates start at the given time. All three keys are
    // written, so the next start finds a complete set.
    SavedTimes::SetOnlineTime(localUtcNow);
    SavedTimes::SetOfflineTime(localUtcNow);
    SavedTimes::SetDeltaTime(kZeroTimespan);
    SavedTimes::StoreDeltaTime();
  }
  m_OnlineTimestamp = SavedTimes::OnlineTime() + SavedTimes::DeltaTime();
  m_OfflineTimestamp = SavedTimes::OfflineTime() + SavedTimes::DeltaTime();
  engine::PlayerPrefs::Save();
}

float TXTimer::SaveTicker() {
  EnsureInitialised();
  return saveTicker;
}

// Clears the state in memory and leaves the preferences alone, so the next use starts from what is
// stored there.
void TXTimer::ResetForTests() {
  initialised_ = false;
  m_OnlineTimestamp = DateTime();
  m_OfflineTimestamp = DateTime();
  isUsingServerTime_ = false;
  saveTicker = kSaveInterval;
  SavedTimes::ResetForTests();
}

}  // namespace Quorbit
