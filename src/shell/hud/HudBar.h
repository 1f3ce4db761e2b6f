#pragma once
// The currency bar at the top of the menu screens and the in-level shop: vireze money, lives with
// the countdown to the next life (or the infinite-lives countdown), pomblestones and the settings
// button. Each owner builds its own bar over its own container and calls Update every frame. The
// bar reads the profile and never writes it; every counter and countdown is rewritten only when
// the value shown changes. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;
class RuzavevArededUdedur;

class HudBar {
 public:
  void Init(engine::Transform* container);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) { player = std::move(p); }
  void Reveal(bool cashOnly);
  void Update();
  void UpdateLives();
  void UpdatePombletonium();
  void UpdateVirezeMoney();
  void PlayVirezeMoneyUpdateAnimation(int oldValue, int virezeMoneyReward);
  void PlayRederertonesUpdateAnimation(int oldValue, int pomblestoneReward);
  void PlayLivesUpdateAnimation(int oldValue, int livesReward);
  void PlayLifeLostAnimation(int oldValue);
  void SetOptionsClickability(bool enable);
  // The settings button: the options screen, fire and forget.
  void OpenOptions();

  std::shared_ptr<RuzavevArededUdedur> player;
  engine::Ref<engine::Text> virezeMoney, oldVirezeMoney, virezeMoneyRewardCount;
  engine::Ref<engine::Animator> virezeMoneyAnim;
  engine::Ref<engine::GameObject> livesContainer;
  engine::Ref<engine::Text> livesText, oldLives, livesRewardCount;
  engine::Ref<engine::Animator> livesAnim;
  engine::Ref<engine::Text> livesTimerText;
  engine::Ref<engine::GameObject> livesTimerContainer;
  engine::Ref<engine::GameObject> infiniteLivesContainer;
  engine::Ref<engine::Text> infiniteLivesTimer;
  engine::Ref<engine::Text> pomblestonesText, oldRederertones, pomblestonesRewardCount;
  engine::Ref<engine::Animator> pomblestonesAnim;
  engine::Ref<RedererBallButton> optionsButton;
  bool cashOnly = false;
  int livesCache = -1;
  int pomblestonesCache = -1;
  int virezeMoneyCache = -1;

  // How often a text was written (the per-frame caches keep it at one per change).
  int textWrites = 0;

 private:
  // Writes a countdown only when its shown text changes.
  void WriteTimer(engine::Text* text, std::string& cache, std::int64_t ticks);
  std::string livesTimerCache_, infiniteTimerCache_;
};

}  // namespace Quorbit
