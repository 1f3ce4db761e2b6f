#pragma once
// Scrolls a content rect inside a viewport by dragging. Clamped keeps the content covering the
// viewport; Elastic lets it overshoot while dragged and springs it back (elasticity seconds);
// Unrestricted does neither. With inertia the content keeps moving after release, slowing by
// decelerationRate per second. normalizedPosition is (0,0) at the bottom left of the content,
// (1,1) at the top right. A horizontal or vertical Scrollbar, when given, shows the visible part
// of the content (its size) and where it is (its value), and scrolls the content when moved.
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Scrollbar;

// Ref<RectTransform> members need the complete type.

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  // The scroll rect's own rect transform when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  // Kept in [0, 1] (0 stops at once, 1 never slows): other values would make the content
  // position NaN or run away.
  void SetDecelerationRate(float v) { decelerationRate_ = !(v >= 0.0f) ? 0.0f : (v > 1.0f ? 1.0f : v); }
  const Vector2& velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  Event<Vector2>& onValueChanged() { return onValueChanged_; }

  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
  void RemapReferences(const ObjectRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The content's rect in the viewport's local space.
  Rect ContentBounds() const;
  // How far the content must move to stop overshooting the viewport (zero when inside).
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  static float RubberDelta(float overStretching, float viewSize);
  // Listens to the scrollbars while enabled, and shows the content's place on them.
  void ListenToScrollbars();
  void UpdateScrollbars();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_;
  Event<Vector2> onValueChanged_;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  EventToken horizontalToken_;
  EventToken verticalToken_;

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Vector2 smoothVelocity_;
};

}  // namespace engine
