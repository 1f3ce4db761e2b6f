#pragma once
// The reward pop-ups of a screen with a HUD bar: for each kind of reward a template is cloned into
// the reward container, its "Count" (and for powerups its "Icon") filled in and the clone shown;
// vireze money, pomblestones and lives also make the HUD bar count up from the old value. A
// package plays one pop-up per non-empty part in a fixed order, 1000 ms apart.
//
// The handler never grants: callers award the package first and the old values are taken from the
// already-updated profile. Each Reveal clears leftover pop-ups and stops the running sequences at
// their next check (the powerup entries of a package are not interrupted); destroying the handler
// ends them at once. Templates sit under the "SceneRewards" root, outside "RewardContainer"; each
// clone removes itself when its animation ends (DestroyOnAnimationEvent). Main thread only.
#include <cstdint>
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/model/PowerUpType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class HudBar;
class RewardPackage;
class RuzavevArededUdedur;

class SceneRewardAnimationHandler {
 public:
  // The pause after each pop-up of a package.
  static constexpr int kPauseMs = 1000;

  SceneRewardAnimationHandler();
  ~SceneRewardAnimationHandler();
  SceneRewardAnimationHandler(const SceneRewardAnimationHandler&) = delete;
  SceneRewardAnimationHandler& operator=(const SceneRewardAnimationHandler&) = delete;

  // root: the screen's "SceneRewards" object (activated here); hudBar: the screen's bar (not owned).
  void Init(engine::Transform* root, HudBar* hudBar);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player);
  void Reveal();

  void UpdateVirezeMoney();
  void UpdatePombletonium();
  void UpdateLives();

  void PlayVirezeMoneyUpdateAnimation(int oldValue, int virezeMoneyReward);
  void PlayRederertonesUpdateAnimation(int oldValue, int pomblestoneReward);
  void PlayPombletoniumUpdateAnimation(int pombletoniumReward);
  void PlayLivesUpdateAnimation(int oldValue, int livesReward);
  // Minutes, shown as whole hours (truncated) and the "HRS" text.
  void PlayInfiniteLivesUpdateAnimation(int livesReward);
  void PlayPowerupUpdateAnimation(int powerupReward, PowerUpType powerup);
  void PlaySceneXpUpdateAnimation();
  void PlayGenericItemAnimation(int count);
  void PlayCanisterAnimation();
  void PlayRemoveAdAnimation();
  void PlayGoalAnimation();
  void PlayEventAnimation();

  // Starts the package's sequence and returns at its first pause; null plays nothing. The package
  // is kept by the sequence.
  void PlayRewardAnimations(std::shared_ptr<const RewardPackage> package);
  void PlayRewardAnimations(const RewardPackage* package);

  std::shared_ptr<RuzavevArededUdedur> player;
  engine::Ref<engine::GameObject> animationHandler;
  engine::Ref<engine::Transform> rewardContainer;
  HudBar* hudBar = nullptr;
  engine::Ref<engine::GameObject> powerupRewardPrefab;
  engine::Ref<engine::GameObject> virezeRewardPrefab;
  engine::Ref<engine::GameObject> pomblestonesRewardPrefab;
  engine::Ref<engine::GameObject> livesRewardPrefab;
  engine::Ref<engine::GameObject> infiniteLivesRewardPrefab;
  engine::Ref<engine::GameObject> pombletoniumRewardPrefab;
  engine::Ref<engine::GameObject> sceneXpRewardPrefab;
  engine::Ref<engine::GameObject> genericRewardPrefab;
  engine::Ref<engine::GameObject> canisterRewardPrefab;
  engine::Ref<engine::GameObject> goalRewardPrefab;
  engine::Ref<engine::GameObject> eventRewardPrefab;
  engine::Ref<engine::GameObject> removeAdsRewardPrefab;
  std::unique_ptr<engine::CancellationTokenSource> token;
  // Sequences started and not yet ended (tests and the benchmark read it).
  int runningSequences = 0;

 private:
  // A shown clone of the template (under the container), with its "Count" set when given; null
  // when the template or container is missing (the lookup logged it).
  engine::GameObject* ShowPopup(engine::GameObject* prefab, const std::string* count);
  static engine::Task<> Sequence(std::weak_ptr<const int> alive, SceneRewardAnimationHandler* self,
                                 engine::CancellationToken revealed, engine::CancellationToken life,
                                 std::shared_ptr<const RewardPackage> package);

  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  // Cancelled when the handler goes: the pauses of its sequences end at once.
  engine::CancellationTokenSource life_;
};

}  // namespace Quorbit
