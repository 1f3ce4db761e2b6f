#pragma once
// A bar with a handle whose length is `size` (a fraction of the bar) and whose place is `value`
// (0 at the start edge, 1 at the end). Dragging the handle moves it with the pointer, keeping
// the point where it was grabbed under the finger; pressing on the bar beside the handle steps
// one handle length towards the press. With numberOfSteps above 1 the value snaps to that many
// evenly spaced positions. The handle is anchored inside its parent (the sliding area).
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Scrollbar() = default;
  // Handlers are not copied with the object.
  Scrollbar(const Scrollbar& other);

  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const { return value_; }
  // Clamped to [0, 1] (snapped with numberOfSteps; NaN reads as 0); raises onValueChanged on a change.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  // Clamped to [0, 1].
  void SetSize(float s);
  int numberOfSteps() const { return numberOfSteps_; }
  // 0 or 1: continuous. Negative counts read as 0.
  void SetNumberOfSteps(int n);
  Event<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Snap(float v) const;
  void UpdateVisuals();
  RectTransform* container() const;
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Event<float> onValueChanged_;
  // Pointer position relative to the handle's centre when the drag began.
  Vector2 dragOffset_;
  bool dragging_ = false;
};

}  // namespace engine
