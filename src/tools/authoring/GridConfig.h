#pragma once
// The editor grid of a layout document: columns across the document width, rows `verticalRatio`
// times as tall, shifted by `offset` grid cells; and the marks of visited grid cells.
#include <cstdint>
#include <optional>

#include "engine/core/Ordered.h"
#include "engine/math/Vector2.h"
#include "src/tools/authoring/SpatialHashKey.h"

namespace Quorbit {

struct GridConfig {
  std::int32_t horizontalSubdivisions = 23;
  float verticalRatio = 1.0f;
  engine::Vector2 offset{0.0f, 0.0f};
};

class GridStepUtil {
 public:
  // (w, verticalRatio * w) with w = documentSize.x / horizontalSubdivisions. A grid of fewer
  // than one subdivision has no step: nothing.
  static std::optional<engine::Vector2> GetGridStep(engine::Vector2 documentSize, const GridConfig& gridConfig);
};

class VisitedGrid {
 public:
  VisitedGrid(const GridConfig& gridConfig, engine::Vector2 documentSize);

  void Visit(engine::Vector2 pos) { SetVisited(pos, true); }
  void ClearCell(engine::Vector2 pos) { SetVisited(pos, false); }
  // On a grid with no step nothing is ever marked.
  void SetVisited(engine::Vector2 pos, bool visited);
  bool IsVisited(engine::Vector2 pos);
  void Clear() { vistedLookup.clear(); }
  bool HasGrid() const { return hasGrid; }

 private:
  // False when the grid has no step.
  bool KeyOf(engine::Vector2 pos);

  GridConfig gridConfig;
  engine::Vector2 documentSize;
  bool hasGrid = false;
  float w = 0.0f, h = 0.0f, sx = 0.0f, sy = 0.0f;
  engine::OrderedMap<QV::SpatialPartitioning::SpatialHashKey, bool, QV::SpatialPartitioning::SpatialHashKeyHash>
      vistedLookup;
  QV::SpatialPartitioning::SpatialHashKey checkKey;
};

}  // namespace Quorbit
