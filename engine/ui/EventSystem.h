#pragma once
// Finds the widgets under a pointer. RaycastAll tests every enabled raycast-target Graphic on an
// enabled canvas in the loaded scenes against the pointer's screen position and lists the hits
// topmost first: overlay canvases above the others, then higher canvas sorting order, then
// later in the drawing order (pre-order over the scenes' objects). Main thread only.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem : public Behaviour {
 public:
  EventSystem() = default;

  // The first enabled event system (in the order they were enabled), or nullptr.
  static EventSystem* current();

  // Clears `results`, then fills it with the hits.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // Whether any widget is under the mouse.
  bool IsPointerOverGameObject() const;

  static void ResetForTests();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
