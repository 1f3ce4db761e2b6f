#pragma once
// Layout groups place their active child rect transforms (children with a LayoutElement that
// says ignoreLayout are left alone) inside their own rect, less the padding:
//   HorizontalLayoutGroup / VerticalLayoutGroup: in a row or a column, `spacing` apart. With
//     childControlWidth/Height the group sets the children's sizes (their preferred size, and
//     with childForceExpand the spare room shared out); otherwise the sizes stay.
//   GridLayoutGroup: cells of cellSize, row by row from the top left, as many columns as fit or
//     constraintCount of them.
// The block of children is placed in the free room by childAlignment. Layout runs in LateUpdate
// and whenever SetLayout is called.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Sizes a child asks a layout group for; values below 0 mean "not set".
class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;
  // Size of the children's block plus padding.
  virtual Vector2 preferredSize() const = 0;

  // The children a group lays out, in order.
  std::vector<RectTransform*> rectChildren() const;
  // A child's preferred size: its LayoutElement's, else a Text's, else its current size.
  static Vector2 PreferredSizeOf(const RectTransform* child);

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void OnEnable() override { SetLayout(); }
  void LateUpdate() override { SetLayout(); }
  // Where a block of `size` starts along an axis of the inner rect (0 = x from the left,
  // 1 = y down from the top), by childAlignment.
  float AlignedStart(int axis, float size) const;
  RectTransform* self() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void SetLayout() override;
  Vector2 preferredSize() const override;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  Vector2 preferredSize() const override;
  // Columns the children fill (at least 1).
  int columnCount() const;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;
};

// Sizes its own rect transform to the preferred size of its layout group or text.
class ContentSizeFitter : public Behaviour {
 public:
  // MinSize is taken as the preferred size: nothing here reports smaller minimum sizes.
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void LateUpdate() override { SetLayout(); }
};

}  // namespace engine
