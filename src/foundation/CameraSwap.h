#pragma once
// Marks a camera object in scene files; it has no fields and does nothing.
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class CameraSwap : public engine::Behaviour {
 public:
  CameraSwap() = default;
};

}  // namespace Quorbit
