#pragma once
// A prop's reaction to a tap in a theme scene: the scene slot calls OnInteract.
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class InteractionAnimator : public engine::Behaviour {
 public:
  virtual void OnInteract() {}
};

}  // namespace Quorbit
