/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and handle rects. A
 * press or drag becomes a fraction of the bar in UpdateDrag, then a value in SetNormalizedValue,
 * and ends in Set, which clamps, redraws and notifies. Loading writes the value directly, without
 * an event, and OnEnable draws it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScreenPoint.h"

namespace engine {

// onValueChanged_ is left out on purpose of the list, so a copy starts without listeners. A new
// field has to be added here by hand or copies will get its default.
Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_),
      direction_(other.direction_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Needed even when Set returns early: with value 5, moving the range from 0..10 to 4..10 keeps
  // the value but changes its fraction from 0.5 to about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // NaN fails every comparison and could slip through the clamp, so it becomes minValue_.
  if (std::isnan(v)) v = minValue_;
  // Sorting the ends lets minValue_ be the larger one, which makes the value fall along the bar.
  const float lo = Mathf::Min(minValue_, maxValue_), hi = Mathf::Max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = static_cast<float>(Mathf::RoundToInt(v));
  // Rounding can leave the range: with a maximum of 2.6, 2.6 rounds to 3 and is brought back to
  // 2.6, so a fractional end can yield a value that is not whole.
  return Mathf::Clamp(v, lo, hi);
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  // Compared after clamping, so pushing past an end raises no event. It also stops a listener that
  // sets the same value again from recursing.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

// In a range of 0..8, 0.3 gives 2.4, which Set turns into 2 with whole numbers.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Set skips the redraw when the value is unchanged, as after loading, so the anchors are placed
  // here regardless.
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // At a fraction of 0.25 the fill spans 0.75 to 1 when reversed and 0 to 0.25 otherwise.
    // Anchors on the other axis are kept.
    if (reversed()) {
      lo[axis] = 1.0f - n;
      hi[axis] = 1.0f;
    } else {
      lo[axis] = 0.0f;
      hi[axis] = n;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // Measured against the fill's parent when there is one (the bar's area), else the slider.
  RectTransform* area = dynamic_cast<RectTransform*>(transform());
  if (RectTransform* fill = fillRect_.Get())
    if (auto* p = dynamic_cast<RectTransform*>(fill->parent())) area = p;
  Vector2 local;
  if (!area || !ScreenPointToLocalPointInRectangle(area, eventData.position, local)) return;
  const Rect r = area->rect();
  const int axis = horizontal() ? 0 : 1;
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0.0f) return;
  // The rect's origin need not be its left edge: with x = -100 and width 200, a local x of 50
  // gives 150 / 200 = 0.75, or 0.25 when reversed.
  float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  if (reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsInteractable()) UpdateDrag(eventData);
}

// There is no grab offset to record, because OnDrag uses the pointer's absolute position.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::ReadFields(FieldReader& in) {
  Selectable::ReadFields(in);
  in.Read("minValue", minValue_);
  in.Read("maxValue", maxValue_);
  in.Read("wholeNumbers", wholeNumbers_);
  int d = 0;
  if (in.Read("direction", d) && d >= 0 && d <= 3) direction_ = static_cast<Direction>(d);
  in.Read("value", value_);
  // Clamping must follow the reading of the range and wholeNumbers_; against the default 0..1 a
  // saved 50 would become 1.
  value_ = ClampValue(value_);
  in.ReadComponent("fillRect", fillRect_);
  in.ReadComponent("handleRect", handleRect_);
}

void Slider::WriteFields(FieldWriter& out) const {
  Selectable::WriteFields(out);
  out.Write("minValue", minValue_);
  out.Write("maxValue", maxValue_);
  out.Write("wholeNumbers", wholeNumbers_);
  out.Write("direction", static_cast<int>(direction_));
  out.Write("value", value_);
  out.WriteComponent("fillRect", fillRect_);
  out.WriteComponent("handleRect", handleRect_);
}

void Slider::RemapReferences(const ObjectRemap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect_);
  map.Remap(handleRect_);
}

}  // namespace engine
