// The play-session check timer on fake time: a check 30 s after the previous one ended, every
// 20th check syncing, explicit syncs restarting the count, session conflicts with and without a
// handler, failing checks, and players without an account.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/player/sdk/SdkTestSupport.h"

namespace SdkTests {
namespace {

using Json = nlohmann::json;

class PlayerScheduleTest : public SdkTest {
 protected:
  std::shared_ptr<RecordPlayer> LoggedIn(RecordService& s) {
    LoggedInFolder();
    return Loaded(s);
  }
  // Moves fake time on by `seconds` in one-second frames (no request in flight), then lets a
  // check that started finish.
  void Wait(RecordPlayer& p, int seconds) {
    // Checks start 30 s after the previous one ended, so time must not move while one runs.
    // Stepping by single seconds and waiting for the timer to run again keeps the count exact: 60
    // s gives two checks.
    for (int i = 0; i < seconds; ++i) {
      clock_->AdvanceSeconds(1);
      engine::MainThread::Pump();
      if (p.AutoSyncTimer() && !p.AutoSyncTimer()->Running()) {
        // A handler may let the player go during the check, which leaves no timer; that ends the
        // wait as well.
        PumpUntil([&] { return !p.AutoSyncTimer() || p.AutoSyncTimer()->Running(); });
      }
    }
  }
  std::size_t Checks() const {
    std::size_t n = 0;
    // The claim that ends a sync goes to the same path with makeCurrent true, so it has to be left
    // out. The comparison adds 0 or 1.
    for (const auto& r : cloud_.Requests(kSession)) n += Json::parse(r.data)["makeCurrent"] == false;
    return n;
  }
  // Counts load requests, which equals the number of syncs as long as the cloud has no file to
  // download; a download would add a second load.
  std::size_t Syncs() const { return cloud_.Requests(kLoad).size(); }
};

TEST_F(PlayerScheduleTest, ChecksComeThirtySecondsApartAndEveryTwentiethSyncs) {
  auto& s = NewService();
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  // Loading the player already ran one sync, so the later expectations are relative to this count.
  const std::size_t syncs = Syncs();
  Wait(*player, 29);
  EXPECT_EQ(Checks(), 0u);
  Wait(*player, 1);
  EXPECT_EQ(Checks(), 1u);
  // 18 more periods bring the total to 19 checks after 570 s, one short of the sync. The next 30 s
  // bring the 20th check, which syncs.
  Wait(*player, 30 * 18);
  EXPECT_EQ(Checks(), 19u);
  EXPECT_EQ(Syncs(), syncs);
  Wait(*player, 30);
  EXPECT_EQ(Checks(), 20u);
  EXPECT_EQ(Syncs(), syncs + 1);

  // An explicit sync restarts the count: the next scheduled sync is 20 checks later.
  Wait(*player, 15);
  auto sync = player->Sync();
  Finish(sync);
  // 19 checks after the explicit sync no further one has come, so the total is the scheduled sync
  // plus the explicit one. The 20th check adds the third, and 20 + 20 gives the 40 checks expected
  // at the end.
  Wait(*player, 30 * 19);
  EXPECT_EQ(Syncs(), syncs + 2);
  Wait(*player, 30);
  EXPECT_EQ(Syncs(), syncs + 3);
  EXPECT_EQ(Checks(), 40u);
}

TEST_F(PlayerScheduleTest, ChecksPerSyncAreTheCeilingOfThePeriods) {
  auto& s = NewService([](auto& c) {
    // 45 / 30 is 1.5, which rounds up to 2 checks per sync. Rounding down would sync at the first
    // check already.
    c.AutoCheckPlaySessionPeriodSeconds = 30;
    c.AutoSyncPeriodSeconds = 45;
  });
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  const std::size_t syncs = Syncs();
  Wait(*player, 30);
  EXPECT_EQ(Syncs(), syncs);
  Wait(*player, 30);
  EXPECT_EQ(Syncs(), syncs + 1);
  const auto claim = Json::parse(cloud_.Requests(kSession).front().data);
  EXPECT_EQ(claim["duration"], 60000);  // the check period and 30 s, in milliseconds
}

TEST_F(PlayerScheduleTest, AConflictWithoutHandlerSyncsAndClaimsTheSession) {
  auto& s = NewService();
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  // Set after the load, because the claim that ends the load's own sync would clear the flag
  // again.
  cloud_.SetSessionHeldElsewhere(true);
  const std::size_t syncs = Syncs();
  // The check finds the session inactive, so a sync follows, and its closing claim is the last
  // session request. That claim clears the flag in FakeCloud, so the check 30 s later finds no
  // conflict.
  Wait(*player, 30);
  EXPECT_EQ(Syncs(), syncs + 1);
  const auto last = Json::parse(cloud_.Requests(kSession).back().data);
  EXPECT_EQ(last["makeCurrent"], true);
  Wait(*player, 30);
  EXPECT_EQ(Syncs(), syncs + 1);  // the session is this device's again
}

TEST_F(PlayerScheduleTest, AHandledConflictWaitsForPlayHereWithTheTimerStopped) {
  auto& s = NewService();
  std::shared_ptr<Tessaro::Players::PlaySessionConflict> conflict;
  s.SetPlaySessionConflictAction([&](std::shared_ptr<Tessaro::Players::PlaySessionConflict> c) { conflict = c; });
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  cloud_.SetSessionHeldElsewhere(true);
  const std::size_t syncs = Syncs();
  // Time moves in one jump here: with a handler set the timer stays stopped until the choice is
  // made, so Wait would look in vain for it to run again.
  clock_->AdvanceSeconds(30);
  PumpUntil([&] { return conflict != nullptr; });
  ASSERT_TRUE(conflict);
  const std::size_t checks = Checks();
  Frames(300, 1.0);
  Settle();
  EXPECT_EQ(Checks(), checks);
  EXPECT_FALSE(player->AutoSyncTimer()->Running());
  auto resolved = conflict->PlayHere();
  Finish(resolved);
  EXPECT_TRUE(resolved.IsCompletedSuccessfully());
  EXPECT_EQ(Syncs(), syncs + 1);
  EXPECT_EQ(cloud_.Paths().back(), kSession);
  // The timer may start again only after the choice's task has ended, so the test pumps for it.
  PumpUntil([&] { return player->AutoSyncTimer()->Running(); });
  EXPECT_TRUE(player->AutoSyncTimer()->Running());
}

TEST_F(PlayerScheduleTest, AFailedCheckIsDroppedOfflineAndReportedOtherwiseAndTheTimerGoesOn) {
  auto& s = NewService();
  std::vector<std::string> errors;
  s.ErrorEvent.Add([&](std::exception_ptr e) { errors.push_back(Tessaro::DescribeException(e)); });
  auto player = LoggedIn(s);
  ASSERT_TRUE(player);
  std::vector<std::string> lines;
  const auto listener = s.Logger->AddInfoListener([&](const std::string& line) { lines.push_back(line); });

  // Scripted after the load, so that the one failure meets the next check and not the load's own
  // claim.
  cloud_.FailNetwork(kSession);
  Wait(*player, 30);
  EXPECT_TRUE(errors.empty());
  cloud_.FailWith(kSession, "ERR_SERVICE");
  Wait(*player, 30);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("InvalidRequestException"), std::string::npos);
  bool logged = false;
  for (const auto& l : lines) logged |= l.find("Player:: -> error during autoCheckAndSync: ") != std::string::npos;
  EXPECT_TRUE(logged);
  const std::size_t checks = Checks();
  Wait(*player, 30);
  EXPECT_EQ(Checks(), checks + 1);
  s.Logger->RemoveInfoListener(listener);  // `lines` goes with the test; the service outlives it
}

TEST_F(PlayerScheduleTest, APlayerWithoutAccountSendsNothingAndStillFinishesItsSyncs) {
  auto& s = NewService();
  auto player = Loaded(s);
  ASSERT_TRUE(player);
  int done = 0;
  player->SyncDoneEvent.Add([&] { ++done; });
  // 41 checks pass the 20th and the 40th, which gives two scheduled syncs. The 41st adds none.
  Wait(*player, 30 * 41);
  auto sync = player->Sync();
  Finish(sync);
  EXPECT_TRUE(sync.IsCompletedSuccessfully());
  EXPECT_EQ(done, 3);  // two scheduled syncs and the explicit one
  EXPECT_TRUE(cloud_.Paths().empty());
}

TEST_F(PlayerScheduleTest, HandlersMayLetThePlayerGoFromInsideTheirEvents) {
  struct Case {
    const char* name;
    bool fromDone;  // else from the error event
  };
  for (const Case c : {Case{"SyncDoneEvent", true}, Case{"ErrorEvent", false}}) {
    SCOPED_TRACE(c.name);
    auto& s = NewService();
    auto player = LoggedIn(s);
    ASSERT_TRUE(player);
    if (c.fromDone) {
      // Clearing the service here deactivates the player while its own sync is still raising the
      // event. The local shared pointer keeps the player alive for the checks below.
      player->SyncDoneEvent.Add([&] { s.Clear(); });
      auto sync = player->Sync();
      Finish(sync);
    } else {
      s.ErrorEvent.Add([&](std::exception_ptr) {
        // The new load replaces the player whose failed check raised this event. Nobody awaits its
        // task, hence Forget.
        auto reload = s.Load(nullptr);
        reload.Forget();
      });
      cloud_.FailWith(kSession, "ERR_SERVICE");
      clock_->AdvanceSeconds(30);
      PumpUntil([&] { return player->Deactivated(); });
    }
    EXPECT_TRUE(player->Deactivated());
    EXPECT_EQ(player->AutoSyncTimer(), nullptr);
    // Covers two check periods after the player was let go, with no timer left to run.
    Wait(*player, 60);
  }
}

}  // namespace
}  // namespace SdkTests
