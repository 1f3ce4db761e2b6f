#pragma once
// Replays an animator state a set number of times: each entry counts down and keeps a boolean
// parameter true while repeats remain; the state's authored transitions loop on that parameter.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace Quorbit {

class AnimatorRepeat : public engine::StateMachineBehaviour {
 public:
  AnimatorRepeat() = default;

  int repeatCount = 1;
  std::string booleanVariableName;
  int repeatsRemaining = 0;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Quorbit
