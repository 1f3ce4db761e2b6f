#pragma once
// Finds the widgets under the pointer and sends them pointer events.
//
// RaycastAll tests every enabled raycast-target Graphic on an enabled canvas in the loaded
// scenes against the pointer's screen position and lists the hits topmost first: overlay
// canvases above the others, then higher canvas sorting order, then later in the drawing order
// (pre-order over the scenes' objects). Graphics under a canvas group that does not block
// raycasts are not hit. Each hit carries its object and the object's layer.
//
// Each frame (Update of the current system) the primary pointer is read from Input and
// processed: the topmost hit's object and its parents get enter/exit as the pointer moves
// between objects; a press goes to the first object up from the hit that takes pointer-down
// (or, failing that, click), and a release over the same object raises click. Moving a pressed
// pointer dragThreshold pixels starts a drag on the first object up from the press that takes
// drag events; when that is not the pressed object (a button in a scroll view), the press is
// released without a click. Handlers on disabled behaviours are passed over. Main thread only.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

class EventSystem : public Behaviour {
 public:
  EventSystem() = default;

  // The first enabled event system (in the order they were enabled), or nullptr.
  static EventSystem* current();

  // Clears `results`, then fills it with the hits.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // Whether any widget is under the mouse.
  bool IsPointerOverGameObject() const;

  // One frame of the primary pointer: where it is, and whether it went down or up this frame
  // (a press and a release in the same frame are handled in that order).
  void ProcessPointer(const Vector2& position, bool pressedThisFrame, bool releasedThisFrame);
  const PointerEventData& pointer() const { return pointer_; }

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old selection and select to the new one (either may be none).
  void SetSelectedGameObject(GameObject* go);

  static void ResetForTests();

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void Release(GameObject* hit);
  void UpdateDrag();

  PointerEventData pointer_;
  // The pointer's last raycast, kept so a frame's cast reuses the list.
  std::vector<RaycastResult> pointerResults_;
  bool hasPosition_ = false;
  bool pressed_ = false;
  std::vector<Ref<GameObject>> hovered_;  // the hit object and its parents, nearest first
  Ref<GameObject> selected_;
  int pixelDragThreshold_ = 10;
};

}  // namespace engine
