/*
 * Holds the plain records that pass from the sheet parser to its users: a LayoutTemplate owns its
 * cells in row order, and the ids stored in those cells index the per-island and per-region lists
 * beside them. The parser first fills cells and colours, then takes bounds and metadata from them,
 * and last assigns islands, bands and fractal regions. Counts such as islandCount therefore hold
 * nothing useful until the detection passes have run.
 */
#pragma once
// Parsed layout templates: one cell per sheet pixel, grouped into bands, islands and fractal
// regions by the parser, with the figures of TemplateAnalysis.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ordered.h"
#include "engine/math/Color.h"
#include "src/model/PombleType.h"
#include "src/tools/authoring/Geometry.h"

namespace Quorbit {

// An id of -1 means "not assigned yet", and the flood fills also read it as "not visited", so
// island and fractal ids must still be -1 when detection starts.
struct TemplateCell {
  std::int32_t x = -1;
  std::int32_t y = -1;
  engine::Color32 color;
  bool validForPomble = false;
  bool isFractalSpace = false;
  std::int32_t fractalId = -1;
  std::int32_t bandId = -1;
  std::int32_t islandId = -1;
  std::int32_t subIslandId = -1;
  PombleType forcePombleType = PombleType::None;
  bool isObstacle = false;
  bool isGenericBlockingElement = false;
  bool isKey = false;
  bool forceRegen = false;
  bool forceCamo = false;
};

// First and last sheet rows, both inclusive.
struct Range {
  // The row count is last - first + 1, so {5, 8} covers four rows; {5, 4}, produced by two
  // adjacent divider rows, covers none.
  std::int32_t first = 0;
  std::int32_t last = 0;
  friend bool operator==(const Range&, const Range&) = default;
};

struct TemplateAnalysisData {
  TemplateAnalysisData() = default;
  TemplateAnalysisData(std::int32_t width, std::int32_t height);
  static void InitList(std::vector<std::int32_t>& list, std::int32_t size, std::int32_t value);

  float averageHorizontalBreaks = 0.0f;
  float averageVerticalBreaks = 0.0f;
  float totalCoverage = 0.0f;
  std::int32_t totalFullyOpenColumns = 0;
  float fullyOpenColumnsRatio = 0.0f;
  std::vector<std::int32_t> breaksPerRow;
  std::vector<std::int32_t> breaksPerColumn;
  std::vector<std::int32_t> totalSolidCellsPerRow;
  std::vector<std::int32_t> totalSolidCellsPerColumn;
};

struct TemplateMetaData {
  std::int32_t width = 0;
  std::int32_t height = 0;
  TemplateAnalysisData analysisData;
  // Six lines, invariant number format; the fifth ends in a space.
  std::string GetSummary() const;
};

struct LayoutTemplate;
using TemplateCellPredicate = std::function<bool(const TemplateCell&)>;
using LayoutTemplatePredicate = std::function<bool(const LayoutTemplate&)>;

struct LayoutTemplate {
  std::int32_t width = 0;
  std::int32_t height = 0;
  Geom::IntRectangle compactBounds;
  // Row-major, parallel to rawColorData. The fills keep pointers to cells, so this list must not
  // grow or shrink during one.
  std::vector<TemplateCell> cells;
  std::vector<engine::Color32> rawColorData;
  std::int32_t islandCount = 0;
  // Indexed by islandId: the number of distinct red levels found in that island.
  std::vector<std::int32_t> subislandCounts;
  std::int32_t bandCount = 0;
  std::int32_t fractalRegionCount = 0;
  std::vector<Geom::IntRectangle> fractalRegionBounds;
  TemplateMetaData metaData;
  std::string sourceFilename;
  std::int32_t indexWithinSourceFile = 0;
  // Cell rows count from the template's own top: with first = 12, a cell at y = 3 came from sheet
  // row 15.
  Range rangeWithinSourceFile;
  std::vector<std::string> tags;
  bool hasForcedPombleTypes = false;
  engine::OrderedSet<PombleType> forcedPombleTypes;
  bool containsLockAndKey = false;
  std::int32_t totalRedererInTemplate = 0;

  // Nothing outside the template, or when the cell list is too short (warned).
  TemplateCell* GetCellAt(std::int32_t x, std::int32_t y);
  const TemplateCell* GetCellAt(std::int32_t x, std::int32_t y) const;
  bool HasOneOfTags(const std::vector<std::string>* matchTags) const;
  bool HasAllOfTags(const std::vector<std::string>* matchTags) const;
  bool HasTag(const std::string& tag) const;
};

using LayoutTemplatePtr = std::shared_ptr<LayoutTemplate>;

struct TemplateTags {
  static constexpr const char* Geometrical = "geometrical";
  static constexpr const char* Pictorial = "pictorial";
  static constexpr const char* Powerup = "powerup";
  static constexpr const char* Finisher = "finisher";
  static constexpr const char* Obstacle = "obstacle";
  // These three also choose the difficulty a template is filed under. They are compared exactly,
  // so "Easy" in a sheet name does not count.
  static constexpr const char* Easy = "easy";
  static constexpr const char* Medium = "medium";
  static constexpr const char* Hard = "hard";
};

class TemplateAnalysis {
 public:
  static TemplateMetaData GenerateMetaData(const LayoutTemplate& layoutTemplate);
};

}  // namespace Quorbit
