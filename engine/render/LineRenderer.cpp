/*
 * Turns a list of points into one mesh of quads, and loads and saves the points with the line's
 * look. AppendDrawCommands builds the vertices in the points' own space and leaves placement to
 * the matrix passed with them. Width and colour follow the segment's index, not its length, so a
 * short segment gets as much of the gradient as a long one.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = p;
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return Renderer::localBounds();
  // Grown from the first point, so the origin isn't pulled in when the line lies away from it.
  Bounds b(positions_[0], Vector3::zero());
  for (const auto& p : positions_) b.Encapsulate(p);
  return b;
}

void LineRenderer::AppendDrawCommands(DrawList& list) const {
  const std::size_t n = positions_.size();
  if (n < 2) return;
  // A closed line has one more segment, from the last point back to the first: 4 points give 3
  // segments open and 4 closed.
  const std::size_t segments = loop_ ? n : n - 1;
  const Color tintStart = propertyBlock().ApplyTint(startColor_);
  const Color tintEnd = propertyBlock().ApplyTint(endColor_);
  std::vector<DrawVertex> verts;
  std::vector<int> idx;
  verts.reserve(segments * 4);
  idx.reserve(segments * 6);
  for (std::size_t i = 0; i < segments; ++i) {
    const Vector3 a = positions_[i], b = positions_[(i + 1) % n];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Points with the same x and y give no direction to divide by. Written this way, the test
    // skips a NaN length too; a skipped segment still uses up its share of t.
    if (!(len > 0.0f)) continue;
    const float t0 = static_cast<float>(i) / static_cast<float>(segments);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    // Half widths, since the quad extends to both sides: going from 1 to 3 over 2 segments with
    // multiplier 1, the first has t1 = 0.5, width 2 and w1 = 1.
    const float w0 = (startWidth_ + (endWidth_ - startWidth_) * t0) * widthMultiplier_ * 0.5f;
    const float w1 = (startWidth_ + (endWidth_ - startWidth_) * t1) * widthMultiplier_ * 0.5f;
    // The direction turned a quarter left: for a = (0, 0) and b = (2, 0) it is (0, 1), so a half
    // width of 0.5 puts the corners at y = 0.5 and -0.5.
    const float nx = -dy / len, ny = dx / len;
    const Color c0 = Color::LerpUnclamped(tintStart, tintEnd, t0);
    const Color c1 = Color::LerpUnclamped(tintStart, tintEnd, t1);
    const int base = static_cast<int>(verts.size());
    verts.push_back({Vector2(a.x + nx * w0, a.y + ny * w0), c0, {}});
    verts.push_back({Vector2(a.x - nx * w0, a.y - ny * w0), c0, {}});
    verts.push_back({Vector2(b.x - nx * w1, b.y - ny * w1), c1, {}});
    verts.push_back({Vector2(b.x + nx * w1, b.y + ny * w1), c1, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  const Matrix4x4 m = useWorldSpace_ ? Matrix4x4::identity() : transform()->localToWorldMatrix();
  list.AddMesh(m, std::move(verts), std::move(idx), nullptr,
               propertyBlock().additive() ? BlendMode::Additive : BlendMode::Normal);
}

void LineRenderer::ReadFields(FieldReader& in) {
  Renderer::ReadFields(in);
  std::vector<float> flat;
  if (in.Read("positions", flat)) {
    if (flat.size() % 3 != 0) in.FailMember("positions", "needs x, y, z for every point");
    positions_.clear();
    // The bound stops before an incomplete last triple, so no read goes past the end.
    for (std::size_t i = 0; i + 2 < flat.size(); i += 3) positions_.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
  }
  in.Read("startWidth", startWidth_);
  in.Read("endWidth", endWidth_);
  in.Read("startColor", startColor_);
  in.Read("endColor", endColor_);
  in.Read("useWorldSpace", useWorldSpace_);
  in.Read("loop", loop_);
}

void LineRenderer::WriteFields(FieldWriter& out) const {
  Renderer::WriteFields(out);
  std::vector<float> flat;
  for (const auto& p : positions_) flat.insert(flat.end(), {p.x, p.y, p.z});
  out.Write("positions", flat);
  out.Write("startWidth", startWidth_);
  out.Write("endWidth", endWidth_);
  out.Write("startColor", startColor_);
  out.Write("endColor", endColor_);
  out.Write("useWorldSpace", useWorldSpace_);
  out.Write("loop", loop_);
}

}  // namespace engine
