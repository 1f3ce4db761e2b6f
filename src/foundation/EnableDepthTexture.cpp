/*
 * Adds the depth flag to the camera's existing texture modes, and does nothing without a camera.
 */
#include "src/foundation/EnableDepthTexture.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Quorbit {

void EnableDepthTexture::Start() {
  if (engine::Camera* cam = GetComponent<engine::Camera>())
    cam->SetDepthTextureMode(cam->depthTextureMode() | engine::DepthTextureMode::Depth);
}

}  // namespace Quorbit
