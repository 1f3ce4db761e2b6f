#pragma once
// One widget under a pointer, as EventSystem::RaycastAll reports it.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;
  // Place in the drawing order of all widgets (higher draws later, on top).
  int depth = 0;
  // The root canvas's sorting order.
  int sortingOrder = 0;
  // Place in the result list, 0 for the topmost.
  int index = 0;
  // The hit object's layer (LayerMask::NameToLayer("PlayArea") for the play field).
  int layer = 0;
  Vector2 screenPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
