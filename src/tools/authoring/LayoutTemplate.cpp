/*
 * Looks up a template's cells and tags, and measures how solid the template is.
 * TemplateAnalysis::GenerateMetaData reads cells through GetCellAt, counts solid cells, changes
 * between neighbours and open columns, and stores the ratios in a TemplateMetaData, which
 * GetSummary turns into text. A cell that cannot be found counts as open, so a short cell list
 * lowers the coverage instead of stopping the analysis.
 */
#include "src/tools/authoring/LayoutTemplate.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "src/foundation/DebugLog.h"

namespace Quorbit {

TemplateAnalysisData::TemplateAnalysisData(std::int32_t width, std::int32_t height) {
  // Sized as they were first written (rows by column count and the reverse); nothing reads them.
  InitList(breaksPerRow, width, 0);
  InitList(breaksPerColumn, height, 0);
  InitList(totalSolidCellsPerRow, width, 0);
  InitList(totalSolidCellsPerColumn, height, 0);
}

void TemplateAnalysisData::InitList(std::vector<std::int32_t>& list, std::int32_t size, std::int32_t value) {
  list.clear();
  // A negative size is raised to 0 first, as the cast would otherwise turn it into a huge unsigned
  // count.
  list.assign(static_cast<std::size_t>(std::max(size, 0)), value);
}

namespace {
// The general format of an invariant culture: up to nine significant digits of a float,
// "NaN" for not a number.
std::string General(float v) {
  if (std::isnan(v)) return "NaN";
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(9);
  out << v;
  std::string s = out.str();
  // Fewer digits when they read back to the same float, as the shortest form would write.
  for (int p = 1; p < 9; ++p) {
    std::ostringstream shorter;
    shorter.imbue(std::locale::classic());
    shorter.precision(p);
    shorter << v;
    // Takes the first precision that loses nothing: 0.25 gives "0.2" with one digit, which reads
    // back as another float, then "0.25" with two, which is returned.
    if (std::stof(shorter.str()) == v) return shorter.str();
  }
  return s;
}
}  // namespace

std::string TemplateMetaData::GetSummary() const {
  const auto& a = analysisData;
  return "Size: " + std::to_string(width) + " x " + std::to_string(height) + "\n" +
         "averageHorizontalBreaks: " + General(a.averageHorizontalBreaks) + "\n" +
         "averageVerticalBreaks: " + General(a.averageVerticalBreaks) + "\n" + "totalCoverage: " +
         General(a.totalCoverage) + "\n" + "totalFullyOpenColumns: " + std::to_string(a.totalFullyOpenColumns) +
         " / " + std::to_string(width) + " \n" + "totalFullyOpenColumnsRatio: " + General(a.fullyOpenColumnsRatio) +
         "\n";
}

const TemplateCell* LayoutTemplate::GetCellAt(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  // Cells are stored row by row: with width 5, cell (2, 3) is at 2 + 3 * 5 = 17. The bounds test
  // above has ruled out negative values before these casts.
  const auto index = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  if (index >= cells.size()) {
    DebugLog::LogWarningFormat(
        "The cell list appears to have a size that does not match the expected bounds of the data: [{0}, {1}]", x, y);
    return nullptr;
  }
  return &cells[index];
}

TemplateCell* LayoutTemplate::GetCellAt(std::int32_t x, std::int32_t y) {
  // Reuses the const lookup; removing const is allowed because this overload runs only on a
  // non-const template.
  return const_cast<TemplateCell*>(static_cast<const LayoutTemplate*>(this)->GetCellAt(x, y));
}

bool LayoutTemplate::HasTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

bool LayoutTemplate::HasOneOfTags(const std::vector<std::string>* matchTags) const {
  // A null list acts like an empty one: no tag can match, so the answer is false. In HasAllOfTags
  // no tag can be absent, so there it is true.
  if (matchTags == nullptr) return false;
  return std::any_of(matchTags->begin(), matchTags->end(), [&](const std::string& t) { return HasTag(t); });
}

bool LayoutTemplate::HasAllOfTags(const std::vector<std::string>* matchTags) const {
  if (matchTags == nullptr) return true;
  return std::all_of(matchTags->begin(), matchTags->end(), [&](const std::string& t) { return HasTag(t); });
}

TemplateMetaData TemplateAnalysis::GenerateMetaData(const LayoutTemplate& t) {
  TemplateMetaData meta;
  meta.width = t.width;
  meta.height = t.height;
  TemplateAnalysisData data(t.width, t.height);
  std::int32_t solid = 0, breaks = 0;
  for (std::int32_t y = 0; y < t.height; ++y) {
    bool previous = false;
    for (std::int32_t x = 0; x < t.width; ++x) {
      const TemplateCell* cell = t.GetCellAt(x, y);
      const bool isSolid = cell != nullptr && cell->validForPomble;
      if (isSolid) ++solid;
      // A break is a change between neighbours in one row, and x > 0 keeps the left edge from
      // counting. Solid, solid, open, solid has 2 breaks.
      if (x > 0 && isSolid != previous) ++breaks;
      previous = isSolid;
    }
    // breaks runs on over all rows, so this value is partial until the last row overwrites it. Two
    // rows with 2 and 0 breaks end at 2 / 2 = 1.
    data.averageHorizontalBreaks = static_cast<float>(breaks) / static_cast<float>(t.height);
  }
  std::int32_t verticalBreaks = 0;
  for (std::int32_t x = 0; x < t.width; ++x) {
    bool previous = false, any = false;
    for (std::int32_t y = 0; y < t.height; ++y) {
      const TemplateCell* cell = t.GetCellAt(x, y);
      const bool isSolid = cell != nullptr && cell->validForPomble;
      any = any || isSolid;
      if (y > 0 && isSolid != previous) ++verticalBreaks;
      previous = isSolid;
    }
    // A column counts as fully open when it has no solid cell at all; one such column out of four
    // gives a ratio of 0.25 below.
    if (!any) ++data.totalFullyOpenColumns;
    data.averageVerticalBreaks = static_cast<float>(verticalBreaks) / static_cast<float>(t.width);
  }
  // A template with no cells gives 0 / 0 here, which is not a number and appears as "NaN" in
  // GetSummary.
  data.totalCoverage = static_cast<float>(solid) / static_cast<float>(t.width * t.height);
  data.fullyOpenColumnsRatio = static_cast<float>(data.totalFullyOpenColumns) / static_cast<float>(t.width);
  meta.analysisData = std::move(data);
  return meta;
}

}  // namespace Quorbit
