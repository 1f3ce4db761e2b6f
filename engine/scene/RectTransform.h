#pragma once
// A transform for canvas objects: a rectangle placed by anchors (fractions of the parent's rect),
// a pivot (fraction of its own rect), the pivot's offset from the anchors and a size delta.
// The local position follows from these and the parent's rect; a root (or a child of a plain
// transform) measures against an empty rect, so its rect is just its size delta.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform final : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v) { pivot_ = v; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v) { anchoredPosition_ = v; }
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& v);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }
  // Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  // Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The rectangle in local space (around the pivot).
  Rect rect() const;
  // bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  Vector3 localPosition() const override;
  void SetLocalPosition(const Vector3& p) override;

  std::unique_ptr<Component> Clone() const override;
  void CopyPlacementFrom(const Transform& other) override;

 protected:
  RectTransform(const RectTransform& other) = default;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parentRect) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
