#include "src/foundation/AnimatorRepeat.h"

#include "engine/anim/Animator.h"

namespace Quorbit {

void AnimatorRepeat::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                  int /*layerIndex*/) {
  if (!animator) return;
  // The parameter is still true when the state loops back into itself: a repeat.
  if (animator->GetBool(booleanVariableName))
    repeatsRemaining -= 1;
  else
    repeatsRemaining = repeatCount;
  animator->SetBool(booleanVariableName, repeatsRemaining > 0);
}

}  // namespace Quorbit
