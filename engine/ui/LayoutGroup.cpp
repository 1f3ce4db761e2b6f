/*
 * Sizes and positions the child rects of a row, a column or a grid, and fits an object's own rect
 * to its content. A group's SetLayout lists the eligible children, works out the size of the block
 * they form, asks AlignedStart where that block begins inside the padding, and writes the result
 * through Place. preferredSize measures the same children without moving them, and
 * ContentSizeFitter reads it to resize the group's own rect. Positions are measured from the
 * parent's left and top edges, with y growing downward.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ScratchList.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
using Edge = RectTransform::Edge;

void Place(RectTransform* c, float x, float yFromTop, float w, float h) {
  c->SetInsetAndSizeFromParentEdge(Edge::Left, x, w);
  c->SetInsetAndSizeFromParentEdge(Edge::Top, yFromTop, h);
}

// The children a group lays out, into `out` (cleared first). Layouts run every frame: they list
// into lists lent by the thread rather than new ones.
void CollectRectChildren(const Transform* t, std::vector<RectTransform*>& out) {
  out.clear();
  for (int i = 0; t && i < t->childCount(); ++i) {
    // A skipped child takes no room at all, not even a spacing gap, because the callers count only
    // the entries of this list.
    auto* c = dynamic_cast<RectTransform*>(t->GetChild(i));
    if (!c || !c->gameObject()->activeSelf()) continue;
    if (auto* e = c->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(c);
  }
}
}  // namespace

void LayoutElement::ReadFields(FieldReader& in) {
  in.Read("ignoreLayout", ignoreLayout);
  in.Read("minWidth", minWidth);
  in.Read("minHeight", minHeight);
  in.Read("preferredWidth", preferredWidth);
  in.Read("preferredHeight", preferredHeight);
}

void LayoutElement::WriteFields(FieldWriter& out) const {
  out.Write("ignoreLayout", ignoreLayout);
  out.Write("minWidth", minWidth);
  out.Write("minHeight", minHeight);
  out.Write("preferredWidth", preferredWidth);
  out.Write("preferredHeight", preferredHeight);
}

RectTransform* LayoutGroup::self() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  CollectRectChildren(transform(), out);
  return out;
}

// Later sources override earlier ones: the current rect, then an enabled Text, then an enabled
// LayoutElement. A child with neither component simply keeps the size it has now.
Vector2 LayoutGroup::PreferredSizeOf(const RectTransform* child) {
  Vector2 size = child->rect().size();
  if (const Text* text = child->GetComponent<Text>(); text && text->enabled()) {
    size.x = text->preferredWidth();
    size.y = text->preferredHeight();
  }
  if (const auto* e = child->GetComponent<LayoutElement>(); e && e->enabled()) {
    // A negative value means not set, so 0 is a real width. The minimum counts only when no
    // preferred width is given: a text 80 wide with minWidth 100 gives 100.
    if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
    else if (e->minWidth >= 0.0f) size.x = std::max(size.x, e->minWidth);
    if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
    else if (e->minHeight >= 0.0f) size.y = std::max(size.y, e->minHeight);
  }
  return size;
}

// Returns the offset from the left (axis 0) or top (axis 1) edge at which a block of the given
// size starts. With width 200, padding 10 on both sides and a block of 100, the start is 10, 50 or
// 90. A block larger than the inner area makes the difference negative, so when centred it sticks
// out equally on both sides of that area.
float LayoutGroup::AlignedStart(int axis, float size) const {
  const RectTransform* rt = self();
  if (!rt) return 0.0f;
  const Rect r = rt->rect();
  const float inner = axis == 0 ? r.width - static_cast<float>(padding.horizontal())
                                : r.height - static_cast<float>(padding.vertical());
  // The anchor values run row by row through a 3 by 3 table, so the remainder gives the column and
  // the quotient the row: 5 is column 2, row 1, that is right and middle.
  const int a = static_cast<int>(childAlignment);
  const int place = axis == 0 ? a % 3 : a / 3;  // 0 start, 1 middle, 2 end
  const float lead = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
  return lead + (inner - size) * 0.5f * static_cast<float>(place);
}

void LayoutGroup::ReadFields(FieldReader& in) {
  std::vector<int> pad;
  // The order is left, right, top, bottom, as WriteFields writes it. A list of any other length
  // leaves the padding as it was.
  if (in.Read("padding", pad) && pad.size() == 4) padding = {pad[0], pad[1], pad[2], pad[3]};
  int a = 0;
  if (in.Read("childAlignment", a)) childAlignment = static_cast<TextAnchor>(std::clamp(a, 0, 8));
}

void LayoutGroup::WriteFields(FieldWriter& out) const {
  out.Write("padding", std::vector<int>{padding.left, padding.right, padding.top, padding.bottom});
  out.Write("childAlignment", static_cast<int>(childAlignment));
}

// Adds sizes along the main axis and takes the largest across it. In a row, widths 50 and 70 with
// spacing 10 and padding 5 on each side give 50 + 70 + 10 + 10 = 140.
Vector2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  ScratchList<RectTransform*> lease;
  CollectRectChildren(transform(), *lease);
  const std::vector<RectTransform*>& children = *lease;
  const int main = vertical_ ? 1 : 0;
  Vector2 total;
  for (const RectTransform* c : children) {
    const Vector2 s = PreferredSizeOf(c);
    total[main] += s[main];
    total[1 - main] = std::max(total[1 - main], s[1 - main]);
  }
  // Gaps lie only between children. The check for an empty list matters because size() is
  // unsigned, and size() - 1 would wrap to a huge number.
  if (!children.empty()) total[main] += spacing * static_cast<float>(children.size() - 1);
  total.x += static_cast<float>(padding.horizontal());
  total.y += static_cast<float>(padding.vertical());
  return total;
}

// Works in two passes: the first settles every size and the total length, the second places the
// children. The start of the first child depends on that total, so the passes can't be merged.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
  const RectTransform* rt = self();
  if (!rt) return;
  ScratchList<RectTransform*> lease;
  CollectRectChildren(transform(), *lease);
  const std::vector<RectTransform*>& children = *lease;
  if (children.empty()) return;
  const Rect r = rt->rect();
  const Vector2 inner{r.width - static_cast<float>(padding.horizontal()),
                      r.height - static_cast<float>(padding.vertical())};
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  ScratchList<Vector2> sizeLease;
  std::vector<Vector2>& sizes = *sizeLease;
  float used = spacing * static_cast<float>(children.size() - 1);
  for (const RectTransform* c : children) {
    Vector2 s = c->rect().size();
    const Vector2 pref = PreferredSizeOf(c);
    for (int ax = 0; ax < 2; ++ax)
      if (control[ax]) s[ax] = pref[ax];
    // Across the main axis each child gets the full inner size instead of a share, as nothing
    // stands beside it. Expanding has an effect only on an axis whose size the group controls.
    if (control[cross] && expand[cross]) s[cross] = inner[cross];
    sizes.push_back(s);
    used += s[main];
  }
  // Spare room along the main axis goes evenly to the children when they expand.
  if (control[main] && expand[main] && used < inner[main]) {
    // With 300 to fill, children of 50 and 100 and spacing 10, used is 160, so each child gains 70
    // and they become 120 and 170.
    const float extra = (inner[main] - used) / static_cast<float>(children.size());
    for (Vector2& s : sizes) s[main] += extra;
    // The children now fill the axis, so AlignedStart returns just the leading padding whatever
    // the alignment.
    used = inner[main];
  }
  float pos = AlignedStart(main, used);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vector2 s = sizes[i];
    // Aligned child by child, since each may have a different size across the main axis.
    const float crossPos = AlignedStart(cross, s[cross]);
    if (vertical_)
      Place(children[i], crossPos, pos, s.x, s.y);
    else
      Place(children[i], pos, crossPos, s.x, s.y);
    pos += s[main] + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& in) {
  LayoutGroup::ReadFields(in);
  in.Read("spacing", spacing);
  in.Read("childControlWidth", childControlWidth);
  in.Read("childControlHeight", childControlHeight);
  in.Read("childForceExpandWidth", childForceExpandWidth);
  in.Read("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::WriteFields(FieldWriter& out) const {
  LayoutGroup::WriteFields(out);
  out.Write("spacing", spacing);
  out.Write("childControlWidth", childControlWidth);
  out.Write("childControlHeight", childControlHeight);
  out.Write("childForceExpandWidth", childForceExpandWidth);
  out.Write("childForceExpandHeight", childForceExpandHeight);
}

// The result is at least 1 but may exceed the number of children, so both callers cap it. They
// still hold their own lent list while this one borrows another.
int GridLayoutGroup::columnCount() const {
  ScratchList<RectTransform*> lease;
  CollectRectChildren(transform(), *lease);
  const int n = static_cast<int>(lease->size());
  // A count below 1 from a scene or from code is taken as 1, which also keeps the division below
  // from dividing by zero.
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) return count;
  // Rounds up so that no child is left over: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
  if (constraint == Constraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
  const RectTransform* rt = self();
  const float width = rt ? rt->rect().width - static_cast<float>(padding.horizontal()) : 0.0f;
  const float step = cellSize.x + spacing.x;
  // The last column needs no gap after it, hence the added spacing: width 430 with cells of 100
  // and gaps of 10 gives 440 / 110 = 4. The small extra term keeps an exact fit from losing a
  // column to float rounding. A step of 0 or less can't be divided by, so it gives one column.
  const int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)) : 1;
  return std::max(1, fit);
}

Vector2 GridLayoutGroup::preferredSize() const {
  ScratchList<RectTransform*> lease;
  CollectRectChildren(transform(), *lease);
  const int n = static_cast<int>(lease->size());
  // Taking at least 1 here keeps the row division valid when there are no children.
  const int cols = std::min(columnCount(), std::max(1, n));
  const int rows = n > 0 ? (n + cols - 1) / cols : 0;
  auto span = [](int k, float cell, float gap) { return k > 0 ? cell * static_cast<float>(k) + gap * static_cast<float>(k - 1) : 0.0f; };
  return {span(cols, cellSize.x, spacing.x) + static_cast<float>(padding.horizontal()),
          span(rows, cellSize.y, spacing.y) + static_cast<float>(padding.vertical())};
}

void GridLayoutGroup::SetLayout() {
  ScratchList<RectTransform*> lease;
  CollectRectChildren(transform(), *lease);
  const std::vector<RectTransform*>& children = *lease;
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  // Capped so that the block is only as wide as the cells in use: 2 children under a fixed count
  // of 5 are aligned as a block of 2 columns.
  const int cols = std::min(columnCount(), n);
  const int rows = (n + cols - 1) / cols;
  const float blockW = cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
  const float blockH = cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
  const float x0 = AlignedStart(0, blockW), y0 = AlignedStart(1, blockH);
  for (int i = 0; i < n; ++i) {
    // Fills each row from the left before starting the next: with 3 columns, child 5 goes to
    // column 2 of row 1.
    const int col = i % cols, row = i / cols;
    Place(children[static_cast<std::size_t>(i)], x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
          y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

void GridLayoutGroup::ReadFields(FieldReader& in) {
  LayoutGroup::ReadFields(in);
  in.Read("cellSize", cellSize);
  in.Read("spacing", spacing);
  int c = 0;
  // Clamped before the cast, so an out-of-range number in the scene becomes the nearest constraint
  // rather than a value without a name.
  if (in.Read("constraint", c)) constraint = static_cast<Constraint>(std::clamp(c, 0, 2));
  in.Read("constraintCount", constraintCount);
}

void GridLayoutGroup::WriteFields(FieldWriter& out) const {
  LayoutGroup::WriteFields(out);
  out.Write("cellSize", cellSize);
  out.Write("spacing", spacing);
  out.Write("constraint", static_cast<int>(constraint));
  out.Write("constraintCount", constraintCount);
}

// Takes the size from the first source that applies: an enabled layout group on the same object,
// then an enabled Text. With neither, pref stays the current size, and fitting asks for the size
// the rect already has.
void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  Vector2 pref = rt->rect().size();
  if (const auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) {
    pref = g->preferredSize();
  } else if (const auto* t = GetComponent<Text>(); t && t->enabled()) {
    pref = {t->preferredWidth(), t->preferredHeight()};
  }
  // The axes are independent: an unconstrained one is left alone, while any other mode applies
  // pref.
  if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

void ContentSizeFitter::ReadFields(FieldReader& in) {
  int v = 0;
  if (in.Read("horizontalFit", v)) horizontalFit = static_cast<FitMode>(std::clamp(v, 0, 2));
  if (in.Read("verticalFit", v)) verticalFit = static_cast<FitMode>(std::clamp(v, 0, 2));
}

void ContentSizeFitter::WriteFields(FieldWriter& out) const {
  out.Write("horizontalFit", static_cast<int>(horizontalFit));
  out.Write("verticalFit", static_cast<int>(verticalFit));
}

}  // namespace engine
