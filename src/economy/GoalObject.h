#pragma once
// The widget of one daily-goal slot on the goals screen, or of one candidate in the selection
// popup: an active goal with its title, rewards and progress, a locked slot, a resting slot with
// its countdown, or a slot ready for a new goal. Each state shows one of four containers. A click
// whose callback the widget was not given does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class AchievableEvent;
class RedererBallButton;
class RewardPackage;

class GoalObject {
 public:
  using IndexAction = std::function<void(int)>;

  GoalObject() = default;
  GoalObject(const GoalObject&) = delete;
  GoalObject& operator=(const GoalObject&) = delete;

  void Init(engine::Transform* container, int index, IndexAction onCollectGoal, IndexAction onSelectGoal,
            IndexAction onRemoveGoal, IndexAction onShowNewGoalsPopup);
  // Title, progress, reward items and icons of the goal (which the caller keeps alive).
  void SetGoalData(const AchievableEvent* goal);
  void SetActive(bool selectable);
  void SetLocked();
  void SetTimer(std::int64_t ticksRemaining);
  // Only the text, and only when the shown second changes.
  void UpdateTimer(std::int64_t ticksRemaining);
  void SetAvailable();

  void RemoveGoal();
  void CollectGoal();
  void SelectGoal();
  void ShowNewGoals();
  // The developer button's action: nothing.
  void DebugSetGoalProgress() {}

  void SetVirezeMoneyReward(const RewardPackage& package);
  void SetPombletoniumReward(const RewardPackage& package);
  void SetLivesReward(const RewardPackage& package);
  void SetPowerUpReward(const RewardPackage& package);
  void SetRederertonesReward(const RewardPackage& package);
  void CreateReward(int rewardCount, const std::string& rewardIconSpriteKey);
  static std::string GetSpriteName(const std::string& goalId);
  // The state's container shown, the other three hidden.
  void ShowOnly(engine::GameObject* container);

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> activeGoalContainer;
  engine::Ref<engine::Image> activeGoalLargeIcon;
  engine::Ref<engine::Text> activeGoalTitle;
  engine::Ref<RedererBallButton> activeGoalRemoveButton;
  engine::Ref<engine::GameObject> activeGoalCollectTick;
  engine::Ref<engine::Transform> rewardsContainer;
  engine::Ref<engine::GameObject> rewardPrefab;
  engine::Ref<engine::GameObject> activeGoalFillbarContainer;
  engine::Ref<engine::Image> activeGoalSmallIcon;
  engine::Ref<engine::Image> activeGoalFillbar;
  engine::Ref<engine::Text> activeGoalCount;
  engine::Ref<RedererBallButton> activeGoalCollectButton;
  engine::Ref<RedererBallButton> activeGoalSelectButton;
  engine::Ref<engine::GameObject> lockedGoalContainer;
  engine::Ref<engine::Text> lockedGoalText;
  engine::Ref<engine::GameObject> timerGoalContainer;
  engine::Ref<engine::Text> timerGoalTimerText;
  engine::Ref<engine::GameObject> readyGoalContainer;
  engine::Ref<engine::GameObject> debugContainer;
  const AchievableEvent* goalData = nullptr;
  int index = 0;
  IndexAction onCollectGoal;
  IndexAction onSelectGoal;
  IndexAction onRemoveGoal;
  IndexAction onShowNewGoalsPopup;

  // How often the timer text was written (it changes once a second at most).
  int timerWrites = 0;

 private:
  std::string shownTimer_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
