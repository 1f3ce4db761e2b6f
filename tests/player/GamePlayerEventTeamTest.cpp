// The game player's team-event membership: joining starts an empty membership of ten, score rows
// replace it row for row, clearing drops team, membership, team goal and claimed milestone, and
// the next load rebuilds a team only from a membership the profile still holds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "src/model/AchievableEvent.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "tests/player/ProfileTestSupport.h"

namespace Quorbit {
namespace {

class GamePlayerEventTeamTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    player = std::make_shared<RuzavevArededUdedur>();
  }
  // The profile as the next load reads it back.
  static PlayerProfileData Reloaded(const PlayerProfileData& profile) {
    return PlayerProfileData::FromJsonText(profile.ToJsonText());
  }
  std::shared_ptr<RuzavevArededUdedur> player;
};

TEST_F(GamePlayerEventTeamTest, JoinUpdateClearAndReload) {
  player->JoinEventTeam(std::make_shared<EventTeam>("evt7", "lobby1", nullptr));
  ASSERT_TRUE(player->EventTeam());
  EXPECT_EQ(player->EventTeam()->EventId, "evt7");
  ASSERT_TRUE(player->Data().currentTeamEvent);
  const auto& joined = *player->Data().currentTeamEvent;
  EXPECT_EQ(joined.eventId, "evt7");
  EXPECT_EQ(joined.teamId, "lobby1");
  EXPECT_EQ(joined.teamIDs, std::vector<std::optional<std::string>>(10));
  EXPECT_EQ(joined.teamScores, std::vector<std::int32_t>(10, 0));

  player->UpdateEventTeam({{"u3", "Cy", 30}, {"u1", "Ann", 20}, {"u2", "Bo", 0}});
  const auto& updated = *player->Data().currentTeamEvent;
  EXPECT_EQ(updated.teamIDs, (std::vector<std::optional<std::string>>{"u3", "u1", "u2"}));
  EXPECT_EQ(updated.teamScores, (std::vector<std::int32_t>{30, 20, 0}));
  EXPECT_EQ(updated.eventId, "evt7");

  // The membership survives a reload and gives the team back.
  auto again = std::make_shared<RuzavevArededUdedur>();
  again->SetData(Reloaded(player->Data()));
  again->InitialiseEventTeam();
  ASSERT_TRUE(again->EventTeam());
  EXPECT_EQ(again->EventTeam()->EventId, "evt7");
  EXPECT_EQ(again->EventTeam()->TeamId, "lobby1");

  player->Data().currentTeamGoal = std::make_unique<TestCountingGoal>();
  player->Data().claimedTeamGoalMilestoneReward = 2;
  player->ClearEventTeam();
  EXPECT_FALSE(player->EventTeam());
  EXPECT_FALSE(player->Data().currentTeamEvent);
  EXPECT_FALSE(player->Data().currentTeamGoal);
  EXPECT_EQ(player->Data().claimedTeamGoalMilestoneReward, -1);

  auto cleared = std::make_shared<RuzavevArededUdedur>();
  cleared->SetData(Reloaded(player->Data()));
  cleared->InitialiseEventTeam();
  EXPECT_FALSE(cleared->EventTeam());
  EXPECT_FALSE(cleared->Data().currentTeamEvent);
}

TEST_F(GamePlayerEventTeamTest, ScoresWithoutAMembershipChangeNothing) {
  player->UpdateEventTeam({{"u1", "Ann", 5}});
  EXPECT_FALSE(player->Data().currentTeamEvent);
  EXPECT_FALSE(player->EventTeam());
}

TEST_F(GamePlayerEventTeamTest, AFailedJoinLeavesTheProfileUntouched) {
  // A player without a backend client cannot join: the task fails and nothing is set.
  const auto before = player->Data().ToJsonText();
  auto joining = player->JoinEventTeam("evt7");
  ASSERT_TRUE(joining.IsCompleted());
  EXPECT_TRUE(joining.IsFaulted());
  EXPECT_FALSE(player->EventTeam());
  EXPECT_EQ(player->Data().ToJsonText(), before);
}

}  // namespace
}  // namespace Quorbit
