// Grouping of a template's cells: islands and sub-islands, bands, fractal regions.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Ordered.h"
#include "src/foundation/DebugLog.h"
#include "src/tools/authoring/LayoutTemplateParser.h"

namespace Quorbit {

namespace {
// Cells that touch only at a corner are not joined: valid cells at (0, 0) and (1, 1) with nothing
// beside them form two islands.
constexpr std::int32_t Neighbours[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left
}  // namespace

// Scans row by row, so ids follow the order in which islands are first met from the top left.
// Meant for freshly built cells: on a second run no islandId would be -1, and islandCount would
// drop to 0.
void LayoutTemplateParser::DetectIslands(LayoutTemplate& t) {
  std::int32_t id = 0;
  for (std::int32_t y = 0; y < t.height; ++y)
    for (std::int32_t x = 0; x < t.width; ++x) {
      const TemplateCell* cell = t.GetCellAt(x, y);
      if (cell != nullptr && cell->validForPomble && cell->islandId == -1) FloodFillIslandID(t, x, y, id++);
    }
  t.islandCount = id;
}

void LayoutTemplateParser::PrepareCellForIslandProcessing(LayoutTemplate&, TemplateCell* cell, std::int32_t islandId) {
  if (cell == nullptr || !cell->validForPomble || cell->islandId != -1) return;
  // Marked when queued rather than when walked, so a cell bordering several walked cells enters
  // the list only once.
  cell->islandId = islandId;
  ProcessList.push_back(cell);
}

// Walks outwards from the start cell using ProcessList as both queue and record: entries are never
// removed, so at the end it names the cells that received this id. Those cells are then split into
// sub-islands by red level, not by contact, so two separate patches of one grey within an island
// share a subIslandId.
void LayoutTemplateParser::FloodFillIslandID(LayoutTemplate& t, std::int32_t x, std::int32_t y, std::int32_t islandId) {
  TemplateCell* start = t.GetCellAt(x, y);
  if (start == nullptr || !start->validForPomble) {
    FillError(Format("Error, trying to flood fill an island starting from an invalid cell: [{0}, {1}]", x, y));
    return;
  }
  ProcessList.clear();
  ProcessList.push_back(start);
  engine::OrderedSet<std::uint8_t> levels;
  for (std::size_t i = 0; i < ProcessList.size();) {
    TemplateCell* cell = ProcessList[i];
    if (!cell->validForPomble) {
      FillError("Attempting to flood fill island starting on an invalid cell");
      break;
    }
    // The start cell was queued without an id; setting it here, before its neighbours are queued,
    // keeps them from adding it again.
    cell->islandId = islandId;
    levels.insert(cell->color.r);
    for (const auto& d : Neighbours)
      PrepareCellForIslandProcessing(t, t.GetCellAt(cell->x + d[0], cell->y + d[1]), islandId);
    // Checked after the neighbours are queued, so a fill cut short leaves cells that hold the
    // island id but were never walked. Valid cells it never reached keep -1, and DetectIslands
    // starts another island from them.
    if (++i > static_cast<std::size_t>(MaxFillCells)) {
      FillError("Breaking out of while loop due to insanity!!");
      break;
    }
  }
  // Every cell given this island id is in the work list, so the list stands for the scan of the
  // whole template; a cell whose grey was never walked (a fill cut short) keeps no sub-island.
  std::int32_t levelIndex[256];
  std::fill(std::begin(levelIndex), std::end(levelIndex), -1);
  std::int32_t k = 0;
  // Numbers the levels from 0 in the order the set yields them: if it yields 40 and then 200,
  // cells with red 40 get sub-island 0, those with red 200 get 1, and the count stored below is 2.
  for (std::uint8_t level : levels) levelIndex[level] = k++;
  for (TemplateCell* cell : ProcessList)
    if (levelIndex[cell->color.r] >= 0) cell->subIslandId = levelIndex[cell->color.r];
  // Grows the list to reach this id; any new entries in between start at 0.
  if (t.subislandCounts.size() <= static_cast<std::size_t>(islandId))
    t.subislandCounts.resize(static_cast<std::size_t>(islandId) + 1, 0);
  t.subislandCounts[static_cast<std::size_t>(islandId)] = static_cast<std::int32_t>(levels.size());
  // Drops the pointers into t.cells so that the reused list does not hold them after the template
  // is gone.
  ProcessList.clear();
}

// A band is one red level across the whole template, so islands that never touch can share a
// bandId, whereas subIslandId starts again from 0 in each island. This replaces the provisional 0
// that BuildCells gives regen and camo cells.
void LayoutTemplateParser::DetectBands(LayoutTemplate& t) {
  engine::OrderedSet<std::uint8_t> levels;
  for (std::int32_t y = 0; y < t.height; ++y)
    for (std::int32_t x = 0; x < t.width; ++x) {
      const TemplateCell* cell = t.GetCellAt(x, y);
      if (cell != nullptr && cell->validForPomble) levels.insert(cell->color.r);
    }
  std::int32_t k = 0;
  for (std::uint8_t level : levels) {
    for (TemplateCell& cell : t.cells)
      if (cell.validForPomble && cell.color.r == level) cell.bandId = k;
    ++k;
  }
  t.bandCount = static_cast<std::int32_t>(levels.size());
}

void LayoutTemplateParser::DetectFractalRegions(LayoutTemplate& t) {
  std::int32_t id = 0;
  for (std::int32_t y = 0; y < t.height; ++y)
    for (std::int32_t x = 0; x < t.width; ++x) {
      const TemplateCell* cell = t.GetCellAt(x, y);
      // The id moves on only after a successful fill, which keeps region ids consecutive.
      if (cell != nullptr && cell->isFractalSpace && cell->fractalId == -1 && FloodFillFractalID(t, x, y, id)) ++id;
    }
  t.fractalRegionCount = id;
  t.fractalRegionBounds.clear();
  // Bounds wait until all fills are done and are pushed in id order, so fractalRegionBounds[r]
  // belongs to region r.
  for (std::int32_t r = 0; r < id; ++r) t.fractalRegionBounds.push_back(CalculateFractalRegionBounds(t, r));
}

void LayoutTemplateParser::PrepareCellForFractalProcessing(LayoutTemplate&, TemplateCell* cell, std::int32_t fractalId) {
  if (cell == nullptr || !cell->isFractalSpace || cell->fractalId != -1) return;
  cell->fractalId = fractalId;
  ProcessList.push_back(cell);
}

// Returns false only for a bad starting cell. A fill stopped at the limit still returns true,
// because its cells already carry the id and the region has to be counted.
bool LayoutTemplateParser::FloodFillFractalID(LayoutTemplate& t, std::int32_t x, std::int32_t y, std::int32_t fractalId) {
  TemplateCell* start = t.GetCellAt(x, y);
  if (start == nullptr || !start->isFractalSpace) {
    FillError(Format("Error, trying to flood fill a fractal space starting from an invalid cell: [{0}, {1}]", x, y));
    return false;
  }
  ProcessList.clear();
  ProcessList.push_back(start);
  for (std::size_t i = 0; i < ProcessList.size();) {
    TemplateCell* cell = ProcessList[i];
    cell->fractalId = fractalId;
    for (const auto& d : Neighbours)
      PrepareCellForFractalProcessing(t, t.GetCellAt(cell->x + d[0], cell->y + d[1]), fractalId);
    if (++i > static_cast<std::size_t>(MaxFillCells)) {
      FillError("Breaking out of while loop due to insanity!!");
      break;
    }
  }
  ProcessList.clear();
  return true;
}

namespace {
// Ids are not padded, so a row containing two-digit ids comes out longer than its neighbours.
template <class Pick>
std::string PrintRows(const LayoutTemplate& t, Pick pick) {
  std::string text;
  for (std::int32_t y = 0; y < t.height; ++y) {
    for (std::int32_t x = 0; x < t.width; ++x) {
      const TemplateCell* cell = t.GetCellAt(x, y);
      text += cell != nullptr ? pick(*cell) : std::string("-");
    }
    text += "\n";
  }
  return text;
}
}  // namespace

std::string LayoutTemplateParser::DebugPrintTemplate(const LayoutTemplate& t) {
  std::string text = PrintRows(t, [](const TemplateCell& c) {
    return c.validForPomble ? std::to_string(c.islandId) : std::string("-");
  });
  DebugLog::Log(text);
  return text;
}

std::string LayoutTemplateParser::DebugPrintFractalSpace(const LayoutTemplate& t) {
  std::string text = PrintRows(t, [](const TemplateCell& c) {
    // Region 2 prints as "2F", which sets this output apart from the island print.
    return c.isFractalSpace ? std::to_string(c.fractalId) + "F" : std::string("-");
  });
  DebugLog::Log(text);
  return text;
}

}  // namespace Quorbit
