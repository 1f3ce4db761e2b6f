// The server-corrected clock with an in-memory preferences store and a fake device clock. A
// "restart" forgets the clock's memory but keeps the store, as closing the game would.
#include "src/foundation/TXTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/FoundationSettings.h"
#include "src/foundation/NTP.h"
#include "src/foundation/TimeUtil.h"
#include "tests/foundation/FakeSntpServer.h"

namespace {

using namespace Quorbit;
using Saved = TXTimer::SavedTimes;

// The device runs four hours behind the server, so an expected value shows which of the two clocks
// a result came from.
const DateTime kDevice(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc);
const DateTime kServer(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);

// The store holds times as decimal tick counts, so these give the exact text to compare with it.
std::string Ticks(DateTime t) { return std::to_string(t.Ticks()); }
std::string Ticks(TimeSpan t) { return std::to_string(t.Ticks()); }

// TXTimer, Clock, PlayerPrefs and MainThread are reached through static calls, so whatever one
// test sets would still be there for the next. The fixture installs fakes before each test and
// puts the shared state back afterwards.
class TXTimerTest : public ::testing::Test {
 protected:
  // The clock and store go in before the test asks for an estimate, because the first estimate is
  // what reads both of them.
  void SetUp() override {
    engine::MainThread::Reset();
    clock = std::make_shared<engine::FakeClock>(kDevice.Ticks());
    engine::Clock::Set(clock);
    prefs = std::make_shared<engine::MemoryPreferences>();
    engine::PlayerPrefs::SetBackend(prefs);
    TXTimer::ResetForTests();
    logs = std::make_unique<engine::ScopedLogCapture>();
  }
  void TearDown() override {
    // Released first, so the capture does not span the resets that follow.
    logs.reset();
    TXTimer::ResetForTests();
    FoundationSettings::ResetForTests();
    engine::PlayerPrefs::UseMemory();
    engine::MainThread::Reset();
    engine::Clock::Set(nullptr);
  }
  // The game closes and starts again: only the store survives.
  void Restart() { TXTimer::ResetForTests(); }
  // Reads the backend directly, so a test sees what was written and not what TXTimer holds in
  // memory.
  std::string Stored(std::string_view key) { return prefs->GetString(key); }
  void Store(std::string_view key, const std::string& value) { prefs->SetString(key, value); }
  // Plays frames until the periodic save has stored the game time.
  void PlayAndSave(float seconds) {
    // With 10 seconds the save ticker falls from 60 to 50, and the 60-second frame takes it to
    // -10, which triggers the save. The stored game time is then 70 seconds. The argument must be
    // above zero, as a ticker at exactly 0 does not save.
    for (float left = seconds; left > 0; left -= 0.5f) TXTimer::Tick(0.5f);
    TXTimer::Tick(60.0f);  // certainly crosses a save
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<engine::MemoryPreferences> prefs;
  std::unique_ptr<engine::ScopedLogCapture> logs;  // the fallbacks warn
};

TEST_F(TXTimerTest, FirstStartTakesTheDeviceTimeAndStoresIt) {
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), kDevice);
  EXPECT_EQ(TXTimer::EstimatedLocalUTC(), kDevice);
  EXPECT_EQ(TimeUtil::OnlineTime(), kDevice);
  EXPECT_FALSE(TXTimer::IsUsingServerTime());
  EXPECT_EQ(Stored(Saved::ONLINE_TIME), Ticks(kDevice));
  EXPECT_EQ(Stored(Saved::OFFLINE_TIME), Ticks(kDevice));
  EXPECT_EQ(Stored(Saved::DELTA_TIME), "0");
  // Three keys are written but flushed together, so the save count rises by one.
  EXPECT_EQ(prefs->saveCount(), 1u);
  EXPECT_FALSE(prefs->HasUnsavedChanges());
}

// One bad key discards all three: the clock does not mix stored values with fresh ones. The text
// must be plain digits within the range of a date, and the sum of online time and game time must
// also stay within it. The value 3155378976000000000 is one tick past the last valid date.
TEST_F(TXTimerTest, IncompleteOrUnreadableStoresStartOverFromTheDeviceTime) {
  // Three days before the device time, so an estimate that wrongly used the stored value could not
  // equal kDevice.
  const std::string old = Ticks(kDevice.AddDays(-3));
  struct Case {
    const char* name;
    const char* online;  // nullptr: key absent
    const char* offline;
    const char* delta;
  };
  const Case cases[] = {
      {"no dt", old.c_str(), old.c_str(), nullptr},
      {"no online", nullptr, old.c_str(), "5"},
      {"dt not a number", old.c_str(), old.c_str(), "abc"},
      {"online with trailing text", "638500000000000000x", old.c_str(), "0"},
      {"online with a plus sign", "+638500000000000000", old.c_str(), "0"},
      {"offline empty", old.c_str(), "", "0"},
      {"online beyond the last date", "3155378976000000000", old.c_str(), "0"},
      {"offline negative", old.c_str(), "-1", "0"},
      {"online beyond 64 bits", "99999999999999999999", old.c_str(), "0"},
      {"dt negative", old.c_str(), old.c_str(), "-10000"},
      {"dt pushes past the last date", old.c_str(), old.c_str(), "3000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended with a valid store written by the clock, and a leftover key would
    // make an "absent" case complete.
    prefs->DeleteAll();
    if (c.online) Store(Saved::ONLINE_TIME, c.online);
    if (c.offline) Store(Saved::OFFLINE_TIME, c.offline);
    if (c.delta) Store(Saved::DELTA_TIME, c.delta);
    Restart();
    // Has to come before the estimates below, because the first of them replaces the bad store
    // with a valid one.
    EXPECT_FALSE(Saved::HasSaveData());
    EXPECT_EQ(TXTimer::EstimatedServerUTC(), kDevice);
    EXPECT_EQ(TXTimer::EstimatedLocalUTC(), kDevice);
    EXPECT_EQ(Stored(Saved::ONLINE_TIME), Ticks(kDevice));
    EXPECT_EQ(Stored(Saved::OFFLINE_TIME), Ticks(kDevice));
    EXPECT_EQ(Stored(Saved::DELTA_TIME), "0");
  }
  // A value of another type reads as no text at all.
  prefs->DeleteAll();
  Store(Saved::ONLINE_TIME, old);
  Store(Saved::OFFLINE_TIME, old);
  prefs->SetInt(Saved::DELTA_TIME, 0);
  Restart();
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), kDevice);
}

// At restart the offline base becomes the latest of device time, stored online time and stored
// offline time, so turning the device back cannot make the clock run backwards. Here the device
// reads 30 April 12:00 while both stored bases are 1 May 12:00. With 70 seconds played, both
// estimates come to 12:01:10.
TEST_F(TXTimerTest, DeviceClockMovedBackKeepsTheStoredBases) {
  TXTimer::ServerTimeSuccess(kServer);
  PlayAndSave(10.0f);
  const TimeSpan played = Saved::DeltaTime();
  // Confirms that the save took place; otherwise the restart would have no game time to reload.
  ASSERT_EQ(Stored(Saved::DELTA_TIME), Ticks(played));

  clock->SetUtcTicks(kServer.AddDays(-1).Ticks());
  Restart();
  EXPECT_FALSE(TXTimer::IsUsingServerTime());
  EXPECT_EQ(Stored(Saved::OFFLINE_TIME), Ticks(kServer));  // the latest of the three
  EXPECT_EQ(TXTimer::EstimatedLocalUTC(), kServer + played);
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), kServer + played);
}

// The counterpart of the previous test: the device is now the latest of the three, so the offline
// base jumps five days ahead. The online base does not follow the device, which keeps its estimate
// at the last server time plus the game time.
TEST_F(TXTimerTest, DeviceClockMovedForwardMovesOnlyTheOfflineEstimate) {
  TXTimer::ServerTimeSuccess(kServer);
  PlayAndSave(10.0f);
  const TimeSpan played = Saved::DeltaTime();

  const DateTime later = kServer.AddDays(5);
  clock->SetUtcTicks(later.Ticks());
  Restart();
  EXPECT_EQ(TXTimer::EstimatedLocalUTC(), later + played);
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), kServer + played);
  EXPECT_EQ(Stored(Saved::ONLINE_TIME), Ticks(kServer));
}

// A frame is rounded to the nearest millisecond before being added: 1/60 s is 16.67 ms and counts
// as 17, 0.4 ms counts as nothing. Both estimates and the saved game time must move by the same
// amount.
TEST_F(TXTimerTest, TickAddsWholeMillisecondsToBothEstimates) {
  struct Case {
    float seconds;
    std::int64_t milliseconds;
  };
  const Case cases[] = {{0.25f, 250}, {1.0f / 60.0f, 17}, {1.0f / 30.0f, 33}, {0.0004f, 0},
                        {0.0015f, 2}, {0.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    Restart();
    // Emptying the store after the restart works because the clock loads on the first estimate,
    // not during the reset. Each case therefore starts with zero game time.
    prefs->DeleteAll();
    const DateTime online = TXTimer::EstimatedServerUTC();
    const DateTime offline = TXTimer::EstimatedLocalUTC();
    TXTimer::Tick(c.seconds);
    const TimeSpan expected(c.milliseconds * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TXTimer::EstimatedServerUTC() - online, expected);
    EXPECT_EQ(TXTimer::EstimatedLocalUTC() - offline, expected);
    EXPECT_EQ(Saved::DeltaTime(), expected);
  }
}

TEST_F(TXTimerTest, TickStoresTheGameTimeOnlyWhenTheSaveTickerGoesBelowZero) {
  // Called for its side effect: the first estimate loads the clock and performs the initial save,
  // which must not count among those measured below.
  TXTimer::EstimatedServerUTC();
  const auto savesAtStart = prefs->saveCount();

  TXTimer::Tick(30.0f);
  TXTimer::Tick(30.0f);  // exactly 0: no save yet
  EXPECT_EQ(TXTimer::SaveTicker(), 0.0f);
  EXPECT_EQ(prefs->saveCount(), savesAtStart);
  EXPECT_EQ(Stored(Saved::DELTA_TIME), "0");

  // Takes the ticker to -0.25. The save resets it to a full 60 and does not carry the overshoot
  // over, while the game time keeps all 60,250 ms.
  TXTimer::Tick(0.25f);
  EXPECT_EQ(prefs->saveCount(), savesAtStart + 1);
  EXPECT_EQ(TXTimer::SaveTicker(), 60.0f);
  EXPECT_EQ(Stored(Saved::DELTA_TIME), Ticks(TimeSpan(60'250 * TimeSpan::TicksPerMillisecond)));
  EXPECT_EQ(prefs->saved().size(), 3u);

  TXTimer::Tick(59.9f);  // 0.1 left
  EXPECT_EQ(prefs->saveCount(), savesAtStart + 1);
  TXTimer::Tick(0.25f);  // to -0.15
  EXPECT_EQ(prefs->saveCount(), savesAtStart + 2);
  EXPECT_EQ(TXTimer::SaveTicker(), 60.0f);
}

// A rejected frame must leave the ticker alone as well as the time. Were NaN subtracted from it,
// the ticker would stay NaN, never compare below zero, and periodic saving would stop.
TEST_F(TXTimerTest, AbsurdFramesAreIgnored) {
  const DateTime online = TXTimer::EstimatedServerUTC();
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::max()}) {
    TXTimer::Tick(bad);
  }
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), online);
  EXPECT_EQ(Saved::DeltaTime(), TimeSpan::Zero);
  EXPECT_EQ(TXTimer::SaveTicker(), 60.0f);
}

// A server time becomes the base of both estimates, even though the device reads 08:00. Thirty
// half-second frames then add 15 seconds in memory; the ticker still has 45 left, so the stored
// game time remains 0.
TEST_F(TXTimerTest, ServerTimeThenFramesAdvanceBothEstimatesInMemory) {
  TXTimer::ServerTimeSuccess(kServer);
  EXPECT_TRUE(TXTimer::IsUsingServerTime());
  for (int i = 0; i < 30; ++i) TXTimer::Tick(0.5f);
  const DateTime expected(2024, 5, 1, 12, 0, 15, DateTimeKind::Utc);
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), expected);
  EXPECT_EQ(TXTimer::EstimatedLocalUTC(), expected);
  EXPECT_EQ(Stored(Saved::DELTA_TIME), "0");
  EXPECT_EQ(Stored(Saved::ONLINE_TIME), Ticks(kServer));
  EXPECT_EQ(TimeUtil::TimeRemainingOnline(expected.AddMinutes(1)), TimeSpan(0, 1, 0));
  // Remaining time is not clamped: a moment already past gives a negative span.
  EXPECT_EQ(TimeUtil::TimeRemainingOffline(expected.AddMinutes(-1)), TimeSpan(0, -1, 0));

  // A failure now keeps the game time played since the sync, saved or not.
  TXTimer::InvalidateServerTime();
  EXPECT_FALSE(TXTimer::IsUsingServerTime());
  EXPECT_EQ(TXTimer::EstimatedServerUTC(), expected);
  EXPECT_EQ(Stored(Saved::OFFLINE_TIME), Ticks(kServer));  // the device is still at 08:00
}

// Four frames make 2 seconds. A limit of exactly 2 seconds is not yet exceeded, while one tick
// less is.
TEST_F(TXTimerTest, InternetConnectionRequiredComparesTheGameTimeStrictly) {
  for (int i = 0; i < 4; ++i) TXTimer::Tick(0.5f);
  const TimeSpan played = Saved::DeltaTime();
  EXPECT_FALSE(TXTimer::InternetConnectionRequired(played));
  EXPECT_TRUE(TXTimer::InternetConnectionRequired(TimeSpan(played.Ticks() - 1)));
  TXTimer::ServerTimeSuccess(kServer);
  // Puts the game time above the zero limit, so the false below comes from server time being in
  // use and not from the comparison.
  TXTimer::Tick(0.5f);
  EXPECT_FALSE(TXTimer::InternetConnectionRequired(TimeSpan::Zero));
}

TEST_F(TXTimerTest, RefreshAppliesTheTaskResultOrFallsBack) {
  // Already finished.
  auto ok = TXTimer::RefreshServerDateTime(engine::Task<DateTime>::FromResult(kServer));
  ASSERT_TRUE(ok.IsCompletedSuccessfully());
  EXPECT_EQ(ok.Result(), kServer);
  EXPECT_TRUE(TXTimer::IsUsingServerTime());

  // Finished later, on the main thread.
  engine::TaskCompletionSource<DateTime> pending;
  // The returned task finishes inside SetResult; the test pumps no frames in between.
  auto later = TXTimer::RefreshServerDateTime(pending.Task());
  EXPECT_FALSE(later.IsCompleted());
  pending.SetResult(kServer.AddHours(1));
  ASSERT_TRUE(later.IsCompletedSuccessfully());
  EXPECT_EQ(later.Result(), kServer.AddHours(1));

  // Faulted and canceled sources end in the local fallback, not in a fault.
  const engine::Task<DateTime> failures[] = {
      engine::Task<DateTime>::FromException(std::make_exception_ptr(std::runtime_error("offline"))),
      engine::Task<DateTime>::FromCanceled(),
  };
  for (const auto& source : failures) {
    // Turns server time on again for each source, so the later false proves that the failure
    // switched it off. The fallback still yields kServer, because that stored base is later than
    // the device time and no frames have been played.
    TXTimer::ServerTimeSuccess(kServer);
    auto fallback = TXTimer::RefreshServerDateTime(source);
    ASSERT_TRUE(fallback.IsCompletedSuccessfully());
    EXPECT_FALSE(TXTimer::IsUsingServerTime());
    EXPECT_EQ(fallback.Result(), TXTimer::EstimatedServerUTC());
    EXPECT_EQ(fallback.Result(), kServer);
  }
}

TEST_F(TXTimerTest, RefreshWithoutATaskAsksTheConfiguredTimeServer) {
  using ntptest::Bytes;
  ntptest::FakeSntpServer server([](const Bytes& request) {
    return ntptest::ServerReply(request, {0xE5, 0xF3, 0xA1, 0xB0}, {0x80, 0, 0, 0});
  });
  // The port comes from the running fake server, so the server has to be created before the
  // settings.
  FoundationSettings::SetNetwork({"127.0.0.1", server.port()});
  auto task = TXTimer::RefreshServerDateTime();
  ntptest::PumpUntilDone(task, *clock, NTP::AvailabilityCheckDelayMilliseconds(), &server);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  const DateTime vector(2022, 4, 3, 4, 31, 44, 500, DateTimeKind::Utc);
  EXPECT_EQ(task.Result(), vector);
  EXPECT_TRUE(TXTimer::IsUsingServerTime());
  EXPECT_EQ(Stored(Saved::ONLINE_TIME), Ticks(vector));

  // No server configured: the query fails and the clock keeps local time.
  FoundationSettings::SetNetwork({});
  auto none = TXTimer::RefreshServerDateTime();
  ntptest::PumpUntilDone(none, *clock, 1000);
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_FALSE(TXTimer::IsUsingServerTime());
}

// Seconds are rounded to whole milliseconds, with halves going away from zero: 0.0005 gives 1 and
// -0.0005 gives -1. The factor 10'000 is the number of ticks in a millisecond. NaN and a value too
// large for a date raise different exceptions.
TEST(TimeUtilTest, UnixConversionsAndRemainingTime) {
  const DateTime epoch = TXTimer::UnixEpoch;
  EXPECT_EQ(epoch, DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(TimeUtil::ToUnixTimespan(epoch.AddSeconds(90)), TimeSpan(0, 1, 30));
  struct Case {
    double seconds;
    std::int64_t milliseconds;
  };
  const Case cases[] = {{1.5, 1500}, {0.0005, 1}, {-0.0005, -1}, {0.0004, 0}, {1648960304.5, 1648960304500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeUtil::ConvertFromUnixTimestamp(c.seconds), epoch.AddTicks(c.milliseconds * 10'000));
  }
  EXPECT_THROW(TimeUtil::ConvertFromUnixTimestamp(std::nan("")), ArgumentException);
  EXPECT_THROW(TimeUtil::ConvertFromUnixTimestamp(1e300), OverflowException);
}

}  // namespace
