/*
 * Divides a document into grid cells and remembers visits by cell, not by exact point. The
 * VisitedGrid constructor works out step and shift once; SetVisited and IsVisited then have KeyOf
 * turn a position into the shared checkKey and use it at once. Without a usable step hasGrid stays
 * false and marks are ignored.
 */
#include "src/tools/authoring/GridConfig.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "src/tools/authoring/AuthoringUtils.h"

namespace Quorbit {

std::optional<engine::Vector2> GridStepUtil::GetGridStep(engine::Vector2 documentSize, const GridConfig& gridConfig) {
  if (gridConfig.horizontalSubdivisions < 1) return std::nullopt;
  const float w = documentSize.x / static_cast<float>(gridConfig.horizontalSubdivisions);
  return engine::Vector2(w, gridConfig.verticalRatio * w);
}

VisitedGrid::VisitedGrid(const GridConfig& config, engine::Vector2 size) : gridConfig(config), documentSize(size) {
  const auto step = GridStepUtil::GetGridStep(size, config);
  hasGrid = step.has_value() && step->x != 0.0f && step->y != 0.0f;
  if (!hasGrid) return;
  w = step->x;
  h = step->y;
  sx = Remap::WrapRange(w * config.offset.x, 0.0f, 1.0f);
  sy = Remap::WrapRange(h * config.offset.y, 0.0f, 1.0f);
}

bool VisitedGrid::KeyOf(engine::Vector2 pos) {
  if (!hasGrid) return false;
  // Rounds down, not towards zero: with w = 10 and sx = 0, x = -3 falls in column -1, where
  // truncation would put it in column 0.
  checkKey.Set(engine::FloatToInt(std::floor((pos.x - sx) / w)), engine::FloatToInt(std::floor((pos.y - sy) / h)));
  return true;
}

void VisitedGrid::SetVisited(engine::Vector2 pos, bool visited) {
  if (KeyOf(pos)) vistedLookup[checkKey] = visited;
}

bool VisitedGrid::IsVisited(engine::Vector2 pos) {
  if (!KeyOf(pos)) return false;
  const auto it = vistedLookup.find(checkKey);
  return it != vistedLookup.end() && it->second;
}

}  // namespace Quorbit
