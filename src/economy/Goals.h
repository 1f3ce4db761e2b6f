#pragma once
// The daily-goals screen: three goal slots, each active (a goal with its progress and reward),
// resting on a 6-hour cooldown, ready for a new goal, or locked until a scene is completed; the
// selection popup of a ready slot; collecting a finished goal and skipping an unfinished one.
// The screen counts nothing (the profile forwards play to the goals) and makes no backend call;
// every cooldown runs on the server-corrected clock. Choosing and skipping do not save by
// themselves: the choice reaches storage with the next save. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/economy/GoalObject.h"
#include "src/economy/GoalSelectPopup.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Quorbit {

class BasicPopup;

class Goals : public SceneScreen {
 public:
  static constexpr std::int64_t kCooldownTicks = 6 * 36'000'000'000LL;

  Goals();
  ~Goals() override;

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void OnGoBack() override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;

  void UpdateGoals();
  void ShowNewGoals(int index);
  void CloseGoalPopup();
  void CollectGoal(int index);
  void RemoveGoal(int index);
  void OnRemoveGoal(int index);

  void OnWikiClicked();
  void OnThemesClicked();
  void OnHomeClicked();
  void OnSceneStoreClicked();
  void OnStoreClicked();
  void CompleteAll() {}
  void ResetTimers() {}

  std::unique_ptr<HudBar> hudBar;
  MainMenuButtonGroup mainMenuButtonGroup;
  std::unique_ptr<SceneRewardAnimationHandler> sceneRewardAnimHandler;
  engine::Ref<engine::Transform> goalsContainer;
  engine::Ref<engine::GameObject> goalPrefab;
  engine::Ref<engine::Transform> goalSelectPopupContainer;
  std::unique_ptr<GoalSelectPopup> goalSelectPopup;
  std::vector<std::unique_ptr<GoalObject>> currentGoals;
  engine::Ref<engine::Image> bgImage;
  std::unique_ptr<BasicPopup> popup;
  bool runningTutorial = false;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
