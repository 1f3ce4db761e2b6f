#pragma once
// The hub's result of an ended team event: title and icons of the goal type, the player's rank
// text, the team's final progress and the rank rewards the hub has just granted. Revealing it
// ends the membership and saves (texts and bar are drawn first, from the stored scores); closing
// it plays the rewards' animations and grants nothing. Main thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/economy/TeamGoalRules.h"
#include "src/shell/hub/HubParts.h"
#include "src/shell/hub/IEventEndPopup.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class EventRewardEntry;
struct TeamGoalFlavour;

class EventEndPopup : public IHubPart, public IEventEndPopup {
 public:
  EventEndPopup();
  ~EventEndPopup() override;

  // Binds "CloseBg", "CloseButton", "ConfirmButton", "RewardItems", "EventTitle", "EventIcon"
  // (the goal icon), "Milestones" with its "EventIcon", "Count", "Fill1" to "Fill5", and "Rank".
  void Init(engine::Transform* container, SceneRewardAnimationHandler* rewardAnimator);
  void Reveal(const TeamGoal& activeTeamGoalEvent, const std::string& leaderboardRank,
              const std::vector<RewardData>& rewards) override;
  void Close();
  void SetTitle(const std::string& goalType);
  void GetMilestoneSprite(const std::string& goalType);
  std::int32_t CheckTeamGoalMilestone(const TeamGoalFlavour& metadata) const;
  bool IsOpen() const;

  // IEventEndPopup
  void SetRewardAnimator(SceneRewardAnimationHandler* animator) override { rewardAnimator = animator; }
  // IHubPart: the play mode binds it by its layout and reveals it with the settled event only.
  void Init(engine::Transform* container) override { Init(container, rewardAnimator); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  bool Show() override { return false; }
  // Hidden with the hub: the rewards were granted already, so nothing is lost.
  void Hide() override;
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> milestoneCount;
  std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts> milestoneFillbars;
  engine::Ref<EventRewardEntry> rewardEntry;
  engine::Ref<engine::Text> eventTitle;
  engine::Ref<engine::Image> goalIcon;
  engine::Ref<engine::Image> milestoneIcon;
  engine::Ref<engine::Text> rank;
  std::shared_ptr<RuzavevArededUdedur> player;
  SceneRewardAnimationHandler* rewardAnimator = nullptr;
  std::optional<RewardPackage> rewardPackage;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Registers the end popup with the hub's hosted parts.
void RegisterEventEndPopup();

}  // namespace Quorbit
