// The team event's reward popups and the rules they share with the team screen: the milestone
// index and five-part bar, reward rows, the milestone popup's grant on close (once, whichever
// way it closes, and never after a failed score read), and the hub's end popup that settles the
// event from the stored scores. Layouts are small fixtures built here; the team's scores come from
// the stateful fake team service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/Sku.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/EventEndPopup.h"
#include "src/shell/hud/EventRewardEntry.h"
#include "src/shell/hud/EventRewardItem.h"
#include "src/economy/MilestoneRewardPopup.h"
#include "src/economy/TeamGoalRules.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/EventTeam.h"
#include "src/player/goals/GoalFactory.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/player/team/TeamTestSupport.h"
#include "tests/shell/views/ViewsFixture.h"

namespace {

using namespace Quorbit;

// Ascending score totals for the five milestones, shared by the rule test and by the "pops"
// flavour of the popup fixture. The last one, 2000, is the figure after the slash in the popups'
// count text.
const std::vector<std::int32_t> kCounts{100, 250, 500, 1000, 2000};

// The index is that of the highest milestone the sum has reached, or -1 below the first. Parts up
// to that index are full, the next one fills by the distance between its two neighbouring counts,
// and later ones stay empty. For 300 the index is 1 and the third part is (300 - 250) / (500 -
// 250) = 0.2. For 50 the first part measures from zero, giving 50 / 100 = 0.5.
TEST(TeamGoalRules, MilestoneIndexAndBarParts) {
  struct Case {
    std::int64_t sum;
    std::int32_t index;
    std::vector<float> parts;
  };
  const Case cases[] = {
      {0, -1, {0, 0, 0, 0, 0}},          {50, -1, {0.5f, 0, 0, 0, 0}},     {100, 0, {1, 0, 0, 0, 0}},
      {300, 1, {1, 1, 0.2f, 0, 0}},      {1999, 3, {1, 1, 1, 1, 0.999f}}, {2000, 4, {1, 1, 1, 1, 1}},
      {2400, 4, {1, 1, 1, 1, 1}},
  };
  // The sums cover both sides of a boundary: 1999 is still index 3 with the last part at 999 /
  // 1000, while 2000 counts as reached. Going past the last count, as 2400 does, changes neither
  // index nor bar.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum);
    const std::int32_t m = TeamGoalRules::ProgressIndex(kCounts, c.sum);
    EXPECT_EQ(m, c.index);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(TeamGoalRules::BarPart(kCounts, m, c.sum, i), c.parts[i], 1e-3);
  }
  // A flavour of another shape: the bar uses the counts it has and leaves the rest empty.
  const std::vector<std::int32_t> three{10, 20, 40};
  // With 30 points the second count is reached, so part 2 is (30 - 20) / (40 - 20) = 0.5. Part 3
  // has no count behind it and must give 0 rather than read past the end of the list.
  const std::int32_t m = TeamGoalRules::ProgressIndex(three, 30);
  EXPECT_EQ(m, 1);
  EXPECT_FLOAT_EQ(TeamGoalRules::BarPart(three, m, 30, 2), 0.5f);
  EXPECT_FLOAT_EQ(TeamGoalRules::BarPart(three, m, 30, 3), 0.0f);
  // An empty count list gives the same -1 as a team that has reached nothing, so callers need one
  // check for both.
  EXPECT_EQ(TeamGoalRules::ProgressIndex({}, 30), -1);
  EXPECT_EQ(TeamGoalRules::GroupedNumber(2400), "2,400");
  EXPECT_EQ(TeamGoalRules::GroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(TeamGoalRules::GroupedNumber(999), "999");
}

TEST(TeamGoalRules, IconAddressesByGoalType) {
  // Pairs a goal type with the start of its icon address. Entries ending in a folder leave the
  // file name open, because it depends on the argument after the colon. For BeatLevels the
  // argument makes no difference to the icon.
  const std::pair<const char*, const char*> cases[] = {
      {"BeatLevels", "Sprites/UI/TeamGoalIcons/LevelSmasher.png"},
      {"BeatLevels:ev1", "Sprites/UI/TeamGoalIcons/LevelSmasher.png"},
      {"PopRegenRederer", "Sprites/UI/TeamGoalIcons/RegrowRiot.png"},
      {"HighPointShot", "Sprites/UI/TeamGoalIcons/HighScoreShots.png"},
      {"UseSpecificVireze:BoomerangVireze", "Sprites/Virezes/Portraits/"},
      {"ActivateSpecificPowerup:Maelstrom", "Sprites/PowerupIcons/"},
      // Pomble goals take their picture from the atlas; unknown words and arguments have none.
      {"PopSpecificRederer:Ceramic", ""},
      {"NoSuchGoal", ""},
      {"ActivateSpecificPowerup:Nothing", ""},
  };
  for (const auto& [goalType, prefix] : cases) {
    SCOPED_TRACE(goalType);
    const std::string address = TeamGoalRules::IconAddress(goalType);
    // Every string starts with the empty string, so a prefix check would pass for any address
    // here. Goals without an icon therefore need the exact comparison. The other branch uses rfind
    // at position 0 as a "starts with" test.
    if (std::string(prefix).empty())
      EXPECT_EQ(address, "");
    else
      EXPECT_EQ(address.rfind(prefix, 0), 0u) << address;
  }
}

class TeamPopupsTest : public views_test::ViewsTest {
 protected:
  // Builds one player, devX, who is already in a team for event ev1. The ids have to agree across
  // the pieces: the flavour key "pops" with the event's metadata, "ev1" with the membership and
  // the score board, and "lobby1" with the fake service's lobby.
  void SetUp() override {
    ViewsTest::SetUp();
    RegisterEventRewardComponents();
    RegisterGoalTypes();
    // Settings and analytics are process-wide, so they are reset before this fixture installs its
    // own, and again in TearDown so that later tests do not inherit them.
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    analytics = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsManager::SetSink(analytics);
    AnalyticsManager::enabled = true;
    auto sku = std::make_shared<Sku>();
    TeamGoalFlavour flavour{"PopRedererGeneral", kCounts, {}, {}};
    // Each milestone pays a different sum, 10, 20, 30, 40 and 50, so the player's balance alone
    // tells which milestone was granted: index 0 gives 10 and index 1 gives 20.
    for (int i = 0; i < 5; ++i) flavour.milestoneRewards.push_back({RewardData{"VirezeMoney", 10 * (i + 1)}});
    flavour.leaderboardRewards = {{RewardData{"Rederertones", 3}}, {RewardData{"Rederertones", 2}},
                                  {RewardData{"Rederertones", 1}}, {}};
    sku->gameEvents.teamGoalFlavors.emplace("pops", flavour);
    SkuSettings::SetInstance(sku);
    event = std::make_shared<TeamGoal>();
    event->id = "ev1";
    event->metadata.flavor = "pops";
    player = std::make_shared<RuzavevArededUdedur>();
    player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
    backend.service.lobbies.push_back({"lobby1", "quorbit:teams:ev1", 10, {"devA", "devX"}});
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    ViewsTest::TearDown();
  }
  // Writes both members' scores to the fake service's board. The popups work with the team's sum,
  // so Scores(2300, 100) stands for 2400 points.
  void Scores(int mine, int other) {
    auto& board = backend.service.boards["team:event:ev1"];
    board["devA"] = {other, R"({"DisplayName":"Al"})"};
    board["devX"] = {mine, R"({"DisplayName":"Me"})"};
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::CreateUI(name, parent->transform());
  }
  static RedererBallButton* Button(engine::GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<RedererBallButton>();
  }
  // A reward row with `items` icons, each with its count, icon and powerup marker.
  static EventRewardEntry* Row(engine::GameObject* parent, int items, const std::string& name = "RewardItems") {
    // The entry's title and panels are wired here, but its rewardItems list is not: Init collects
    // the items from the row's children.
    engine::GameObject* row = Child(parent, name);
    auto* entry = row->AddComponent<EventRewardEntry>();
    entry->title = Child(row, "Title")->AddComponent<engine::Text>();
    entry->myPanel = Child(row, "MyPanel");
    entry->standardPanel = Child(row, "StandardPanel");
    for (int k = 0; k < items; ++k) {
      engine::GameObject* go = Child(row, "Item" + std::to_string(k));
      auto* item = go->AddComponent<EventRewardItem>();
      item->count = Child(go, "Count")->AddComponent<engine::Text>();
      item->icon = Child(go, "Icon")->AddComponent<engine::Image>();
      item->pombleObj = Child(go, "PombleObj");
    }
    return entry;
  }
  // The popups' common layout (the end popup's extra rank text and second icon included).
  engine::GameObject* Layout(const std::string& name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    // Each call repoints the map at the newest layout's buttons, so a test that builds several
    // layouts taps the one it made last.
    for (const char* b : {"CloseBg", "CloseButton", "ConfirmButton"}) buttons[b] = Button(root, b);
    Child(root, "EventIcon")->AddComponent<engine::Image>();
    Child(root, "EventTitle")->AddComponent<engine::Text>();
    Child(root, "Rank")->AddComponent<engine::Text>();
    Row(root, 3);
    engine::GameObject* milestones = Child(root, "Milestones");
    Child(milestones, "EventIcon")->AddComponent<engine::Image>();
    Child(milestones, "Count")->AddComponent<engine::Text>();
    for (int i = 1; i <= 5; ++i) Child(milestones, "Fill" + std::to_string(i))->AddComponent<engine::Image>();
    return root;
  }
  // Sends the whole enter, down, up and click sequence, as a real tap would arrive. The assertion
  // on a null target leaves this helper only; the calling test runs on.
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  // Runs the main loop until the task is done. The limit of 50 rounds turns a task that never
  // finishes into a failed assertion instead of a hang.
  template <typename T>
  void Finish(const engine::Task<T>& task) {
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) Pump();
    ASSERT_TRUE(task.IsCompleted());
  }

  // Members are destroyed in reverse order, so the backend outlives the player, whose team
  // membership holds a client made from it.
  team_test::TeamBackend backend;
  std::shared_ptr<RuzavevArededUdedur> player;
  std::shared_ptr<TeamGoal> event;
  std::shared_ptr<RecordingAnalyticsSink> analytics;
  std::map<std::string, RedererBallButton*> buttons;
  // Popups receive a pointer to this handler. They are locals of the test bodies, so they are gone
  // before it is.
  SceneRewardAnimationHandler animator;
};

TEST_F(TeamPopupsTest, ARewardRowShowsAsManyRewardsAsItHasItemsAndMarksPowerups) {
  engine::GameObject* holder = engine::GameObject::CreateUI("Holder");
  EventRewardEntry* row = Row(holder, 3);
  // An item switched off inside the row is no item of it.
  engine::GameObject* hidden = Child(row->gameObject(), "Spare");
  hidden->AddComponent<EventRewardItem>();
  hidden->SetActive(false);
  holder->SetActive(false);  // rows are bound while their popup is hidden
  // The holder is inactive at this point, so no item is active in the hierarchy. Init has to go by
  // each item's own switch to find the three real ones and still leave out the spare.
  row->Init();
  ASSERT_EQ(row->rewardItems.size(), 3u);
  holder->SetActive(true);
  // Describes the row as one string per item: its count, a "+" when the powerup marker is on, or
  // "-" when the item is switched off.
  auto shown = [&] {
    std::vector<std::string> out;
    for (auto& item : row->rewardItems)
      out.push_back(item->gameObject()->activeSelf() ? item->count->text() + (item->pombleObj->activeSelf() ? "+" : "")
                                                     : "-");
    return out;
  };
  const std::string title = "Top";
  row->SetRewards(&title, {RewardData{"VirezeMoney", 1500}, RewardData{"PowerUp:Random:Basic", 2}}, true);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1500", "2+", "-"}));
  EXPECT_EQ(row->title->text(), "Top");
  EXPECT_TRUE(row->myPanel->activeSelf());
  EXPECT_FALSE(row->standardPanel->activeSelf());
  // Four rewards for three items: the fourth is dropped. The third item, switched off by the
  // previous call, must come back on, so a row can be bound again without a reset.
  row->SetRewards(nullptr, {RewardData{"Lives", 1}, RewardData{"PowerUp:Radar", 1}, RewardData{"Rederertones", 4},
                            RewardData{"VirezeMoney", 9}},
                  false);
  EXPECT_EQ(shown(), (std::vector<std::string>{"1", "1+", "4"}));
  EXPECT_EQ(row->title->text(), "Top");  // no title given: the text stays
  EXPECT_FALSE(row->myPanel->activeSelf());
  EXPECT_TRUE(row->standardPanel->activeSelf());
}

TEST_F(TeamPopupsTest, TheMilestonePopupGrantsOnceHoweverItClosesAndRecordsTheClaim) {
  for (const char* how : {"ConfirmButton", "CloseBg", "CloseButton", "back"}) {
    SCOPED_TRACE(how);
    // The player outlives each pass of the loop, so the claim and the balance are put back before
    // the next way of closing is tried.
    player->Data().claimedTeamGoalMilestoneReward = 0;
    player->Data().virezeMoney = 0;
    Scores(2300, 100);
    int closes = 0;
    MilestoneRewardPopup popup;
    popup.Init(Layout("Milestone")->transform(), &animator, [&] { ++closes; });
    popup.SetPlayer(player);
    EXPECT_FALSE(popup.IsOpen());
    // Milestone 1 is offered although the team's 2400 points have reached index 4. The two stay
    // separate: the grant and the claim follow the offered index, while the analytics event
    // carries the reached one.
    auto revealing = popup.Reveal(event, 1);
    Finish(revealing);
    ASSERT_TRUE(popup.IsOpen());
    // The sum is shown uncapped, 2,400 over 2,000, while the bar parts stop at full.
    EXPECT_EQ(popup.milestoneCount->text(), "2,400/2,000");
    for (const auto& part : popup.milestoneFillbars) EXPECT_FLOAT_EQ(part->fillAmount(), 1.0f);
    // The read scores are stored in the profile, highest first.
    EXPECT_EQ(*player->Data().currentTeamEvent->teamScores, (std::vector<std::int32_t>{2300, 100}));
    // Offered is not claimed: a popup that never closes loses nothing.
    EXPECT_EQ(player->Data().claimedTeamGoalMilestoneReward, 0);
    const auto reported = analytics->Named("MilestoneComplete");
    // Must stop the test here, since back() on an empty list is undefined. The recorder keeps
    // events from earlier passes, so the newest one is the one to look at.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().Get("milestone_index"), "4");
    // Taken after the reveal, so saves made while storing the scores do not count. Closing must
    // then add exactly one, covering both the money and the claim.
    const int saves = player->SaveCount();
    if (std::string(how) == "back")
      EXPECT_TRUE(popup.OnGoBack());
    else
      Tap(buttons[how]);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(player->Data().virezeMoney, 20);
    EXPECT_EQ(player->Data().claimedTeamGoalMilestoneReward, 1);
    EXPECT_EQ(player->SaveCount(), saves + 1);
    EXPECT_EQ(closes, 1);
    // Closed again: nothing more.
    popup.Close();
    // A closed popup reports the back press as not handled.
    EXPECT_FALSE(popup.OnGoBack());
    EXPECT_EQ(player->Data().virezeMoney, 20);
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(TeamPopupsTest, AFailedScoreReadLeavesThePopupShutAndTheClaimAsItWas) {
  player->Data().claimedTeamGoalMilestoneReward = 0;
  player->Data().virezeMoney = 0;
  backend.service.offline = true;
  MilestoneRewardPopup popup;
  popup.Init(Layout("Milestone")->transform(), &animator, nullptr);
  popup.SetPlayer(player);
  auto revealing = popup.Reveal(event, 1);
  Finish(revealing);
  // The failed read ends inside Reveal: the task completes without an error. IsRevealing must also
  // be cleared, or the retry below would be turned away as a second offer.
  EXPECT_TRUE(revealing.IsCompletedSuccessfully());
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(popup.IsRevealing());
  EXPECT_EQ(player->Data().claimedTeamGoalMilestoneReward, 0);
  // Closing a popup that never opened must not pay out the milestone it was asked to show.
  popup.Close();
  EXPECT_EQ(player->Data().virezeMoney, 0);
  // The next attempt, once the service answers, offers it.
  backend.service.offline = false;
  // The sum is 300, so the third part is again 50 / 250 = 0.2.
  Scores(300, 0);
  auto again = popup.Reveal(event, 1);
  Finish(again);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(popup.milestoneCount->text(), "300/2,000");
  EXPECT_FLOAT_EQ(popup.milestoneFillbars[2]->fillAmount(), 0.2f);
}

TEST_F(TeamPopupsTest, ACloseCallbackThatDestroysThePopupAndARevealDuringARead) {
  Scores(600, 0);
  player->Data().virezeMoney = 0;
  auto popup = std::make_unique<MilestoneRewardPopup>();
  // The callback destroys the popup from inside its own close. The grant and the claim must be
  // finished before the callback runs, and the popup must not touch its members afterwards.
  popup->Init(Layout("Milestone")->transform(), &animator, [&] { popup.reset(); });
  popup->SetPlayer(player);
  auto first = popup->Reveal(event, 0);
  // A second offer while the first is read is not taken: it would hide the first's reward.
  auto second = popup->Reveal(event, 1);
  // The refused call returns a task that is already complete, without waiting for the first read.
  EXPECT_TRUE(second.IsCompleted());
  Finish(first);
  ASSERT_TRUE(popup->IsOpen());
  Tap(buttons["ConfirmButton"]);
  EXPECT_EQ(popup, nullptr);
  // 10 is the pay of milestone 0, the first offer. Had the second replaced it, the balance would
  // be 20.
  EXPECT_EQ(player->Data().virezeMoney, 10);
  EXPECT_EQ(player->Data().claimedTeamGoalMilestoneReward, 0);

  // Destroyed while its read is under way: the read's end touches nothing.
  auto late = std::make_unique<MilestoneRewardPopup>();
  late->Init(Layout("Milestone2")->transform(), &animator, nullptr);
  late->SetPlayer(player);
  auto pending = late->Reveal(event, 1);
  late.reset();
  // The task still has to complete after its popup is gone, and the balance stays at the 10
  // granted above.
  Finish(pending);
  EXPECT_EQ(player->Data().virezeMoney, 10);
}

TEST_F(TeamPopupsTest, TheEndPopupDrawsTheStoredScoresThenEndsTheMembershipAndItsCloseGrantsNothing) {
  // The service's board is left empty, so the 300 points shown below can only come from these
  // stored scores. Nothing is pumped either: this Reveal does its work before it returns.
  player->Data().currentTeamEvent->teamScores = std::vector<std::int32_t>{200, 100};
  player->Data().claimedTeamGoalMilestoneReward = 1;
  EventEndPopup popup;
  popup.Init(Layout("End")->transform(), &animator);
  popup.SetPlayer(player);
  const int saves = player->SaveCount();
  popup.Reveal(*event, "1st place", {RewardData{"Rederertones", 3}});
  ASSERT_TRUE(popup.IsOpen());
  EXPECT_EQ(popup.milestoneCount->text(), "300/2,000");
  EXPECT_EQ(popup.rank->text(), "1st place");
  EXPECT_FLOAT_EQ(popup.milestoneFillbars[2]->fillAmount(), 0.2f);
  EXPECT_EQ(popup.rewardEntry->rewardItems[0]->count->text(), "3");
  EXPECT_FALSE(popup.rewardEntry->rewardItems[1]->gameObject()->activeSelf());
  // The membership, the stored event and the claim index, back to -1, are cleared by the reveal
  // itself with a single save. The event is thus settled even if the popup is never closed.
  EXPECT_FALSE(player->EventTeam());
  EXPECT_FALSE(player->Data().currentTeamEvent);
  EXPECT_EQ(player->Data().claimedTeamGoalMilestoneReward, -1);
  EXPECT_EQ(player->SaveCount(), saves + 1);
  // The team's index, not the player's rank, is reported.
  EXPECT_EQ(analytics->Named("MilestoneComplete").back().Get("milestone_index"), "1");
  // Read after the reveal, so the comparison isolates the close. The reward list passed in is for
  // display, and closing must not add it to the balance.
  const int stones = player->Data().redereRtones;
  EXPECT_TRUE(popup.OnGoBack());
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_EQ(player->Data().redereRtones, stones);
  EXPECT_FALSE(popup.OnGoBack());
}

TEST_F(TeamPopupsTest, AnEndPopupWithoutItsLayoutOrFlavourStillSettlesTheEvent) {
  EventEndPopup popup;
  popup.Init(nullptr, &animator);
  popup.SetPlayer(player);
  // No flavour is registered under this key, so there are no counts or rewards to draw, on top of
  // the missing layout. The popup stays shut, yet the event is cleared from the player's data and
  // no reward package is left behind.
  event->metadata.flavor = "gone";
  popup.Reveal(*event, "x", {});
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(player->Data().currentTeamEvent);
  EXPECT_FALSE(popup.rewardPackage);
}

}  // namespace
