// The hub's reward animator and team event: the play panel's "SceneRewards" layout, a purchase's
// package shown while the hub is revealed (each pop-up removing itself when its animation ends),
// the progress pop-ups after a won level, and a hub reveal after a team event ended that reads the
// team's group and scores, stores them and settles the event.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakePingService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizedTexts.h"
#include "src/player/EventTeam.h"
#include "src/player/goals/GoalFactory.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/views/OnlineUtil.h"
#include "tests/menus/HubFixture.h"
#include "tests/player/team/TeamTestSupport.h"

namespace root_test {
namespace {

class HubRewardsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterLocalizedTextComponents();
    RegisterGoalTypes();
  }
  SceneRewardAnimationHandler& Handler() { return *Play().sceneRewardAnimHandler; }
  // The shown pop-ups under the container, by template name.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    engine::Transform* container = Handler().rewardContainer.Get();
    if (!container) return names;
    for (int i = 0; i < container->childCount(); ++i) {
      engine::GameObject* go = container->GetChild(i)->gameObject();
      if (go->activeSelf()) names.push_back(go->name().substr(0, go->name().find("(Clone)")));
    }
    return names;
  }
};

TEST_F(HubRewardsTest, APurchaseWhileTheHubIsRevealedShowsItsPackageAndThePopupsGoAway) {
  Load();
  GoToHub();
  ASSERT_TRUE(Handler().rewardContainer);
  for (auto* prefab : {Handler().powerupRewardPrefab.Get(), Handler().virezeRewardPrefab.Get(),
                       Handler().removeAdsRewardPrefab.Get(), Handler().eventRewardPrefab.Get()})
    ASSERT_NE(prefab, nullptr);
  RewardPackage package;
  package.virezeMoney = 50;
  package.pomblestones = 2;
  Profile().AwardReward(&package, "test purchase");
  Hub().OnStorePurchaseSuccess("qorb_pack", "EUR", "1,99", std::make_shared<const RewardPackage>(package));
  EXPECT_EQ(Shown(), std::vector<std::string>{"VirezeMoney"});
  auto* count = FindUtil::Child<engine::Text>(Handler().rewardContainer->GetChild(0), "Count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "50");
  Frames(1.1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"VirezeMoney", "Rederertones"}));
  // Each clone's clip ends by destroying it.
  Frames(2.5);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Handler().rewardContainer->childCount(), 0);
  EXPECT_EQ(Handler().runningSequences, 0);

  // A hidden hub shows nothing.
  ui->MoveToEvents();
  Frames(1.0);
  Hub().OnStorePurchaseSuccess("qorb_pack", "EUR", "1,99", std::make_shared<const RewardPackage>(package));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(HubRewardsTest, AfterAWonLevelTheProgressOfGoalsAndTheTeamGoalIsShownOnce) {
  Load();
  Profile().levelIndex = 8;
  Profile().dailyGoals[0] = GetGoal("BeatLevels", 10, EventRewards{}, 1);
  Profile().dailyGoals[0]->currentCount = 5;
  Profile().dailyGoals[1] = GetGoal("MergeVirezes", 4, EventRewards{}, 2);
  Profile().previousGoalProgress = {0.2f, 0.0f, 0.0f};
  Profile().currentTeamGoal = GetGoal("PopRedererGeneral:ev1", -1, std::nullopt, -1);
  Profile().currentTeamGoal->currentCount = 3;
  Profile().previousTeamGoalCount = 1;
  GoToHub(AfterWin());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Event", "Goal"}));
  EXPECT_EQ(Profile().previousTeamGoalCount, 3);
  EXPECT_FLOAT_EQ(Profile().previousGoalProgress[0], 0.5f);
  EXPECT_FLOAT_EQ(Profile().previousGoalProgress[1], 0.0f);
  Frames(3.0);
  GoToHub(AfterWin());
  EXPECT_TRUE(Shown().empty());  // nothing moved since
}

class HubTeamEventTest : public HubRewardsTest {
 protected:
  void Ended(const std::string& id) {
    auto event = std::make_shared<TeamGoal>();
    event->id = id;
    event->startDate = DateTime(0);
    event->endDate = DateTime(TimeUtil::OnlineTime().Ticks() - PlayerProfileData::TICKS_PER_HOUR);
    event->metadata.flavor = "pops";
    auto sku = std::make_shared<Sku>();
    sku->events = {event};
    TeamGoalFlavour flavour{"PopRedererGeneral", {10, 50, 1000}, {}, {}};
    flavour.milestoneRewards = {{RewardData{"VirezeMoney", 5}}, {RewardData{"VirezeMoney", 7}}, {}};
    flavour.leaderboardRewards = {{RewardData{"Rederertones", 3}}, {RewardData{"Rederertones", 2}}, {}, {}};
    sku->gameEvents.teamGoalFlavors.emplace("pops", flavour);
    SkuSettings::SetInstance(sku);
  }
  team_test::TeamBackend backend;
};

TEST_F(HubTeamEventTest, AnEndedEventReadsTheTeamStoresItInScoreOrderAndSettles) {
  Load();
  Ended("ev1");
  const std::string self = "devX";  // the device the team writes its scores under
  backend.service.lobbies.push_back({"lobby1", "quorbit:teams:ev1", 10, {"devB", self, "devC"}});
  auto& board = backend.service.boards["team:event:ev1"];
  board["devB"] = {30, R"({"DisplayName":"Bo"})"};
  board[self] = {40, R"({"DisplayName":"Me"})"};
  board["devC"] = {0, R"({"DisplayName":"Cy"})"};
  ui->player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
  Profile().currentTeamGoal = GetGoal("PopRedererGeneral:ev1", -1, std::nullopt, -1);
  OnlineUtil::lastInternetCheck = std::make_pair(DateTime::UtcNow(), true);
  const int money = Profile().virezeMoney;
  const int stones = Profile().redereRtones;

  GoToHub();
  const auto groups = backend.service.To("/matchmaking/group/get");
  const auto reads = backend.service.To("/leaderboard/anon/scores");
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(groups[0].timeout, TimeSpan::FromSeconds(5));
  EXPECT_EQ(reads[0].timeout, TimeSpan::FromSeconds(5));
  // Team total 70: milestones 0 and 1 reached; first place: tier 0.
  EXPECT_EQ(Profile().virezeMoney, money + 12);
  EXPECT_EQ(Profile().redereRtones, stones + 3);
  EXPECT_EQ(analytics->Named("GainedVirezeMoney").empty(), false);
  // Settled: the membership is left, so the event pays once.
  EXPECT_FALSE(ui->player->EventTeam());
  EXPECT_FALSE(Profile().currentTeamEvent);
  EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, -1);
  GoToHub();
  EXPECT_EQ(Profile().virezeMoney, money + 12);
  EXPECT_EQ(backend.service.To("/leaderboard/anon/scores").size(), 1u);
}

TEST_F(HubTeamEventTest, OfflineTheStoredScoresDecideAndAFailedReadIsLogged) {
  Load();
  Ended("ev1");
  ui->player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
  // Stored from an earlier read: the player (by the id the score is written under) is third.
  const std::string self = "devX";  // the device the team writes its scores under
  Profile().currentTeamEvent->teamIDs = std::vector<std::optional<std::string>>{"a", "b", self};
  Profile().currentTeamEvent->teamScores = std::vector<std::int32_t>{6, 3, 2};
  backend.service.offline = true;
  OnlineUtil::lastInternetCheck = std::make_pair(DateTime::UtcNow(), true);
  const int money = Profile().virezeMoney;
  const int stones = Profile().redereRtones;
  GoToHub();
  // The read failed: logged, and the event is not settled on a guess.
  EXPECT_TRUE(ui->player->EventTeam());
  EXPECT_EQ(Profile().virezeMoney, money);

  // Without internet the stored rows decide: total 11, milestone 0; position 2: tier 1.
  backend.service.offline = false;
  OnlineUtil::lastInternetCheck.reset();
  auto ping = std::make_shared<engine::FakePingService>();
  ping->replies.SetDefault(std::nullopt);  // no echo comes back
  engine::PlatformServices::SetPing(ping);
  GoToHub();
  EXPECT_TRUE(backend.service.To("/leaderboard/anon/scores").empty());
  EXPECT_EQ(Profile().virezeMoney, money + 5);
  EXPECT_EQ(Profile().redereRtones, stones + 2);
  EXPECT_FALSE(ui->player->EventTeam());
}

// A player whose id is not among the stored team rows ranks first (tier 0), not last.
TEST_F(HubTeamEventTest, APlayerMissingFromTheTeamListGetsTheTopTier) {
  Load();
  Ended("ev1");
  ui->player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
  Profile().currentTeamEvent->teamIDs = std::vector<std::optional<std::string>>{"a", "b", "c"};
  Profile().currentTeamEvent->teamScores = std::vector<std::int32_t>{6, 3, 2};
  auto ping = std::make_shared<engine::FakePingService>();
  ping->replies.SetDefault(std::nullopt);  // offline: the stored rows decide
  engine::PlatformServices::SetPing(ping);
  const int money = Profile().virezeMoney;
  const int stones = Profile().redereRtones;
  GoToHub();
  EXPECT_EQ(Profile().virezeMoney, money + 5) << "total 11: milestone 0";
  EXPECT_EQ(Profile().redereRtones, stones + 3) << "tier 0's rank reward";
  EXPECT_FALSE(ui->player->EventTeam());
}

}  // namespace
}  // namespace root_test
