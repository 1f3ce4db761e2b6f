/*
 * Turns the mouse position into a canvas point and passes button queries straight to the engine's
 * input.
 */
#include "src/tools/editor/BInput.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Quorbit {

engine::Vector2 BInput::CursorPositionOnCanvas() {
  engine::Vector2 point{0.0f, 0.0f};
  if (engine::Camera* camera = engine::Camera::main()) {
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    point = {world.x, world.y};
  }
  // Before Init there is no view transform, and the world point is returned without an offset.
  if (viewTransform) point = point - viewTransform->Offset;
  return point;
}

bool BInput::OnDown(int id) { return engine::Input::GetMouseButtonDown(id); }
bool BInput::IsDown(int id) { return engine::Input::GetMouseButton(id); }
bool BInput::OnUp(int id) { return engine::Input::GetMouseButtonUp(id); }

}  // namespace Quorbit
