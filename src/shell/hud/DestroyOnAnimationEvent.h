#pragma once
// Destroys its object when a clip playing on it raises "DestroySelf": the reward pop-ups end
// their animation with it, so a shown clone removes itself.
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class DestroyOnAnimationEvent : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  DestroyOnAnimationEvent();
  void DestroySelf();
};

// Registers the component for scene files (with the shell's view components).
void RegisterRewardAnimationComponents();

}  // namespace Quorbit
