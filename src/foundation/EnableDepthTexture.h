#pragma once
// Makes the camera on its own object render a depth texture, for shaders that read depth.
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class EnableDepthTexture : public engine::Behaviour {
 public:
  EnableDepthTexture() = default;

 protected:
  void Start() override;
};

}  // namespace Quorbit
