/*
 * Draws the editor overlay by sending lines to DebugRenderer, and draws nothing until both a
 * document and a grid config are set. The Draw methods rely on that check in Update. The cap style
 * is shared renderer state: the border sets Square, the grid sets None, and the axes use what the
 * grid left, so the call order matters.
 */
#include "src/tools/editor/WidgetRenderer.h"

#include <algorithm>
#include <cmath>

#include "src/foundation/DebugRenderer.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {

namespace {
engine::Vector3 At(engine::Vector2 p, float z) { return {p.x, p.y, z}; }
}  // namespace

void WidgetRenderer::Update() {
  if (!document || !gridConfig) return;
  DrawDocumentBorder();
  DrawGrid();
  DrawAxis();
}

void WidgetRenderer::DrawDocumentBorder() {
  DebugRenderer::SetCapStyle(DebugRenderer::CapStyle::Square);
  const float width = lineScale * 10.0f;
  const Document& d = *document;
  const float z = WidgetDepthOffset.z;
  DebugRenderer::DrawLine(At(d.TL(), z), At(d.TR(), z), width, borderColor);
  DebugRenderer::DrawLine(At(d.BL(), z), At(d.BR(), z), width, borderColor);
  DebugRenderer::DrawLine(At(d.TR(), z), At(d.BR(), z), width, borderColor);
  DebugRenderer::DrawLine(At(d.BL(), z), At(d.TL(), z), width, borderColor);
}

void WidgetRenderer::DrawGrid() {
  DebugRenderer::SetCapStyle(DebugRenderer::CapStyle::None);
  const Document& d = *document;
  // A grid below one subdivision has no step and so no lines.
  const std::optional<engine::Vector2> step = GridStepUtil::GetGridStep(d.size, *gridConfig);
  // Written as !(x > 0) so that NaN is rejected too, which x <= 0 would let through. The row count
  // below divides by sy and casts to int, so the step must be positive and finite.
  if (!step || !(step->x > 0.0f) || !(step->y > 0.0f) || !std::isfinite(step->x) || !std::isfinite(step->y)) return;
  const float sx = step->x, sy = step->y;
  const float ox = Remap::WrapRange(gridConfig->offset.x * sx, 0.0f, 1.0f);
  const float oy = Remap::WrapRange(gridConfig->offset.y * sy, 0.0f, 1.0f);
  const float width = lineScale * 2.0f;
  const float z = WidgetDepth;
  for (int i = 0; i < gridConfig->horizontalSubdivisions; ++i) {
    const float x = d.L() + ox + static_cast<float>(i) * sx;
    DebugRenderer::DrawLine({x, d.T() + oy, z}, {x, d.B() + oy, z}, width, gridLineColor);
  }
  // Rows run downward from the top edge, and rounding up covers a partial last row: a height of
  // 1000 with a step of 30 gives 34 lines.
  const int n = static_cast<int>(std::ceil(d.size.y / sy));
  for (int k = 0; k < n; ++k) {
    const float y = d.T() + oy - static_cast<float>(k) * sy;
    DebugRenderer::DrawLine({d.L() + ox, y, z}, {d.R() + ox, y, z}, width, gridLineColor);
  }
}

void WidgetRenderer::DrawAxis() {
  const float width = lineScale * 2.0f;
  // Scales the axes with the document: at 800 by 1200 each runs from -6000 to 6000 through the
  // origin.
  const float m = std::max(document->size.x, document->size.y);
  DebugRenderer::DrawLine({-5.0f * m, 0.0f, 0.0f}, {5.0f * m, 0.0f, 0.0f}, width, axisLineColor);
  DebugRenderer::DrawLine({0.0f, -5.0f * m, 0.0f}, {0.0f, 5.0f * m, 0.0f}, width, axisLineColor);
}

}  // namespace Quorbit
