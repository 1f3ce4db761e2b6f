/*
 * Works out a rectangle's position and size on demand from anchors, pivot, anchored position and
 * size delta. Local x and y are not stored: localPosition() derives them from the parent's current
 * rect and SetLocalPosition() does the reverse, so a resized parent moves or stretches its
 * children with no update pass. Only z lives in the base class's localPosition_. Each rect() query
 * climbs through the RectTransform parents until a root or a plain transform ends the chain.
 */
#include "engine/scene/RectTransform.h"

namespace engine {

RectTransform::RectTransform() = default;

std::unique_ptr<Component> RectTransform::Clone() const {
  return std::unique_ptr<Component>(new RectTransform(*this));
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
  // Copies the anchored values themselves, not the derived x and y, which would depend on the
  // parent's rect, and a fresh clone has no parent yet.
  if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = r->anchorMin_;
    anchorMax_ = r->anchorMax_;
    pivot_ = r->pivot_;
    anchoredPosition_ = r->anchoredPosition_;
    sizeDelta_ = r->sizeDelta_;
    localPosition_.z = r->localPosition_.z;
    SetLocalRotation(r->localRotation());
    SetLocalScale(r->localScale());
    return;
  }
  Transform::CopyPlacementFrom(other);
}

Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  // The point of the parent's rect the pivot is placed against: the anchors, weighted by the pivot
  // when they are apart.
  Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  // With anchors 0 and 0.5 and pivot 0.5, `a` is 0.25; on a parent axis running from -100 to 100
  // the reference is -50.
  return pr.min() + Vector2::Scale(pr.size(), a);
}

Vector3 RectTransform::localPosition() const {
  Vector2 p = AnchorReference(ParentRect()) + anchoredPosition_;
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(const Vector3& p) {
  Vector2 ref = AnchorReference(ParentRect());
  anchoredPosition_ = Vector2(p.x, p.y) - ref;
  localPosition_.z = p.z;
}

Vector3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  anchoredPosition_ = {v.x, v.y};
  localPosition_.z = v.z;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Moves this corner and keeps the opposite one. With size 100, pivot 0.5 and position 0,
  // offsetMin is -50; setting -30 gives offset 20, size 80 and position 10, so offsetMax is still
  // 50.
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; anchors that coincide
  // leave just the size delta.
  Vector2 size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0.0f};
  corners[1] = {r.xMin(), r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  Matrix4x4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parentSize = ParentRect().size();
  // Solves the size formula of rect() for the delta: size 150 with anchors 0 and 1 in a parent of
  // 200 stores -50.
  sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  float p = pivot_[axis];
  // From the right edge, inset 10, size 50 and pivot 0.5 give -35, so the rectangle spans -60 to
  // -10 from that edge.
  anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - p) : inset + size * p;
}

}  // namespace engine
