#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's rect.
// The fill rect stretches from the start edge to the value and the handle rect sits at it (both
// optional; their anchors are set along the slider's direction).
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Ref<RectTransform> members need the complete type.

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Slider() = default;
  Slider(const Slider& other);

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const { return value_; }
  // Clamped to the range (rounded with wholeNumbers); raises onValueChanged on a change.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Event<float>& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* r);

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
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Event<float> onValueChanged_;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
