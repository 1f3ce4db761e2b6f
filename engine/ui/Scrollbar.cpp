/*
 * Shows a value and a visible share as the position and length of a handle, and turns presses and
 * drags on the bar into new values. The handle is placed purely through its anchors, as fractions
 * of its parent, so the parent is the track that drags are measured against. Set snaps a value,
 * stores it, redraws the handle and then notifies. Loading and enabling write the value directly
 * and raise no event.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/ui/ScreenPoint.h"

namespace engine {

// Listeners and a running drag are not carried over to the copy.
Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      handleRect_(other.handleRect_),
      direction_(other.direction_),
      value_(other.value_),
      size_(other.size_),
      numberOfSteps_(other.numberOfSteps_) {}

void Scrollbar::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size_ = std::isnan(s) ? 0.0f : Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  numberOfSteps_ = n < 0 ? 0 : n;
  // The current value may lie between the new steps, so it is snapped again, and listeners hear of
  // it if it moves.
  Set(value_, true);
}

// Steps include both ends, so 5 steps lie 0.25 apart: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
// With 0 or 1 steps the value stays continuous, which also keeps the divisor from being 0. NaN
// becomes 0.
float Scrollbar::Snap(float v) const {
  v = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
  if (numberOfSteps_ > 1) {
    const float steps = static_cast<float>(numberOfSteps_ - 1);
    v = static_cast<float>(Mathf::RoundToInt(v * steps)) / steps;
  }
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  v = Snap(v);
  // Compared after snapping, so a drag within one step causes neither a redraw nor an event.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  value_ = Snap(value_);
  UpdateVisuals();
}

RectTransform* Scrollbar::container() const {
  RectTransform* h = handleRect_.Get();
  return h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect_.Get();
  if (!h) return;
  const int a = axis();
  // The value covers only the room the handle leaves free. Value 0.2 with size 0.25 starts at 0.2
  // * 0.75 = 0.15 and ends at 0.4; reversed, the handle spans 0.6 to 0.85. The anchors on the
  // other axis keep their values.
  const float start = value_ * (1.0f - size_);
  Vector2 lo = h->anchorMin(), hi = h->anchorMax();
  if (reversed()) {
    lo[a] = 1.0f - start - size_;
    hi[a] = 1.0f - start;
  } else {
    lo[a] = start;
    hi[a] = start + size_;
  }
  h->SetAnchorMin(lo);
  h->SetAnchorMax(hi);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  RectTransform* h = handleRect_.Get();
  if (!IsInteractable() || !h) return;
  // A press on the handle itself only grabs it; beside it the bar pages towards the press.
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(h, eventData.position, local)) return;
  const Rect r = h->rect();
  const int a = axis();
  const float lo = a == 0 ? r.xMin() : r.yMin(), hi = a == 0 ? r.xMax() : r.yMax();
  const float p = local[a];
  if (p >= lo && p <= hi) return;
  // On a reversed bar the end lies on the low side, so the comparison flips. The step is one
  // handle size: value 0.5 with size 0.2 asks for 0.7 or 0.3.
  const bool towardsEnd = (p > hi) != reversed();
  SetValue(value_ + (towardsEnd ? size_ : -size_));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = false;
  RectTransform* h = handleRect_.Get();
  if (!IsInteractable() || !h || !container()) return;
  dragOffset_ = Vector2::zero();
  Vector2 local;
  // Uses the press position, as the pointer has already moved by the time the drag begins. A press
  // outside the handle leaves the offset at 0, which centres the handle on the pointer.
  if (ScreenPointToLocalPointInRectangle(h, eventData.pressPosition, local)) {
    const Rect r = h->rect();
    if (r.Contains(local)) dragOffset_ = local - r.center();
  }
  dragging_ = true;
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  RectTransform* h = handleRect_.Get();
  RectTransform* area = container();
  if (!dragging_ || !IsInteractable() || !h || !area) return;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(area, eventData.position, local)) return;
  const Rect r = area->rect();
  const int a = axis();
  const float length = a == 0 ? r.width : r.height;
  const float remaining = length * (1.0f - size_);
  // A handle that fills the track has no room to travel, and the division below would be by 0.
  if (!(remaining > 0.0f)) return;
  // Where the handle's start edge should be so the grabbed point stays under the pointer.
  const float centre = local[a] - dragOffset_[a] - (a == 0 ? r.xMin() : r.yMin());
  // On a track of 200 with size 0.25, the handle is 50 long and has 150 to travel. A centre at 100
  // puts the start edge at 75, so t is 0.5. Past the track's ends t leaves the range 0 to 1.
  const float startEdge = centre - length * size_ * 0.5f;
  const float t = startEdge / remaining;
  SetValue(reversed() ? 1.0f - t : t);
}

void Scrollbar::ReadFields(FieldReader& in) {
  Selectable::ReadFields(in);
  in.ReadComponent("handleRect", handleRect_);
  int d = 0;
  if (in.Read("direction", d) && d >= 0 && d <= 3) direction_ = static_cast<Direction>(d);
  float s = size_;
  if (in.Read("size", s)) size_ = std::isnan(s) ? 0.0f : Mathf::Clamp01(s);
  int n = numberOfSteps_;
  if (in.Read("numberOfSteps", n)) numberOfSteps_ = n < 0 ? 0 : n;
  // Read after the step count, because the snap below depends on it. The handle is not redrawn
  // here; OnEnable does that.
  in.Read("value", value_);
  value_ = Snap(value_);
}

void Scrollbar::WriteFields(FieldWriter& out) const {
  Selectable::WriteFields(out);
  out.WriteComponent("handleRect", handleRect_);
  out.Write("direction", static_cast<int>(direction_));
  out.Write("size", size_);
  out.Write("numberOfSteps", numberOfSteps_);
  out.Write("value", value_);
}

void Scrollbar::RemapReferences(const ObjectRemap& map) {
  Selectable::RemapReferences(map);
  map.Remap(handleRect_);
}

}  // namespace engine
