// The team-event screen over its shipped scene inside the root view, its team read from the
// stateful fake team service: leaderboard rows and the player's own row (the device id the
// scores are written under), rank panels and medals, the bar, milestones offered one at a time
// and claimed only when their popup closes, the empty progress when offline, without a team or
// after a failed read, the reward list popup, names shown as written, and "HomeButton".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/Sku.h"
#include "src/economy/TeamGoalRules.h"
#include "src/economy/TeamGoals.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TXTimer.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/EventTeam.h"
#include "src/player/goals/GoalFactory.h"
#include "src/shell/hud/EventRewardEntry.h"
#include "src/shell/hud/EventRewardItem.h"
#include "src/shell/views/OnlineUtil.h"
#include "tests/player/team/TeamTestSupport.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

class TeamEventScreenTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    RegisterGoalTypes();
    LocalizationManager::RegisterDataAsset();
    auto config = engine::AssetStore::LoadAssetAsync<LocalizationManager>("Data/Settings/LocalizationManager.asset");
    for (int i = 0; i < 10 && !config.IsDone(); ++i) engine::MainThread::Pump();
    manager = LocalizationManager::Instance();
    manager->Initialise(false);
    auto english = manager->LoadAsync(Language::English);
    for (int i = 0; i < 20 && !english.IsCompleted(); ++i) engine::MainThread::Pump();
    UiScreenRegistry::RegisterScreen("Events", [] { return std::make_unique<TeamGoals>(); });
    ConstructStartAndLoad();
    auto event = std::make_shared<TeamGoal>();
    event->id = "ev1";
    event->startDate = DateTime(0);
    event->endDate = DateTime(TimeUtil::OnlineTime().Ticks() + 3 * PlayerProfileData::TICKS_PER_HOUR);
    event->metadata.flavor = "pops";
    auto sku = std::make_shared<Sku>();
    sku->events = {event};
    TeamGoalFlavour flavour{"PopRedererGeneral", {100, 250, 500, 1000, 2000}, {}, {}};
    for (int i = 0; i < 5; ++i) flavour.milestoneRewards.push_back({RewardData{"VirezeMoney", 10 * (i + 1)}});
    flavour.leaderboardRewards = {{RewardData{"Rederertones", 4}}, {RewardData{"Rederertones", 3}},
                                  {RewardData{"Rederertones", 2}}, {RewardData{"Rederertones", 1}}};
    sku->gameEvents.teamGoalFlavors.emplace("pops", flavour);
    SkuSettings::SetInstance(sku);
    ui->player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
    OnlineUtil::lastInternetCheck = std::make_pair(DateTime::UtcNow(), true);
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    UiRootTest::TearDown();
  }
  // Members in the service's order with their scores; "devX" is this device.
  void Team(const std::vector<std::pair<std::string, int>>& members) {
    backend.service.lobbies.clear();
    std::vector<std::string> ids;
    for (const auto& m : members) ids.push_back(m.first);
    backend.service.lobbies.push_back({"lobby1", "quorbit:teams:ev1", 10, ids});
    auto& board = backend.service.boards["team:event:ev1"];
    board.clear();
    for (const auto& [id, score] : members) board[id] = {score, R"({"DisplayName":")" + id + R"("})"};
  }
  void Frames(double seconds, float dt = 0.02f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      TXTimer::Tick(dt);
      ui->Update(dt);
    }
  }
  TeamGoals& Screen() { return *dynamic_cast<TeamGoals*>(ui->FindChild("Events")); }
  void Open() {
    ui->MoveToEvents();
    Frames(0.5);
    ASSERT_TRUE(Screen().IsRevealed());
  }
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  RedererBallButton* ButtonIn(engine::GameObject* root, const char* name) {
    return FindUtil::Child<RedererBallButton>(root->transform(), name, true);
  }
  int ShownRows() {
    int n = 0;
    for (auto& row : Screen().leaderboardEntries) n += row.container->activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<float> Bar() {
    std::vector<float> out;
    for (auto& part : Screen().milestoneFillbars) out.push_back(part->fillAmount());
    return out;
  }
  team_test::TeamBackend backend;
  LocalizationManager* manager = nullptr;
};

TEST_F(TeamEventScreenTest, RowsPanelsMedalsAndTheOwnRowByTheDeviceId) {
  Profile().claimedTeamGoalMilestoneReward = 4;  // nothing to offer here
  std::vector<std::pair<std::string, int>> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({i == 4 ? "devX" : "dev" + std::to_string(i), 1200 - i * 10});
  Team({{"a", 40}, {"devX", 30}, {"c", 20}, {"d", 10}});
  Open();
  ASSERT_EQ(Screen().leaderboardEntries.size(), 10u);
  EXPECT_TRUE(Screen().leaderboard->gameObject()->activeSelf());
  EXPECT_EQ(ShownRows(), 4);
  EXPECT_EQ(Screen().playerRank, 1);
  EXPECT_TRUE(Screen().leaderboardEntries[1].topMePanel->activeSelf());
  EXPECT_FALSE(Screen().leaderboardEntries[0].topMePanel->activeSelf());
  EXPECT_EQ(Screen().milestoneGoal->text(), "100/2,000");
  EXPECT_EQ(Screen().eventTitle->text(), manager->GetText("TeamPopRedererGeneral"));

  Team(twelve);
  Screen().Refresh().Forget();
  Frames(0.3);
  EXPECT_EQ(ShownRows(), 10);
  EXPECT_EQ(Screen().playerRank, 4);
  struct Row {
    int index;
    bool top;
  };
  for (const Row& r : {Row{0, true}, Row{2, true}, Row{3, false}, Row{5, false}, Row{6, false}}) {
    SCOPED_TRACE(r.index);
    LeaderboardEntry& row = Screen().leaderboardEntries[static_cast<std::size_t>(r.index)];
    EXPECT_EQ(row.topPanel->activeSelf(), r.top);
    EXPECT_EQ(row.standardPanel->activeSelf(), !r.top);
    EXPECT_EQ(row.rank->text(), std::to_string(r.index + 1));
  }
  EXPECT_EQ(Screen().leaderboardEntries[0].score->text(), "1,200");
  EXPECT_TRUE(Screen().leaderboardEntries[4].standardMePanel->activeSelf());
}

TEST_F(TeamEventScreenTest, MilestonesAreOfferedOneAtATimeAndClaimedWhenTheirPopupCloses) {
  Profile().claimedTeamGoalMilestoneReward = 0;
  Team({{"devX", 400}, {"b", 200}});  // 600: milestones 0 to 2 reached, 0 claimed
  const int money = Profile().virezeMoney;
  Open();
  EXPECT_EQ(Bar(), (std::vector<float>{1, 1, 1, 0.2f, 0}));
  MilestoneRewardPopup& popup = *Screen().milestonePopup;
  ASSERT_TRUE(popup.IsOpen());
  // Offered, not yet claimed; a refresh while it is open offers nothing more.
  EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, 0);
  Screen().Refresh().Forget();
  Frames(0.3);
  Tap(ButtonIn(popup.panel.Get(), "ConfirmButton"));
  EXPECT_EQ(Profile().virezeMoney, money + 20);
  EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, 1);
  // Its close offers the next one.
  Frames(0.3);
  ASSERT_TRUE(popup.IsOpen());
  // The back key closes (and pays) it and stays on the screen.
  Screen().OnGoBack();
  EXPECT_EQ(Profile().virezeMoney, money + 50);
  EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, 2);
  Frames(0.3);
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_TRUE(Screen().IsRevealed());
}

TEST_F(TeamEventScreenTest, OfflineWithoutATeamOrAFailedReadShowEmptyProgress) {
  Profile().claimedTeamGoalMilestoneReward = 0;
  Team({{"devX", 400}, {"b", 200}});
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"read fails", [&] { backend.service.offline = true; }},
      {"no team", [&] { ui->player->SetEventTeam(nullptr); }},
      {"another event's team",
       [&] { ui->player->SetEventTeam(std::make_shared<EventTeam>("ev0", "lobby1", backend.Client("devX"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Open();
    EXPECT_EQ(Screen().milestoneGoal->text(), "0/2,000");
    EXPECT_EQ(Bar(), (std::vector<float>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(Screen().leaderboard->gameObject()->activeSelf());
    EXPECT_FALSE(Screen().milestonePopup->IsOpen());
    EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, 0);
    backend.service.offline = false;
    ui->player->SetEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
    ui->MoveToMainMenu();
    Frames(0.3);
  }
}

TEST_F(TeamEventScreenTest, TheRewardListHighlightsThePlayersTierAndListsMilestonesHighestFirst) {
  Profile().claimedTeamGoalMilestoneReward = 4;
  Team({{"a", 60}, {"b", 50}, {"c", 40}, {"d", 30}, {"devX", 20}});
  Open();
  ASSERT_EQ(Screen().playerRank, 4);
  Tap(Screen().rewardsPopupButton.Get());
  ASSERT_TRUE(Screen().rewardsPopup->activeSelf());
  ASSERT_EQ(Screen().rankRewards.size(), 4u);
  ASSERT_EQ(Screen().milestoneRewards.size(), 5u);
  for (std::size_t k = 0; k < 4; ++k) {
    EventRewardEntry& row = *Screen().rankRewards[k];
    EXPECT_EQ(row.myPanel->activeSelf(), k == 2) << k;
    EXPECT_EQ(row.title->text(), manager->GetText(std::string("Rank") + "ABCD"[k]));
    EXPECT_EQ(row.rewardItems[0]->count->text(), std::to_string(4 - k));
  }
  EventRewardEntry& highest = *Screen().milestoneRewards[0];
  EXPECT_EQ(highest.title->text(), manager->FormatWith("PopRedererGeneral", std::string("2,000")));
  EXPECT_EQ(highest.rewardItems[0]->count->text(), "50");
  EXPECT_EQ(Screen().milestoneRewards[4]->rewardItems[0]->count->text(), "10");
  Screen().OnGoBack();
  EXPECT_FALSE(Screen().rewardsPopup->activeSelf());
}

TEST_F(TeamEventScreenTest, NamesAreShownAsWrittenAndCutTheTimerTicksByTheSecondAndHomeLeavesOnce) {
  Profile().claimedTeamGoalMilestoneReward = 4;
  backend.service.lobbies.push_back({"lobby1", "quorbit:teams:ev1", 10, {"a", "b"}});
  auto& board = backend.service.boards["team:event:ev1"];
  board["a"] = {5, R"({"DisplayName":"<color=#FF0000>x</color>"})"};
  board["b"] = {4, R"({"DisplayName":"abcdefghijklmnopqrstuvwxyz0123"})"};
  Open();
  LeaderboardEntry& first = Screen().leaderboardEntries[0];
  EXPECT_EQ(first.name->text(), "<color=#FF0000>x</color>");
  EXPECT_FALSE(first.name->supportRichText());
  EXPECT_EQ(Screen().leaderboardEntries[1].name->text(), "abcdefghijklmnopqrstuvwx");
  EXPECT_EQ(LeaderboardEntry::ShownName("äöüäöüäöüäöüäöüäöüäöüäöüäöü"), "äöüäöüäöüäöüäöüäöüäöüäöü");

  const int writes = Screen().timerWrites;
  Frames(1.0);
  EXPECT_LE(Screen().timerWrites - writes, 2);
  EXPECT_EQ(Screen().eventTimer->text().substr(0, 3), "02:");

  Journal().clear();
  auto* home = FindUtil::Child<RedererBallButton>(Screen().Root()->transform(), "HomeButton", true);
  Tap(home);
  Frames(0.5);
  EXPECT_FALSE(Screen().IsRevealed());
  EXPECT_FALSE(Screen().SetSprite);
}

TEST_F(TeamEventScreenTest, GoalTypeTitlesInTheActiveLanguage) {
  EXPECT_EQ(TeamGoalRules::Title("PopSpecificRederer:Ceramic"),
            manager->FormatWith("TeamPopSpecificRederer", manager->GetText("Ceramic")));
  EXPECT_EQ(TeamGoalRules::Title("PopSpecificRederer:Ceramic:ev1"), TeamGoalRules::Title("PopSpecificRederer:Ceramic"));
  EXPECT_EQ(TeamGoalRules::Title("BeatLevels"), manager->GetText("TeamBeatLevels"));
  // Pomble goals take their icon from the pomble atlas, not from a file.
  EXPECT_EQ(TeamGoalRules::IconAddress("PopSpecificRederer:Ceramic"), "");
  EXPECT_EQ(TeamGoalRules::IconAddress("BeatLevels"), "Sprites/UI/TeamGoalIcons/LevelSmasher.png");
}

TEST_F(TeamEventScreenTest, AnOlderRefreshAnsweringLateChangesNothingAndOffersNothing) {
  Profile().claimedTeamGoalMilestoneReward = -1;
  Team({{"devX", 50}});
  Open();
  Frames(0.3);
  ASSERT_FALSE(Screen().milestonePopup->IsOpen());
  // Two refreshes under way at once (the button tapped twice, or a reveal during a refresh): the
  // newer one's answer is the one shown, and the milestone is offered once.
  Team({{"devX", 150}, {"b", 20}});
  auto older = Screen().Refresh();
  Team({{"devX", 150}, {"b", 20}, {"c", 5}});
  auto newer = Screen().Refresh();
  Frames(0.5);
  EXPECT_TRUE(older.IsCompleted());
  EXPECT_TRUE(newer.IsCompleted());
  EXPECT_EQ(ShownRows(), 3);
  EXPECT_EQ(Screen().milestoneGoal->text(), "175/2,000");
  EXPECT_TRUE(Screen().milestonePopup->IsOpen());
  EXPECT_EQ(analytics->Named("MilestoneComplete").size(), 1u);
}

// A milestone is paid once whatever the order of screens, score reads and the event's end: Home
// during the read or with the offer open takes the offer along unpaid; the hub paying at the
// event's end (its claim mark set, the membership ended) leaves the old offer nothing to pay.
TEST_F(TeamEventScreenTest, AMilestoneIsPaidOnceWhateverTheOrderOfScreensAndTheEventsEnd) {
  enum class Home { DuringTheScreensRead, DuringThePopupsRead, WithTheOfferOpen };
  for (const Home home : {Home::DuringTheScreensRead, Home::DuringThePopupsRead, Home::WithTheOfferOpen}) {
    SCOPED_TRACE(static_cast<int>(home));
    ui->player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
    Profile().claimedTeamGoalMilestoneReward = -1;
    Team({{"devX", 50}});
    Open();
    Frames(0.3);
    MilestoneRewardPopup& popup = *Screen().milestonePopup;
    ASSERT_FALSE(popup.IsOpen());
    Team({{"devX", 150}});  // milestone 0 (10 money) is due
    const int money = Profile().virezeMoney;
    if (home == Home::DuringTheScreensRead) {
      Screen().Refresh().Forget();
    } else {
      Screen().Refresh().Forget();
      Frames(0.5);
      if (home == Home::DuringThePopupsRead) {
        // The offer's own read is under way (as after the previous offer's close).
        Screen().milestonePopup->Dismiss();
        Screen().milestonePopup->Reveal(Screen().activeTeamGoalEvent, 0).Forget();
        ASSERT_TRUE(popup.IsRevealing());
      } else {
        ASSERT_TRUE(popup.IsOpen());
      }
    }
    Tap(ButtonIn(Screen().Root(), "HomeButton"));
    Frames(0.5);
    EXPECT_FALSE(Screen().IsRevealed());
    EXPECT_FALSE(popup.IsOpen()) << "no offer behind the next screen";
    EXPECT_EQ(Profile().virezeMoney, money);
    EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, -1);

    // The event ends and the hub pays what was due, ending the membership.
    Profile().claimedTeamGoalMilestoneReward = 0;
    Profile().virezeMoney += 10;
    ui->player->ClearEventTeam();
    // The old offer's buttons: nothing more is paid.
    Tap(ButtonIn(popup.panel.Get(), "ConfirmButton"));
    popup.OnGoBack();
    EXPECT_EQ(Profile().virezeMoney, money + 10);
  }
}

// The offer closed after the same milestone was claimed another way pays nothing either.
TEST_F(TeamEventScreenTest, AnOfferWhoseMilestoneWasClaimedMeanwhilePaysNothing) {
  Profile().claimedTeamGoalMilestoneReward = -1;
  Team({{"devX", 150}});
  Open();
  MilestoneRewardPopup& popup = *Screen().milestonePopup;
  ASSERT_TRUE(popup.IsOpen());
  const int money = Profile().virezeMoney;
  Profile().claimedTeamGoalMilestoneReward = 0;
  Tap(ButtonIn(popup.panel.Get(), "ConfirmButton"));
  EXPECT_EQ(Profile().virezeMoney, money);
}

TEST_F(TeamEventScreenTest, TheScreenDestroyedWhileItsRefreshWaitsForTheTeam) {
  Profile().claimedTeamGoalMilestoneReward = -1;
  Team({{"devX", 150}});
  Open();
  Frames(0.3);
  auto refreshing = Screen().Refresh();
  ASSERT_FALSE(refreshing.IsCompleted());  // its score read is under way
  ui.reset();
  for (int i = 0; i < 30; ++i) loop->RunFrames(1, 0.02f, *clock);
  EXPECT_TRUE(refreshing.IsCompleted());
}

}  // namespace
}  // namespace root_test
