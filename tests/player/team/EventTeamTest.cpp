// The team membership: its names on the service, the score metadata other players write, the join
// with its lobby parameters, score submission and the team's score read with its time-outs,
// against a stateful stand-in of lobbies, groups and leaderboards.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "src/player/EventTeam.h"
#include "tests/player/team/TeamTestSupport.h"

namespace team_test {
namespace {

using Quorbit::EventTeam;
using Quorbit::TimeSpan;

// Runs EventTeam against the in-memory service in backend, with fake time and a main thread pumped
// by the test. Tests either seed the service directly or go through EventTeam, then compare the
// results and the recorded requests.
class EventTeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
  }
  void TearDown() override {
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  // Allows at most 200 frames of 16 ms, which is 3.2 seconds of fake time and so less than the
  // 5-second time-out of a timed read. The ASSERT leaves only this helper, not the calling test,
  // which is why callers check the task's state again before they use its result.
  template <class T>
  void Finish(const engine::Task<T>& task) {
    for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
      clock->AdvanceMilliseconds(16);
      engine::MainThread::Pump();
    }
    ASSERT_TRUE(task.IsCompleted());
  }
  // Scores written straight into the service's leaderboard of "ev1", for a team of `members`.
  std::shared_ptr<EventTeam> TeamWithScores(const std::vector<std::pair<std::string, int>>& rows,
                                            const std::vector<std::optional<std::string>>& metadata = {}) {
    FakeTeamService::Lobby lobby{"lobby1", "quorbit:teams:ev1", 10, {}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      lobby.players.push_back(rows[i].first);
      auto& score = backend.service.boards["team:event:ev1"][rows[i].first];
      score.score = rows[i].second;
      score.metadata = i < metadata.size() && metadata[i] ? *metadata[i] : "{\"DisplayName\":\"" + rows[i].first + "\"}";
      // An explicit nullopt has just received the default name on the line above, so it is cleared
      // again here; rows past the end of the list keep that default.
      if (i < metadata.size() && !metadata[i]) score.metadata.clear();
    }
    backend.service.lobbies.push_back(lobby);
    return std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("dev1"));
  }

  std::shared_ptr<engine::FakeClock> clock;
  // Declared before backend, so it is destroyed after it and outlives the service and its clients.
  engine::ScopedLogCapture log;
  TeamBackend backend;
};

// These names and limits are shared with the service and with other players' devices, so a change
// here would split teams or lose sight of their scores. The promotion flag only adds ":1" to the
// bucket.
TEST_F(EventTeamTest, NamesOnTheService) {
  EXPECT_EQ(EventTeam::GetBucketName("ev1", false), "quorbit:teams:ev1");
  EXPECT_EQ(EventTeam::GetBucketName("ev1", true), "quorbit:teams:ev1:1");
  EXPECT_EQ(EventTeam::GetLeaderboardIdForEvent("ev1"), "team:event:ev1");
  EXPECT_EQ(EventTeam::PlayersPerTeam, 10);
  EXPECT_EQ(EventTeam::LobbyExpiryTime(), TimeSpan::FromHours(8));
}

// Names pass through unchanged apart from JSON escaping, markup included. On reading, a missing
// name (absent or empty text, {} or null) gives an empty string, while broken JSON or a value of
// the wrong type gives the literal "JSON error". Unknown fields are ignored.
TEST_F(EventTeamTest, MetadataWrittenAndReadAsOtherPlayersLeaveIt) {
  EXPECT_EQ(EventTeam::WriteMetadata("Ann"), R"({"DisplayName":"Ann"})");
  EXPECT_EQ(EventTeam::WriteMetadata(""), R"({"DisplayName":""})");
  EXPECT_EQ(EventTeam::WriteMetadata("<b>Bo</b> \"x\""), R"({"DisplayName":"<b>Bo</b> \"x\""})");
  struct Case {
    std::optional<std::string> json;
    const char* name;
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {"", ""},
      {"{", "JSON error"},
      {"[1]", "JSON error"},
      {R"({"DisplayName":5})", "JSON error"},
      {"{}", ""},
      {R"({"DisplayName":null})", ""},
      {"\"Ann\"", "JSON error"},
      {R"({"DisplayName":"<color=red>Cy</color>","extra":1})", "<color=red>Cy</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.value_or("(absent)"));
    EXPECT_EQ(EventTeam::ReadMetadata(c.json).DisplayName, c.name);
  }
}

// The first player finds no lobby and creates one; the second finds it and joins. Both go through
// the same bucket, which the player's promoId.general selects, so plain and promotion players
// don't meet.
TEST_F(EventTeamTest, JoiningFindsOrCreatesTheEventsLobbyAndItsGroup) {
  struct Case {
    const char* name;
    bool promo;
    const char* bucket;
  };
  for (const Case& c : {Case{"plain", false, "quorbit:teams:ev1"}, Case{"promotion", true, "quorbit:teams:ev1:1"}}) {
    SCOPED_TRACE(c.name);
    // Both passes need an empty service: a lobby left over would be joined instead of created, and
    // old requests would upset the count and the [0] lookups below.
    backend.service.lobbies.clear();
    backend.service.requests.clear();
    auto first = backend.Player("devA");
    auto second = backend.Player("devB");
    // Both players need the same flag, or the second would search the other bucket and never see
    // the first one's lobby.
    first->Data().promoId.general = c.promo;
    second->Data().promoId.general = c.promo;
    auto joining = EventTeam::JoinTeam(first, "ev1");
    Finish(joining);
    ASSERT_TRUE(joining.IsCompletedSuccessfully());
    ASSERT_EQ(backend.service.To("/matchmaking/anon/create").size(), 1u);
    const nlohmann::json created = backend.service.To("/matchmaking/anon/create")[0].data;
    EXPECT_EQ(created["bucket"], c.bucket);
    EXPECT_EQ(created["maxPlayers"], 10);
    // The lobby lifetime is sent in milliseconds: 8 hours are 28,800,000.
    EXPECT_EQ(created["expiresIn"], 8 * 3600 * 1000);
    EXPECT_EQ(created["joinGroup"], true);
    // Exactly one bucket is searched, with no fallback to the other kind of lobby.
    EXPECT_EQ(backend.service.To("/matchmaking/find")[0].data["buckets"], nlohmann::json::array({c.bucket}));
    const auto team = joining.Result();
    EXPECT_EQ(team->EventId, "ev1");
    EXPECT_EQ(team->TeamId, "lobby1");
    EXPECT_EQ(team->Vantu, first->Vantu());

    // The second player finds the lobby and joins it with the group.
    auto again = EventTeam::JoinTeam(second, "ev1");
    Finish(again);
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Result()->TeamId, "lobby1");
    EXPECT_EQ(backend.service.To("/matchmaking/anon/join").back().data["joinGroup"], true);
    EXPECT_EQ(backend.service.lobbies[0].players, (std::vector<std::string>{"devA", "devB"}));
  }
}

// An unreachable service ends in a faulted task and a cancelled token in a cancelled one, so
// callers can tell the two apart. Score submission and reading report an outage too, instead of
// passing it off as an empty result.
TEST_F(EventTeamTest, FailuresAndCancellationReachTheCaller) {
  auto player = backend.Player("devA");
  backend.service.offline = true;
  auto failing = EventTeam::JoinTeam(player, "ev1");
  Finish(failing);
  EXPECT_TRUE(failing.IsFaulted());

  // Back online before the cancellation part, so that an outage can't be what ends the second
  // join.
  backend.service.offline = false;
  engine::CancellationTokenSource source;
  // Cancelled before the call, which covers a join that is given an already cancelled token.
  source.Cancel();
  auto cancelled = EventTeam::JoinTeam(player, "ev1", source.Token());
  Finish(cancelled);
  EXPECT_TRUE(cancelled.IsCanceled());

  const EventTeam team("ev1", "lobby1", backend.Client("devA"));
  backend.service.offline = true;
  auto submit = team.SubmitScore(3, "Ann");
  Finish(submit);
  EXPECT_TRUE(submit.IsFaulted());
  auto read = team.LoadTeamScores();
  Finish(read);
  EXPECT_TRUE(read.IsFaulted());
}

// The team is built directly, with no lobby on the service, because submitting needs only the
// event and the client. The score is filed under the client's device ID.
TEST_F(EventTeamTest, ASubmissionWritesOneScoreUnderTheDeviceId) {
  const EventTeam team("ev1", "lobby1", backend.Client("devA"));
  auto submit = team.SubmitScore(12, "Ann");
  Finish(submit);
  ASSERT_TRUE(submit.IsCompletedSuccessfully());
  const auto sets = backend.service.To("/leaderboard/anon/set");
  ASSERT_EQ(sets.size(), 1u);
  const auto& d = sets[0].data;
  EXPECT_EQ(d["leaderboardID"], "team:event:ev1");
  EXPECT_EQ(d["score"], 12);
  EXPECT_EQ(d["metadata"], R"({"DisplayName":"Ann"})");
  EXPECT_EQ(d["setModifier"], "NO_DECREASE");
  // Seven days in milliseconds, 604,800,000, so scores are kept far longer than the 8-hour lobby.
  EXPECT_EQ(d["expiresIn"], 7LL * 24 * 3600 * 1000);
  EXPECT_EQ(d["userID"], "devA");
  // The set request is the only one sent: a submission does not look up the group first.
  EXPECT_EQ(sets.size(), backend.service.requests.size());
}

// Zero and negative scores are dropped, which removes B and E, and the rest are sorted downwards.
// A and D tie at 40 and stay in member order.
TEST_F(EventTeamTest, ScoresComeHighestFirstWithoutTheEmptyOnes) {
  const auto team = TeamWithScores({{"A", 40}, {"B", 0}, {"C", 55}, {"D", 40}, {"E", -3}});
  auto reading = team->LoadTeamScores();
  Finish(reading);
  ASSERT_TRUE(reading.IsCompletedSuccessfully());
  EXPECT_EQ(reading.Result(), (std::vector<EventTeam::TeamScore>{{"C", "C", 55}, {"A", "A", 40}, {"D", "D", 40}}));
  const auto reads = backend.service.To("/leaderboard/anon/scores");
  ASSERT_EQ(reads.size(), 1u);
  // All five members are asked for, so the filtering happens after the answer arrives and not in
  // the request.
  EXPECT_EQ(reads[0].data["userIDs"], nlohmann::json::array({"A", "B", "C", "D", "E"}));
  EXPECT_EQ(reads[0].data["userID"], "not needed");
  EXPECT_EQ(reads[0].data["leaderboardID"], "team:event:ev1");
}

// A bad name must not cost a player their place, so each of the six rows survives with its score.
// The scores are all different, which leaves only one valid order: F with 9 first, then A to E
// from 5 down to 1.
TEST_F(EventTeamTest, UnreadableNamesKeepTheirScores) {
  const auto team = TeamWithScores({{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 1}, {"F", 9}},
                                   {std::nullopt, std::string("{"), std::string("[1]"), std::string(R"({"DisplayName":5})"),
                                    std::string("{}"), std::string(R"({"DisplayName":"Fay"})")});
  auto reading = team->LoadTeamScores();
  Finish(reading);
  ASSERT_TRUE(reading.IsCompletedSuccessfully());
  EXPECT_EQ(reading.Result(), (std::vector<EventTeam::TeamScore>{{"F", "Fay", 9},
                                                                 {"A", "", 5},
                                                                 {"B", "JSON error", 4},
                                                                 {"C", "JSON error", 3},
                                                                 {"D", "JSON error", 2},
                                                                 {"E", "", 1}}));
}

// Each read makes two requests, the group and then the scores, and a submission makes one. Entries
// 0 and 1 therefore belong to the timed read, 2 and 3 to the plain read, and 4 to the submission.
TEST_F(EventTeamTest, ATimedReadGivesBothRequestsFiveSecondsOnce) {
  const auto team = TeamWithScores({{"A", 4}});
  // The length given is not consulted: every timed read uses 5 s.
  auto timed = team->LoadTeamScores(TimeSpan::FromSeconds(30));
  Finish(timed);
  ASSERT_TRUE(timed.IsCompletedSuccessfully());
  auto plain = team->LoadTeamScores();
  Finish(plain);
  ASSERT_TRUE(plain.IsCompletedSuccessfully());
  auto submit = team->SubmitScore(1, "A");
  Finish(submit);
  const auto& r = backend.service.requests;
  ASSERT_EQ(r.size(), 5u);
  const TimeSpan fallback = r[4].timeout;  // the client's ordinary time-out
  // Without this difference the checks below could not tell a timed request from an ordinary one.
  EXPECT_NE(fallback, TimeSpan::FromSeconds(5));
  EXPECT_EQ(r[0].path, "/matchmaking/group/get");
  EXPECT_EQ(r[0].timeout, TimeSpan::FromSeconds(5));
  EXPECT_EQ(r[1].timeout, TimeSpan::FromSeconds(5));
  // The plain read runs after the timed one on the same team, so these two checks show that the 5
  // seconds did not stick to the client.
  EXPECT_EQ(r[2].timeout, fallback);
  EXPECT_EQ(r[3].timeout, fallback);
}

// A group the service does not know counts as a team with no members, and both calls succeed with
// empty results; only a failed request faults them.
TEST_F(EventTeamTest, ATeamWithoutItsGroupHasNoMembersAndAsksForNoScores) {
  const EventTeam team("ev1", "gone", backend.Client("devA"));
  auto members = team.GetTeamMembersIDs();
  Finish(members);
  ASSERT_TRUE(members.IsCompletedSuccessfully());
  EXPECT_TRUE(members.Result().empty());
  auto reading = team.LoadTeamScores();
  Finish(reading);
  ASSERT_TRUE(reading.IsCompletedSuccessfully());
  EXPECT_TRUE(reading.Result().empty());
  // The scores request is still sent, with an empty list of users. The [0] relies on that.
  EXPECT_EQ(backend.service.To("/leaderboard/anon/scores")[0].data["userIDs"], nlohmann::json::array());
}

TEST_F(EventTeamTest, AMembershipDroppedWhileItsReadWaitsIsNotTouched) {
  auto team = TeamWithScores({{"A", 4}, {"B", 2}});
  backend.service.frames = 3;
  auto reading = team->LoadTeamScores(TimeSpan::FromSeconds(5));
  // Released before a single frame has run, so the answers and the second request are handled
  // after the test has given up its pointer. The read has to hold whatever it needs itself, and
  // both scores must still arrive.
  team.reset();  // the player left the team meanwhile
  Finish(reading);
  ASSERT_TRUE(reading.IsCompletedSuccessfully());
  EXPECT_EQ(reading.Result().size(), 2u);
}

}  // namespace
}  // namespace team_test
