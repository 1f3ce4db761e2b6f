/*
 * Raycasts through the event system at the mouse position and checks the layers of the widgets
 * hit. The layer query that takes only a name gathers the hits first and hands them to the
 * overload taking a list, so both follow the same rules.
 */
#include "src/foundation/InputUtils.h"

#include "engine/core/ScratchList.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace Quorbit {

std::vector<engine::RaycastResult> InputUtils::GetEventSystemRaycastResults() {
  std::vector<engine::RaycastResult> results;
  GetEventSystemRaycastResults(results);
  return results;
}

void InputUtils::GetEventSystemRaycastResults(std::vector<engine::RaycastResult>& results) {
  // Cleared before the early return, so hits from an earlier call do not survive when there is no
  // event system.
  results.clear();
  engine::EventSystem* system = engine::EventSystem::current();
  if (!system) return;
  engine::PointerEventData data(system);
  data.position = engine::Input::mousePosition();
  system->RaycastAll(data, results);
}

bool InputUtils::IsPointerOverUIElement(std::string_view layerName, bool checkAll) {
  // Asked every frame while playing: the results go into a lent list rather than a new one.
  engine::ScratchList<engine::RaycastResult> results;
  GetEventSystemRaycastResults(*results);
  return IsPointerOverUIElement(*results, layerName, checkAll);
}

bool InputUtils::IsPointerOverUIElement(const std::vector<engine::RaycastResult>& results, std::string_view layerName,
                                        bool checkAll) {
  const int layer = engine::LayerMask::NameToLayer(layerName);
  for (const engine::RaycastResult& r : results) {
    const bool onLayer = r.gameObject && r.gameObject->layer() == layer;
    // Without checkAll the first hit decides, even when it has no object. An empty list skips the
    // loop and gives false.
    if (!checkAll) return onLayer;
    if (onLayer) return true;
  }
  return false;
}

}  // namespace Quorbit
