/*
 * Moves a content rect under a viewport by drag, inertia, spring-back or scrollbar, and keeps the
 * scrollbars in step. Drag events and LateUpdate work out a wanted anchored position, correct it
 * with CalculateOffset, which measures in the viewport's local space, and hand it to
 * SetContentAnchoredPosition. That method is the one place that moves the content, refreshes the
 * bars and raises the change event. While a drag is on, LateUpdate only tracks velocity; after
 * release it uses that velocity to carry the content on.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// Takes over references and settings only. Event subscribers, scrollbar tokens, velocity and drag
// state start fresh, so a copy neither shares the source's subscriptions nor begins in the middle
// of a drag.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      horizontalScrollbar_(other.horizontalScrollbar_),
      verticalScrollbar_(other.verticalScrollbar_) {}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  horizontalScrollbar_ = s;
  ListenToScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  verticalScrollbar_ = s;
  ListenToScrollbars();
}

void ScrollRect::OnEnable() { ListenToScrollbars(); }

void ScrollRect::ListenToScrollbars() {
  // The old tokens go first, even when the component turns out to be disabled, so a replaced
  // scrollbar can't keep scrolling this content and repeated calls don't stack subscriptions.
  horizontalToken_.Dispose();
  verticalToken_.Dispose();
  if (!isActiveAndEnabled()) return;
  // The callbacks hold a Ref and test it when they run instead of capturing the raw pointer.
  Ref<ScrollRect> self(this);
  if (Scrollbar* h = horizontalScrollbar_.Get())
    horizontalToken_ = h->onValueChanged().Subscribe([self](float v) {
      if (ScrollRect* s = self.Get(); s && s->isActiveAndEnabled()) s->SetHorizontalNormalizedPosition(v);
    });
  if (Scrollbar* v = verticalScrollbar_.Get())
    verticalToken_ = v->onValueChanged().Subscribe([self](float value) {
      if (ScrollRect* s = self.Get(); s && s->isActiveAndEnabled()) s->SetVerticalNormalizedPosition(value);
    });
  UpdateScrollbars();
}

// Values are set without notifying. With a notification the bar would call back into the
// normalized position setters, which move the content and lead here again.
void ScrollRect::UpdateScrollbars() {
  RectTransform* v = viewport();
  if (!v || !content_) return;
  const Rect view = v->rect(), b = ContentBounds();
  const Vector2 n = normalizedPosition();
  // Visible share of the content; a content that overshoots the view shows a shorter handle.
  auto share = [](float viewSize, float contentSize) {
    // A view of 200 over a content of 800 gives 0.25. Content without extent gives a full handle
    // instead of a division by zero.
    return contentSize > 0.0f ? Mathf::Clamp01(viewSize / contentSize) : 1.0f;
  };
  if (Scrollbar* h = horizontalScrollbar_.Get()) {
    h->SetSize(share(view.width, b.width));
    h->SetValueWithoutNotify(n.x);
  }
  if (Scrollbar* s = verticalScrollbar_.Get()) {
    s->SetSize(share(view.height, b.height));
    s->SetValueWithoutNotify(n.y);
  }
}

// Can be null when no viewport is set and the own transform is not a RectTransform, so callers
// check the result.
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// Takes the box around all four corners, so scaled or rotated content is measured as it appears in
// the viewport. Without content or viewport the result is an empty rect.
Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.Get();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo, hi;
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = v->InverseTransformPoint(corners[i]);
    const Vector2 q{p.x, p.y};
    lo = i == 0 ? q : Vector2::Min(lo, q);
    hi = i == 0 ? q : Vector2::Max(hi, q);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// `delta` is a move not yet made: the bounds are shifted by it first, so a position can be tested
// before it is applied. An axis that is switched off keeps an offset of 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  RectTransform* v = viewport();
  if (!v) return offset;
  const Rect view = v->rect();
  Rect b = ContentBounds();
  b.x += delta.x;
  b.y += delta.y;
  // A content smaller than the view is held against the view's top left, as lists start there.
  auto axis = [](float bMin, float bMax, float vMin, float vMax, bool alignMax) {
    const float size = bMax - bMin, viewSize = vMax - vMin;
    // With a view from 0 to 100, content at 20 to 220 leaves a gap at the low side and gets -20,
    // and content at -150 to 50 gets +50. Content at 10 to 70 fits inside, so it gets +30 when
    // held to the maximum edge and -10 when held to the minimum.
    if (size <= viewSize) return alignMax ? vMax - bMax : vMin - bMin;
    if (bMin > vMin) return vMin - bMin;
    if (bMax < vMax) return vMax - bMax;
    return 0.0f;
  };
  if (horizontal_) offset.x = axis(b.xMin(), b.xMax(), view.xMin(), view.xMax(), false);
  if (vertical_) offset.y = axis(b.yMin(), b.yMax(), view.yMin(), view.yMax(), true);
  return offset;
}

// Grows ever more slowly and stays below viewSize however far the pull goes. A pull of 100 in a
// view of 100 gives about 35.5, one of 200 about 52.4. The sign of the input is kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float a = std::abs(overStretching);
  const float r = (1.0f - 1.0f / (a * 0.55f / viewSize + 1.0f)) * viewSize;
  return overStretching < 0.0f ? -r : r;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.Get();
  if (!c) return;
  if (!horizontal_) p.x = c->anchoredPosition().x;
  if (!vertical_) p.y = c->anchoredPosition().y;
  // An unchanged position ends here, so content at rest raises no event although LateUpdate calls
  // this every frame.
  if (p == c->anchoredPosition()) return;
  c->SetAnchoredPosition(p);
  // The bars are brought up to date before listeners run, so a listener that reads them finds the
  // new state.
  UpdateScrollbars();
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content_) return;
  // From where the pointer went down, so the content keeps up with the finger exactly
  // instead of jumping by the drag threshold.
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(viewport(), eventData.pressPosition, local)) return;
  // Set only once the press point could be converted, since OnDrag measures from the start values
  // stored below.
  dragging_ = true;
  velocity_ = Vector2::zero();
  pointerStartLocal_ = local;
  contentStartPosition_ = content_->anchoredPosition();
  prevPosition_ = contentStartPosition_;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(viewport(), eventData.position, local)) return;
  // Worked out from the drag's start and not added up per event, so movement lost at an edge
  // leaves no lasting shift between finger and content. The offset below needs the difference to
  // the current position, because the bounds are measured where the content is now.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // Clamped stops at the edge; Elastic stops there and then gives back a shrinking part of
  // the overshoot, so the content stretches more slowly the further it is pulled.
  if (movementType_ != MovementType::Unrestricted) position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Rect view = viewport()->rect();
    // The offset points back towards the edge, so subtracting its damped part moves outwards
    // again. Pulled 100 too far in a view of 100, the offset is -100, the content first lands on
    // the edge and then ends about 35.5 past it.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is left alone here, as LateUpdate continues from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  horizontalToken_.Dispose();
  verticalToken_.Dispose();
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  // The content or the view may have been resized by layout this frame.
  UpdateScrollbars();
  // Unscaled time keeps scrolling alive while the game's time scale is 0.
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    // Velocity as the drag has been moving the content, for inertia after release.
    if (inertia_ && dt > 0.0f) {
      const Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends towards the latest speed, a fifth of the way at a dt of 0.02, so one jerky frame
      // doesn't decide the throw. Holding the finger still lets the velocity fade before release.
      velocity_ = Vector2::Lerp(velocity_, v, dt * 10.0f);
    }
    prevPosition_ = c->anchoredPosition();
    return;
  }
  if (!(dt > 0.0f)) return;
  const Vector2 offset = CalculateOffset(Vector2::zero());
  Vector2 position = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
      // Spring back: most of the way within `elasticity` seconds.
      const float k = elasticity_ > 0.0f ? 1.0f - std::exp(-dt * 3.0f / elasticity_) : 1.0f;
      float step = offset[axis] * k;
      // The curve alone would never quite arrive, so the last hundredth is taken in one step.
      if (std::abs(offset[axis] - step) < 0.01f) step = offset[axis];
      position[axis] += step;
      velocity_[axis] = 0.0f;
    } else if (inertia_) {
      // The rate is the share of speed left after one second: at 0.135, a speed of 1000 drops to
      // 135. Below 1 unit per second the motion is cut off, as the decay would otherwise trail on.
      velocity_[axis] *= std::pow(decelerationRate_, dt);
      if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
      position[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0.0f;
    }
  }
  if (movementType_ == MovementType::Clamped) {
    // Checks the position the loop proposes, so clamped content is corrected before it is shown
    // past the edge.
    const Vector2 o = CalculateOffset(position - c->anchoredPosition());
    position += o;
  }
  SetContentAnchoredPosition(position);
  prevPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* v = viewport();
  if (!v || !content_) return {};
  const Rect view = v->rect();
  const Rect b = ContentBounds();
  auto axis = [](float bMin, float bSize, float vMin, float vSize) {
    const float range = bSize - vSize;
    // With the view starting at 0 and 100 wide, content 300 wide that starts at -75 gives 75 / 200
    // = 0.375. The result is not clamped, so an overshoot reads below 0 or above 1. Content that
    // fits has no range to divide by and reports 0 or 1.
    return range > 0.0f ? (vMin - bMin) / range : (vMin > bMin ? 1.0f : 0.0f);
  };
  return {axis(b.x, b.width, view.x, view.width), axis(b.y, b.height, view.y, view.height)};
}

// The axes are moved one after the other, so a change in both raises onValueChanged twice, the
// first time with only x moved.
void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* c = content_.Get();
  RectTransform* v = viewport();
  if (!c || !v) return;
  const Rect view = v->rect(), b = ContentBounds();
  const float range = b.width - view.width;
  // The inverse of normalizedPosition: with a range of 200, a value of 0.375 puts the left edge at
  // -75.
  const float wanted = view.x - value * range;  // where the content's left edge should be
  Vector2 p = c->anchoredPosition();
  p.x += wanted - b.x;
  const bool old = horizontal_;
  // SetContentAnchoredPosition drops movement on an axis that is switched off, so the flag is
  // raised for this call and then restored. Code and scrollbars can thus scroll an axis that
  // dragging can't. Listeners called meanwhile see the flag as true.
  horizontal_ = true;
  SetContentAnchoredPosition(p);
  horizontal_ = old;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content_.Get();
  RectTransform* v = viewport();
  if (!c || !v) return;
  const Rect view = v->rect(), b = ContentBounds();
  const float range = b.height - view.height;
  const float wanted = view.y - value * range;
  Vector2 p = c->anchoredPosition();
  p.y += wanted - b.y;
  const bool old = vertical_;
  vertical_ = true;
  SetContentAnchoredPosition(p);
  vertical_ = old;
}

void ScrollRect::ReadFields(FieldReader& in) {
  in.ReadComponent("content", content_);
  in.ReadComponent("viewport", viewport_);
  in.Read("horizontal", horizontal_);
  in.Read("vertical", vertical_);
  int m = 0;
  // A number outside the enum is ignored and the current type stays. The deceleration rate below
  // goes through its setter for the range check.
  if (in.Read("movementType", m) && m >= 0 && m <= 2) movementType_ = static_cast<MovementType>(m);
  in.Read("elasticity", elasticity_);
  in.Read("inertia", inertia_);
  float rate = decelerationRate_;
  if (in.Read("decelerationRate", rate)) SetDecelerationRate(rate);
  in.ReadComponent("horizontalScrollbar", horizontalScrollbar_);
  in.ReadComponent("verticalScrollbar", verticalScrollbar_);
}

void ScrollRect::WriteFields(FieldWriter& out) const {
  out.WriteComponent("content", content_);
  out.WriteComponent("viewport", viewport_);
  out.Write("horizontal", horizontal_);
  out.Write("vertical", vertical_);
  // Stored as a number, so the enum's values are part of the saved format and must not be
  // renumbered.
  out.Write("movementType", static_cast<int>(movementType_));
  out.Write("elasticity", elasticity_);
  out.Write("inertia", inertia_);
  out.Write("decelerationRate", decelerationRate_);
  out.WriteComponent("horizontalScrollbar", horizontalScrollbar_);
  out.WriteComponent("verticalScrollbar", verticalScrollbar_);
}

// A new reference member has to be added here as well as in the copy constructor, ReadFields and
// WriteFields.
void ScrollRect::RemapReferences(const ObjectRemap& map) {
  map.Remap(content_);
  map.Remap(viewport_);
  map.Remap(horizontalScrollbar_);
  map.Remap(verticalScrollbar_);
}

}  // namespace engine
