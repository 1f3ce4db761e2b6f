#pragma once
// The team-event screen: the active event's title, goal icon and time left, the player's team
// leaderboard, the team's progress on the five-part milestone bar, the reward list popup, and the
// milestone popup for a milestone the team passed whose reward the player has not taken. The
// screen joins no team and tests no eligibility: without a team for the active event it shows
// empty progress. A refresh whose score read fails is logged and shows empty progress too. Main
// thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/economy/LeaderboardEntry.h"
#include "src/economy/MilestoneRewardPopup.h"
#include "src/economy/TeamGoalRules.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class EventRewardEntry;
class RedererBallButton;
class TeamGoal;
struct TeamGoalFlavour;

class TeamGoals : public SceneScreen {
 public:
  TeamGoals();
  ~TeamGoals() override;

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  // Takes the milestone offer down with the screen (unpaid, offered again next visit).
  void Hide(Callback onCompleteCallback) override;
  void OnGoBack() override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;

  // Does nothing without an active event. A newer refresh makes an older one's answer void.
  engine::Task<> Refresh();
  void OnHomeClicked();
  void ShowRewardsPopup();
  void HideRewardsPopup();
  void SetTitle(const std::string& goalType);
  void GetMilestoneSprite(const std::string& goalType, engine::Image* icon);
  // The first milestone the stored team total reaches that the player has not claimed; -1 for
  // none. It only finds: the milestone popup records the claim when it closes.
  std::int32_t CheckMyMilestoneRewards(const TeamGoalFlavour& metadata) const;
  std::int32_t CheckTeamMilestoneProgress(const TeamGoalFlavour& metadata) const;
  // The active event's flavour, null without an event or for an unknown flavour.
  const TeamGoalFlavour* ActiveFlavour() const;

  std::unique_ptr<HudBar> hudBar;
  engine::Ref<engine::Text> eventTitle;
  engine::Ref<engine::Text> eventTimer;
  engine::Ref<engine::Image> milestoneIcon;
  engine::Ref<engine::Text> milestoneGoal;
  std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts> milestoneFillbars;
  engine::Ref<engine::Transform> leaderboard;
  std::vector<LeaderboardEntry> leaderboardEntries;
  engine::Ref<engine::GameObject> rewardsPopup;
  engine::Ref<RedererBallButton> rewardsPopupButton;
  std::vector<engine::Ref<EventRewardEntry>> milestoneRewards;
  std::vector<engine::Ref<EventRewardEntry>> rankRewards;
  std::shared_ptr<const TeamGoal> activeTeamGoalEvent;
  std::unique_ptr<MilestoneRewardPopup> milestonePopup;
  std::unique_ptr<SceneRewardAnimationHandler> sceneRewardAnimHandler;
  engine::Ref<engine::Image> bgImage;
  LeaderboardEntry::IconSetter SetSprite;
  int playerRank = -1;
  // How often the timer text was written (once per shown second at most).
  int timerWrites = 0;

 private:
  // Empty progress: every bar part 0, "0/" + total, the loading mark off, no leaderboard.
  void ShowEmptyProgress(const TeamGoalFlavour& flavour);
  void OfferMilestone();
  std::string shownTimer_;
  int refreshes_ = 0;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
