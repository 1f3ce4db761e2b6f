#pragma once
// Reads every sheet named in the sheet index, cuts it into templates at its divider rows, turns
// each pixel into a cell by the legend, groups target cells into bands, islands and sub-islands,
// finds fractal regions, and files the templates in a new database. Flood fills are iterative
// over one reused work list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "src/model/PombleType.h"
#include "src/tools/authoring/TemplateDatabase.h"

namespace Quorbit {

class LayoutTemplateParser {
 public:
  static constexpr const char* SourceFilesDirectory = "Assets/DarivirOviza/Assets/ProcGen/LayoutData/";
  static constexpr const char* SheetDirectory = "Assets/DarivirOviza/Assets/Procgen/LayoutData/";
  // A fill walks at most this many cells past which it gives up.
  static constexpr std::int32_t MaxFillCells = 10000;

  LayoutTemplateParser() = default;

  std::shared_ptr<TemplateDatabase> Load();
  std::vector<std::string> LoadSourceFileList();
  void LoadTemplates();

  static std::vector<Range>& GetTemplateRanges(const std::vector<engine::Color32>& pixels, std::int32_t width,
                                               std::int32_t height, std::vector<Range>& ranges);
  TemplateList& ExtractTemplates(const std::vector<engine::Color32>& pixels, std::int32_t sourceImageWidth,
                                 std::int32_t sourceImageHeight, const std::string& sourceFilename,
                                 const std::vector<Range>& ranges, TemplateList& templateList);
  LayoutTemplatePtr BuildTemplateFromRange(const std::vector<engine::Color32>& pixels, std::int32_t sourceImageWidth,
                                           std::int32_t sourceImageHeight, const std::string& sourceFilename,
                                           Range range, std::int32_t templateIndexWithinSourceFile);
  LayoutTemplatePtr ExtractMasterSheetTemplate(const std::vector<engine::Color32>& pixels, std::int32_t width,
                                               std::int32_t height, const std::string& filename,
                                               const std::vector<Range>& templateRanges);
  // Nothing for a name without "__".
  static std::optional<std::vector<std::string>> ParseTags(const std::string& f);
  // A sheet name read from the index may name only a file of the sheet folder.
  static bool IsPlainSheetName(const std::string& name);

  void DetectIslands(LayoutTemplate& t);
  static void DetectBands(LayoutTemplate& t);
  void DetectFractalRegions(LayoutTemplate& t);
  void FloodFillIslandID(LayoutTemplate& t, std::int32_t x, std::int32_t y, std::int32_t islandId);
  bool FloodFillFractalID(LayoutTemplate& t, std::int32_t x, std::int32_t y, std::int32_t fractalId);
  void PrepareCellForIslandProcessing(LayoutTemplate& t, TemplateCell* cell, std::int32_t islandId);
  void PrepareCellForFractalProcessing(LayoutTemplate& t, TemplateCell* cell, std::int32_t fractalId);

  PombleType GetForcePombleType(const engine::Color32& c) const;
  static bool IsSomeKindOfObstacle(const engine::Color32& c);
  static bool IsSomeKindOfPowerup(const engine::Color32& c);

  static Geom::IntRectangle CalculateBounds(const LayoutTemplate& t, const TemplateCellPredicate& predicate);
  static Geom::IntRectangle CalculateCompactBounds(const LayoutTemplate& t);
  static Geom::IntRectangle CalculateFractalRegionBounds(const LayoutTemplate& t, std::int32_t fractalId);

  // One logged line per row: island index of a target cell, "-" otherwise (fractal region and
  // "F" for the second). Answered as well, for the command line.
  static std::string DebugPrintTemplate(const LayoutTemplate& t);
  static std::string DebugPrintFractalSpace(const LayoutTemplate& t);

  std::vector<std::pair<engine::Color32, PombleType>> PombleTypeByColorLookup;
  std::shared_ptr<TemplateDatabase> templateDatabase;
  std::vector<TemplateCell*> ProcessList;
  std::vector<std::string> SourceFileList;
  // Sheets the last load skipped or could not cut (name and reason), for the check command.
  std::vector<std::pair<std::string, std::string>> skippedSheets;
  // Flood-fill errors of the last load (sheet name and message).
  std::vector<std::pair<std::string, std::string>> fillErrors;

 private:
  void BuildCells(LayoutTemplate& t, const std::vector<engine::Color32>& pixels, std::int32_t width,
                  std::int32_t firstRow, std::int32_t rows);
  void FillError(const std::string& message);
  std::int32_t keyCount = 0;
  std::string currentSheet;
};

}  // namespace Quorbit
