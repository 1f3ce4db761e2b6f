// Won levels and the team event: the first win of an event makes the team goal and sends
// nothing; a later win with something counted joins the team once and sets the score; a second
// device finds the same team and scores. Players and the service are in memory (no view tree).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/player/EventTeam.h"
#include "src/player/goals/GoalFactory.h"
#include "src/playscreen/GameWonScreen.h"
#include "tests/player/team/TeamTestSupport.h"

namespace playscreen_test {
namespace {

using namespace Quorbit;
using team_test::TeamBackend;

constexpr std::int64_t kNow = 639'333'540'000'000'000;  // 2026-12-20 09:00 UTC
constexpr std::int64_t kHour = PlayerProfileData::TICKS_PER_HOUR;

// Each test gets its own fake clock, settings with one running event, and in-memory service.
// Continuations run when the main thread is pumped, so the test decides when asynchronous work
// moves on.
class TeamEventFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    clock = std::make_shared<engine::FakeClock>();
    // The clock and the server time given to TXTimer are the same instant, so event dates and the
    // players' start dates are measured from one kNow.
    clock->SetUtcTicks(kNow);
    engine::Clock::Set(clock);
    TXTimer::ResetForTests();
    TXTimer::ServerTimeSuccess(DateTime(kNow, DateTimeKind::Utc));
    auto event = std::make_shared<TeamGoal>();
    event->id = "ev1";
    event->startDate = DateTime(0);
    event->endDate = DateTime::MaxValue;
    // The flavor must match a key of teamGoalFlavors below. The goal id is then built from that
    // entry's goal name and the event id, giving "PopRedererGeneral:ev1".
    event->metadata.flavor = "pops";
    auto sku = std::make_shared<Sku>();
    sku->events = {event};
    // Counted in hours from the player's start date: 25 hours ago passes, 23 hours ago does not.
    sku->settings.teamEventDelay = 24;
    sku->gameEvents.teamGoalFlavors.emplace("pops", TeamGoalFlavour{"PopRedererGeneral", {10, 50}, {}, {}});
    SkuSettings::SetInstance(sku);
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    TXTimer::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  std::shared_ptr<RuzavevArededUdedur> Player(const std::string& device, const std::string& name) {
    auto player = backend.Player(device);
    PlayerProfileData& data = player->Data();
    data.levelIndex = 12;
    data.startDate = kNow - 25 * kHour;  // past the event delay
    data.displayName = name;
    return player;
  }
  // Plays one won level to the end of its team step. The step is pumped at most 100 times, 16 ms
  // of fake time each, so one that hangs fails after 1.6 s of fake time instead of blocking the
  // run.
  void Win(const std::shared_ptr<RuzavevArededUdedur>& player) {
    player->Data().WinLevel();
    auto step = GameWonScreen::TeamEventStep(player);
    for (int i = 0; i < 100 && !step.IsCompleted(); ++i) {
      clock->AdvanceMilliseconds(16);
      engine::MainThread::Pump();
    }
    ASSERT_TRUE(step.IsCompletedSuccessfully());
  }
  std::size_t Count(const char* path) const { return backend.service.To(path).size(); }

  std::shared_ptr<engine::FakeClock> clock;
  engine::ScopedLogCapture log;
  // Shared by every player of a test, which is how the second device can find the team the first
  // one made.
  TeamBackend backend;
};

TEST_F(TeamEventFlowTest, TheFirstWinMakesTheGoalLaterWinsJoinOnceAndScore) {
  auto ann = Player("devA", "Ann");
  Win(ann);
  ASSERT_TRUE(ann->Data().currentTeamGoal);
  EXPECT_EQ(ann->Data().currentTeamGoal->goalId, "PopRedererGeneral:ev1");
  EXPECT_TRUE(backend.service.requests.empty());  // nothing sent at the first win

  // A win whose goal counted nothing yet sends nothing either.
  Win(ann);
  EXPECT_TRUE(backend.service.requests.empty());
  EXPECT_FALSE(ann->EventTeam());

  // The goal exists since the first win, so these three pops bring its count from 0 to 3, the
  // score expected below.
  for (int i = 0; i < 3; ++i) ann->Data().DegradedPomble(PombleType::Red, false, false);
  Win(ann);
  EXPECT_EQ(Count("/matchmaking/anon/create"), 1u);
  ASSERT_TRUE(ann->EventTeam());
  EXPECT_EQ(ann->Data().currentTeamEvent->teamId, "lobby1");
  ASSERT_EQ(Count("/leaderboard/anon/set"), 1u);
  EXPECT_EQ(backend.service.To("/leaderboard/anon/set")[0].data["score"], 3);
  EXPECT_EQ(backend.service.To("/leaderboard/anon/set")[0].data["metadata"], R"({"DisplayName":"Ann"})");

  // One more pop makes 4. The score sent is the running total, not the difference since the last
  // win.
  ann->Data().DestroyedPomble(false, false);
  Win(ann);
  EXPECT_EQ(Count("/matchmaking/find"), 1u);  // joined once
  ASSERT_EQ(Count("/leaderboard/anon/set"), 2u);
  EXPECT_EQ(backend.service.To("/leaderboard/anon/set")[1].data["score"], 4);

  // A second device joins the same team and scores.
  auto bo = Player("devB", "Bo");
  // Bo's first win makes his goal. The two pops after it count, and his second win joins and
  // scores 2.
  Win(bo);
  bo->Data().DegradedPomble(PombleType::Blue, false, false);
  bo->Data().DegradedPomble(PombleType::Blue, false, false);
  Win(bo);
  ASSERT_TRUE(bo->EventTeam());
  EXPECT_EQ(bo->EventTeam()->TeamId, "lobby1");
  EXPECT_EQ(backend.service.lobbies.at(0).players, (std::vector<std::string>{"devA", "devB"}));
  EXPECT_EQ(backend.service.boards["team:event:ev1"]["devB"].score, 2);
  EXPECT_EQ(backend.service.boards["team:event:ev1"]["devA"].score, 4);

  // Both read the same team.
  auto reading = bo->EventTeam()->LoadTeamScores();
  // The clock stands still here, so the read has to finish by pumping alone.
  for (int i = 0; i < 100 && !reading.IsCompleted(); ++i) engine::MainThread::Pump();
  ASSERT_TRUE(reading.IsCompletedSuccessfully());
  EXPECT_EQ(reading.Result(), (std::vector<EventTeam::TeamScore>{{"devA", "Ann", 4}, {"devB", "Bo", 2}}));
}

TEST_F(TeamEventFlowTest, AnOfflineWinKeepsTheGoalAndTheNextWinJoins) {
  auto ann = Player("devA", "Ann");
  Win(ann);
  // Without a counted pop the next win would send nothing, and the offline path would not be
  // reached.
  ann->Data().DegradedPomble(PombleType::Red, false, false);
  backend.service.offline = true;
  // Win also asserts that the step completed successfully, so an unreachable service must end in a
  // log line and not in a failed task.
  Win(ann);
  EXPECT_FALSE(ann->EventTeam());
  EXPECT_FALSE(ann->Data().currentTeamEvent);
  EXPECT_EQ(ann->Data().currentTeamGoal->currentCount, 1);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Log, "could not be reached"));

  backend.service.offline = false;
  // Nothing is popped between the two wins: the score of 1 is the count kept from the offline one.
  Win(ann);
  EXPECT_TRUE(ann->EventTeam());
  EXPECT_EQ(backend.service.boards["team:event:ev1"]["devA"].score, 1);
}

TEST_F(TeamEventFlowTest, BelowLevelTwelveOrInsideTheDelayNothingHappens) {
  auto early = Player("devA", "Ann");
  // The start date stays 25 hours back, so the level alone holds this player out.
  early->Data().levelIndex = 11;
  Win(early);
  EXPECT_FALSE(early->Data().currentTeamGoal);
  auto fresh = Player("devB", "Bo");
  // Here the level is 12 and the start date alone falls short, 23 hours against a delay of 24.
  fresh->Data().startDate = kNow - 23 * kHour;
  Win(fresh);
  EXPECT_FALSE(fresh->Data().currentTeamGoal);
  EXPECT_TRUE(backend.service.requests.empty());
}

}  // namespace
}  // namespace playscreen_test
