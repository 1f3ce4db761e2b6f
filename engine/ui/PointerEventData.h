#pragma once
// One pointer's state as the event system hands it to raycasts and widgets.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;
class GameObject;

struct PointerEventData {
  PointerEventData() = default;
  explicit PointerEventData(EventSystem* system) : eventSystem(system) {}

  EventSystem* eventSystem = nullptr;
  // Screen pixels from the bottom left.
  Vector2 position;
  Vector2 pressPosition;
  // Movement since the previous frame.
  Vector2 delta;
  // -1 the left mouse button, 0 and up touches.
  int pointerId = -1;

  // The topmost hit this frame, and the one when the pointer went down.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object under the pointer that took enter/exit, the one that took the press, and the
  // one being dragged.
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  // Cleared when a drag starts on an object other than the pressed one: the press then
  // raises no click.
  bool eligibleForClick = false;
  // Time of the press, in unscaled seconds.
  float clickTime = 0.0f;
};

}  // namespace engine
