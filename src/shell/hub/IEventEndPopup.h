#pragma once
// What the hub's play mode asks of the team event's end popup beyond a hosted part: the reward
// animator it plays the rank rewards on when the popup closes, and the reveal with the settled
// event's rank text and rank rewards (the play mode has granted them already). The popup ends
// the membership and saves. The economy registers the real popup under "EventEndPopup" in
// HubParts; a placeholder part does not implement this. Main thread only.
#include <string>
#include <vector>

namespace Quorbit {

class SceneRewardAnimationHandler;
class TeamGoal;
struct RewardData;

class IEventEndPopup {
 public:
  virtual ~IEventEndPopup() = default;
  virtual void SetRewardAnimator(SceneRewardAnimationHandler* rewardAnimator) = 0;
  virtual void Reveal(const TeamGoal& endedEvent, const std::string& leaderboardRank,
                      const std::vector<RewardData>& rewards) = 0;
};

}  // namespace Quorbit
