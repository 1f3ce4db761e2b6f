#pragma once
// The win-streak meter of the pre-game panel: a five-step gauge (animator integer "StreakState")
// with the localized line of the step ("OnFireLevel0" to "OnFireLevel4").
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class MainMenuFireMeter {
 public:
  static constexpr int kTopStep = 4;

  void Init(engine::Transform* container);
  // Step = the smaller of the streak and 4 (a negative streak shows step 0).
  void UpdateMeter(int winStreak);
  void Show();
  void Hide();
  bool IsShown() const;
  int step() const { return step_; }

  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> description;

 private:
  int step_ = 0;
};

}  // namespace Quorbit
