// The rules a sync and its timer follow, without a service: the outcome table, what the cloud
// metadata names, the one-shot timer on fake time, and first-choice-wins conflict records.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/time/Clock.h"
#include "src/player/sdk/AsyncTimer.h"
#include "src/player/sdk/ConflictRecords.h"
#include "src/player/sdk/SyncedFile.h"

namespace {

using Quorbit::Guid;
using Tessaro::Players::AsyncTimer;
using Tessaro::Players::SyncedFileBase;
using Outcome = SyncedFileBase::SyncOutcome;

// Walks ChooseOutcome through its whole input space: seven pairs of local and remote GUID, each
// with both values of modified and of first, 28 cases in all. A remote GUID that differs from the
// local one is a conflict unless it is ADMIN_GUID, and without a local GUID a named remote is
// downloaded even over modified data.
TEST(SyncOutcomeTest, TheTableIsCompleteForEveryCase) {
  const Guid g = Guid::Parse("11111111-2222-3333-4444-555555555555");
  const Guid other = Guid::Parse("99999999-2222-3333-4444-555555555555");
  const Guid a = SyncedFileBase::ADMIN_GUID;
  // An empty optional stands for a side that names no device, which is different from a GUID that
  // matches nothing.
  const std::optional<Guid> none;
  struct Case {
    const char* name;
    std::optional<Guid> local, remote;
    bool modified, first;
    Outcome expected;
  };
  std::vector<Case> cases;
  for (bool first : {false, true}) {
    cases.push_back({"none/none modified", none, none, true, first, Outcome::UPLOAD});
    cases.push_back({"none/none unmodified", none, none, false, first, Outcome::NOTHING});
    cases.push_back({"G/G modified", g, g, true, first, Outcome::UPLOAD});
    for (bool modified : {false, true}) {
      cases.push_back({"none/other", none, other, modified, first, Outcome::DOWNLOAD});
      cases.push_back({"none/admin", none, a, modified, first, Outcome::DOWNLOAD});
      cases.push_back({"G/none", g, none, modified, first, Outcome::UPLOAD});
      // The administrators' copy is the one remote where only the first sync matters: it is taken
      // on the first sync and overwritten on a later one, whether or not the local data was
      // modified.
      cases.push_back({"G/admin", g, a, modified, first, first ? Outcome::DOWNLOAD : Outcome::OVERWRITE});
      cases.push_back({"G/other", g, other, modified, first, Outcome::CONFLICT});
    }
  }
  // With equal GUIDs and no changes the first sync still uploads, and later ones do nothing. These
  // two rows sit outside the loops because the outcome depends on first alone.
  cases.push_back({"G/G unmodified first", g, g, false, true, Outcome::UPLOAD});
  cases.push_back({"G/G unmodified later", g, g, false, false, Outcome::NOTHING});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.modified ? " modified" : "") + (c.first ? " first" : ""));
    EXPECT_EQ(SyncedFileBase::ChooseOutcome(c.local, c.remote, c.modified, c.first), c.expected);
  }
}

// DeviceIDFromMetadata accepts a GUID in deviceID and otherwise looks for the administrators' GUID
// in the raw text. That second look is skipped for an object without a deviceID, so {"other":
// admin GUID} yields nothing while {"deviceID":7,"by": admin GUID} yields the administrators.
TEST(SyncOutcomeTest, TheMetadataNamesACloudDeviceOnlyWhenItSaysSo) {
  const std::string g = "11111111-2222-3333-4444-555555555555";
  const std::string a = SyncedFileBase::ADMIN_GUID.ToString();
  struct Case {
    std::optional<std::string> metadata;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {R"({"deviceID":""})", std::nullopt},
      {"junk", std::nullopt},
      // A record whose device is no GUID, or JSON that is no record: the administrators' GUID
      // anywhere in the text marks their copy, which must not be overwritten by an upload.
      {R"({"deviceID":"x","n":")" + a + R"("})", a},
      {R"({"deviceID":"admin )" + a + R"("})", a},
      {R"({"deviceID":7,"by":")" + a + R"("})", a},
      {R"([")" + a + R"("])", a},
      {"\"" + a + "\"", a},
      {R"({"deviceID":"x"})", std::nullopt},
      {R"({"other":1})", std::nullopt},
      {R"({"other":")" + a + R"("})", std::nullopt},  // a record without a device names none
      {R"(["deviceID"])", std::nullopt},
      {R"({"deviceID":")" + g + R"("})", g},
      {R"({"deviceID":")" + a + R"("})", a},
      {"written by admin " + a, a},  // not JSON: the administrators' older form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metadata.value_or("<absent>"));
    const auto id = SyncedFileBase::DeviceIDFromMetadata(c.metadata);
    EXPECT_EQ(id ? std::optional(id->ToString()) : std::nullopt, c.expected);
  }
  EXPECT_EQ(SyncedFileBase::MetadataFor(Guid::Parse(g)), R"({"deviceID":")" + g + R"("})");
  // Writing no device gives an empty deviceID, which the third row above reads back as no device,
  // so the two functions agree on that form.
  EXPECT_EQ(SyncedFileBase::MetadataFor(std::nullopt), R"({"deviceID":""})");
}

// Each Set gives the flag a new CurrentID. An upload remembers the ID it started with, and its
// clear has no effect if another save came in between, so that save stays marked for upload.
TEST(SyncOutcomeTest, TheFlagIsClearedOnlyByTheUploadOfTheStateItSaw) {
  SyncedFileBase::Flag flag;
  EXPECT_FALSE(flag.IsSet());
  flag.Set();
  // This has to be a copy: the next Set changes CurrentID, and the clear below must arrive with
  // the outdated value.
  const auto seen = flag.CurrentID;
  flag.Set();  // a save while the upload ran
  flag.ClearIfIdMatches(seen);
  EXPECT_TRUE(flag.IsSet());
  flag.ClearIfIdMatches(flag.CurrentID);
  EXPECT_FALSE(flag.IsSet());
}

// Drives an AsyncTimer by hand: time moves only through the fake clock and handlers run only
// inside Pump. Each firing is logged in fired_ as the number of seconds stepped so far.
class AsyncTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    clock_ = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock_);
    timer_ = std::make_shared<AsyncTimer>();
    timer_->TimeUpEvent.Add([this] { fired_.push_back(elapsed_); });
  }
  void TearDown() override {
    timer_.reset();
    engine::MainThread::Reset();
    engine::Clock::Set(nullptr);
  }
  // One frame per second of fake time.
  void Seconds(int seconds) {
    // The clock and the counter move before the frame is pumped, so a timer that ends at second 40
    // is recorded as 40 and not 39.
    for (int i = 0; i < seconds; ++i) {
      clock_->AdvanceSeconds(1);
      ++elapsed_;
      engine::MainThread::Pump();
    }
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::shared_ptr<AsyncTimer> timer_;
  std::vector<int> fired_;
  int elapsed_ = 0;
};

// The restart at second 10 moves the end from 30 to 40, and stepping on to 70 shows that the first
// run is gone. Counter is 1 after two starts, so it counts firings. The stopped run would have
// ended at 100, well inside the 60 further seconds.
TEST_F(AsyncTimerTest, ARestartReplacesTheRunAndAStopMeansNever) {
  timer_->Start(30);
  Seconds(10);
  timer_->Start(30);
  Seconds(60);
  EXPECT_EQ(fired_, std::vector<int>{40});
  EXPECT_EQ(timer_->Counter, 1);
  EXPECT_FALSE(timer_->Running());

  timer_->Start(30);
  Seconds(5);
  timer_->Stop();
  Seconds(60);
  EXPECT_EQ(fired_.size(), 1u);
  EXPECT_EQ(timer_->Counter, 1);
  EXPECT_EQ(timer_->CurrentID(), Guid::Empty);
}

// Moving the clock alone fires nothing, and a single frame afterwards fires once although the end
// is 70 seconds past.
TEST_F(AsyncTimerTest, ARunWhoseEndPassedWithoutFramesFiresOnTheNextFrame) {
  timer_->Start(30);
  clock_->AdvanceSeconds(100);  // suspended: no frames
  EXPECT_TRUE(fired_.empty());
  engine::MainThread::Pump();
  EXPECT_EQ(fired_.size(), 1u);
}

// The end is a point in time, not a count of frames. Set back 20 seconds, the clock needs 50 steps
// to reach start plus 30. The steps then stand at 55, so the 10-second run fires at 65, its
// handler restarts it for 75, and the next end at 85 lies beyond the last step at 80.
TEST_F(AsyncTimerTest, ADeviceDateMovedBackWaitsForTheEndTimeAndAHandlerMayRestart) {
  timer_->Start(30);
  clock_->SetUtcTicks(clock_->UtcNowTicks() - 20 * engine::kTicksPerSecond);
  Seconds(35);
  EXPECT_TRUE(fired_.empty());
  Seconds(20);
  EXPECT_EQ(fired_, std::vector<int>{50});

  // The owner restarts from its handler, as the player does after each check.
  timer_->TimeUpEvent.Add([this] { timer_->Start(10); });
  timer_->Start(10);
  Seconds(25);
  EXPECT_EQ(fired_, (std::vector<int>{50, 65, 75}));
  EXPECT_EQ(timer_->Counter, 3);
}

TEST_F(AsyncTimerTest, ATimerDroppedWhileRunningNeverFires) {
  timer_->Start(5);
  timer_.reset();
  Seconds(10);
  EXPECT_TRUE(fired_.empty());
}

// The parent task is never completed here, so the equality checks show that a choice hands back
// that very task without waiting for it. UseRemote after UseLocal still returns it but leaves the
// recorded choice at false, which is local.
TEST(ConflictRecordsTest, TheFirstChoiceWinsAndEveryChoiceReturnsTheSyncsTask) {
  engine::TaskCompletionSource<bool> parent;
  Tessaro::Players::DataConflict<int> conflict(1, 2, parent.Task());
  EXPECT_FALSE(conflict.LocalOrRemoteChoice().IsCompleted());
  EXPECT_EQ(conflict.UseLocal(), parent.Task());
  EXPECT_EQ(conflict.UseRemote(), parent.Task());
  EXPECT_FALSE(conflict.LocalOrRemoteChoice().Result());

  Tessaro::Players::DataInvalid invalid(parent.Task());
  EXPECT_FALSE(invalid.CanProceed().IsCompleted());
  EXPECT_EQ(invalid.Proceed(), parent.Task());
  EXPECT_TRUE(invalid.CanProceed().IsCompletedSuccessfully());

  // A session conflict has no parent task: PlayHere completes the choice at once, while the task
  // it returns stays open until SetResolved is called.
  Tessaro::Players::PlaySessionConflict session;
  auto resolved = session.PlayHere();
  EXPECT_TRUE(session.PlayHereChoice().IsCompletedSuccessfully());
  EXPECT_FALSE(resolved.IsCompleted());
  session.SetResolved();
  EXPECT_TRUE(resolved.IsCompletedSuccessfully());
}

}  // namespace
