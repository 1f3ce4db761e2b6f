// The daily-goals screen, the team-event screen and the team event's popups as a player sees
// them: the game started as its executable starts it, headless with the software renderer at
// 540x960 on a fixed clock, the player loaded, then each screen reached by navigation. At each
// view: no missing-child log line, every visible image has a picture that loads, no text is cut
// off; and the view matches its stored image (tests/fixtures/golden/, the same tolerance as the
// other golden views; QUORBIT_UPDATE_GOLDEN=1 rewrites them).
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/Sku.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/EventEndPopup.h"
#include "src/economy/Goals.h"
#include "src/economy/TeamGoals.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/EventTeam.h"
#include "src/player/goals/GoalFactory.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "tests/player/team/TeamTestSupport.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

class EventViewsTest : public GameViewTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-events-"; }
  void View(const std::string& name, engine::GameObject* root) {
    ViewAsStored(name, root);
  }
  // Start-up to the title and the player loaded.
  void StartAndLoad() {
    StartAndLoadPlayer();
  }
  PlayerProfileData& Profile() { return UI::instance->player->Data(); }
  // The shipped settings with an event of the shipped flavour that started an hour ago and ends
  // in `endsIn` ticks (negative: ended).
  void Event(std::int64_t endsIn) {
    auto sku = std::make_shared<Sku>(*SkuSettings::Instance());
    auto event = std::make_shared<TeamGoal>();
    event->id = "ev1";
    const std::int64_t now = TimeUtil::OnlineTime().Ticks();
    event->startDate = DateTime(now - 10 * PlayerProfileData::TICKS_PER_DAY);
    event->endDate = DateTime(now + endsIn);
    event->metadata.flavor = "PomblePopper";
    sku->events = {event};
    SkuSettings::SetInstance(sku);
  }
  void Team() {
    backend.service.lobbies.push_back({"lobby1", "quorbit:teams:ev1", 10, {"devA", "devX", "devB", "devC"}});
    auto& board = backend.service.boards["team:event:ev1"];
    board["devA"] = {280, R"({"DisplayName":"Tamsin"})"};
    board["devX"] = {140, R"({"DisplayName":"You"})"};
    board["devB"] = {95, R"({"DisplayName":"Oskar the Bold of Westmoor"})"};
    board["devC"] = {40, R"({"DisplayName":"Priya"})"};
    UI::instance->player->JoinEventTeam(std::make_shared<EventTeam>("ev1", "lobby1", backend.Client("devX")));
    OnlineUtil::lastInternetCheck = std::make_pair(DateTime::UtcNow(), true);
  }
  static void Tap(RedererBallButton* button) {
    ASSERT_NE(button, nullptr);
    button->Click(0);
  }

  team_test::TeamBackend backend;
};

TEST_F(EventViewsTest, TheGoalsScreenAndItsSelectionPopupLookAsStored) {
  StartAndLoad();
  PlayerProfileData& data = Profile();
  data.completedScenes.insert("ParkPath");
  auto goal = GetGoal("PopRedererGeneral", 150, EventRewards{{RewardData{"VirezeMoney", 30}}}, 1);
  goal->currentCount = 90;
  data.dailyGoals[0] = std::move(goal);
  data.dailyGoalTime[1] = TimeUtil::OnlineTime().Ticks() + 2 * PlayerProfileData::TICKS_PER_HOUR;
  UI::instance->MoveToGoals();
  Frames(60);
  auto& goals = *dynamic_cast<Goals*>(UI::instance->goals);
  ASSERT_TRUE(goals.IsRevealed());
  View("goals", goals.Root());
  goals.ShowNewGoals(1);
  Frames(30);
  ASSERT_TRUE(goals.goalSelectPopupContainer->gameObject()->activeSelf());
  View("goalselect", goals.Root());
}

TEST_F(EventViewsTest, TheTeamEventScreenItsRewardListAndTheMilestonePopupLookAsStored) {
  StartAndLoad();
  Event(2 * PlayerProfileData::TICKS_PER_DAY + 3 * PlayerProfileData::TICKS_PER_HOUR);
  Team();
  // The team's 555 passes three milestones: with all three taken the screen offers none; with
  // two taken, the third.
  Profile().claimedTeamGoalMilestoneReward = 2;
  UI::instance->MoveToEvents();
  Frames(60);
  auto& events = *dynamic_cast<TeamGoals*>(UI::instance->events);
  ASSERT_TRUE(events.IsRevealed());
  ASSERT_FALSE(events.milestonePopup->IsOpen());
  View("events", events.Root());
  Tap(events.rewardsPopupButton.Get());
  Frames(30);
  View("events-rewards", events.Root());
  events.HideRewardsPopup();
  Profile().claimedTeamGoalMilestoneReward = 1;
  events.Refresh().Forget();
  Frames(60);
  ASSERT_TRUE(events.milestonePopup->IsOpen());
  View("milestone", events.Root());
  Tap(FindUtil::Child<RedererBallButton>(events.milestonePopup->panel->transform(), "ConfirmButton"));
  Frames(10);
  EXPECT_EQ(Profile().claimedTeamGoalMilestoneReward, 2);
}

TEST_F(EventViewsTest, TheHubSettlesAnEndedEventWithItsEndPopup) {
  StartAndLoad();
  Event(-PlayerProfileData::TICKS_PER_HOUR);
  Team();
  Profile().levelIndex = 12;
  Profile().claimedTeamGoalMilestoneReward = 0;
  Profile().currentTeamGoal = GetGoal("PopRedererGeneral:ev1", -1, std::nullopt, -1);
  for (TutorialType t : {TutorialType::ShopIntro, TutorialType::ShopOutro, TutorialType::FirstTowerIntro,
                         TutorialType::PombletoniumGain, TutorialType::Pombletonium, TutorialType::LargeSceneItemIntro,
                         TutorialType::LargeSceneItem, TutorialType::DangerClose, TutorialType::EndOfHandHold})
    Profile().SetTutorialAsSeen(t);
  const int stones = Profile().redereRtones;
  UI::instance->MoveToMainMenu();
  Frames(120);
  auto* hub = dynamic_cast<MainMenu*>(UI::instance->mainMenu);
  ASSERT_NE(hub, nullptr);
  auto* popup = dynamic_cast<EventEndPopup*>(hub->GetPlayMode()->eventEndPopup.get());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsOpen());
  // Settled at once: second place of the team (rank tier 1) and milestones 1 and 2 (0 was taken).
  EXPECT_FALSE(Profile().currentTeamEvent);
  EXPECT_EQ(Profile().redereRtones, stones + 1 + 2);
  View("eventend", hub->Root());
  // The hub's back key closes it first; it pays nothing more.
  EXPECT_TRUE(hub->GetPlayMode()->OnGoBack());
  Frames(10);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(Profile().redereRtones, stones + 1 + 2);
  // The next entry of the hub finds no membership: nothing is settled twice.
  UI::instance->MoveToMainMenu();
  Frames(120);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(Profile().redereRtones, stones + 1 + 2);
}

}  // namespace
