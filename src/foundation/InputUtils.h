#pragma once
// Questions about what the pointer is over.
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/RaycastResult.h"

namespace Quorbit {

class InputUtils : public engine::Behaviour {
 public:
  // Every widget under the mouse, topmost first, through the current event system (none when
  // there is no event system).
  static std::vector<engine::RaycastResult> GetEventSystemRaycastResults();
  // The same into a caller's list (cleared first).
  static void GetEventSystemRaycastResults(std::vector<engine::RaycastResult>& results);
  // Without checkAll: whether the topmost widget under the pointer is on the named layer. With
  // checkAll: whether any of them is.
  static bool IsPointerOverUIElement(std::string_view layerName, bool checkAll = false);
  static bool IsPointerOverUIElement(const std::vector<engine::RaycastResult>& results, std::string_view layerName,
                                     bool checkAll = false);
};

}  // namespace Quorbit
