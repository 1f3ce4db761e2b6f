#pragma once
// Announces a team milestone the player has not taken yet; closing it (its three buttons or the
// back key) grants the milestone's rewards, records the claim in the profile and saves. The
// reveal reads the team's scores first: a failed read leaves the popup shut and the claim as it
// was, so the milestone is offered again on the next refresh. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/economy/TeamGoalRules.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class EventRewardEntry;
class RuzavevArededUdedur;
class SceneRewardAnimationHandler;
class TeamGoal;
struct TeamGoalFlavour;

class MilestoneRewardPopup {
 public:
  MilestoneRewardPopup();
  ~MilestoneRewardPopup();
  MilestoneRewardPopup(const MilestoneRewardPopup&) = delete;
  MilestoneRewardPopup& operator=(const MilestoneRewardPopup&) = delete;

  // Binds "CloseBg", "CloseButton", "ConfirmButton", "RewardItems", "EventTitle", "EventIcon" and
  // "Milestones" with its "Count" and "Fill1" to "Fill5"; the panel starts hidden.
  void Init(engine::Transform* container, SceneRewardAnimationHandler* rewardAnimator, std::function<void()> onClose);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }
  // Offers milestone `rewardLevel` of the event's flavour. A failed score read is logged and
  // shows nothing; an event without a known flavour shows nothing either.
  engine::Task<> Reveal(std::shared_ptr<const TeamGoal> activeTeamGoalEvent, std::int32_t rewardLevel);
  // Once per reveal: records the claim and grants, animates, saves, then onClose. Pays only while
  // the profile still holds the shown event's membership with that milestone unclaimed, so a
  // milestone the hub paid meanwhile (the event ended) or claimed elsewhere is never paid again.
  void Close();
  // The screen went: hides the panel and drops the offer unpaid (the claim stays where it was, so
  // the next visit offers it again); a reveal still reading the scores shows nothing.
  void Dismiss();
  bool OnGoBack();
  bool IsOpen() const;
  // True from the start of a reveal to its end (the score read may take a while).
  bool IsRevealing() const { return revealing_; }
  void SetTitle(const std::string& goalType);
  void GetMilestoneSprite(const std::string& goalType);
  std::int32_t CheckTeamMilestoneProgress(const TeamGoalFlavour& metadata) const;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> milestoneCount;
  std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts> milestoneFillbars;
  engine::Ref<EventRewardEntry> milestoneReward;
  engine::Ref<engine::Text> eventTitle;
  engine::Ref<engine::Image> milestoneIcon;
  std::optional<RewardPackage> rewardPackage;
  std::shared_ptr<RuzavevArededUdedur> player;
  SceneRewardAnimationHandler* rewardAnimator = nullptr;
  std::function<void()> onClose;

 private:
  std::int32_t shownLevel_ = -1;
  std::string shownEventId_;
  bool revealing_ = false;
  // Moved by Dismiss: a reveal that started before it ends without showing.
  int generation_ = 0;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The five "Fill1".."Fill5" images under `milestones` (missing ones logged and left null).
std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts> BindMilestoneFills(engine::Transform* milestones);
std::array<engine::Image*, TeamGoalRules::kBarParts> Raw(
    const std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts>& parts);

}  // namespace Quorbit
