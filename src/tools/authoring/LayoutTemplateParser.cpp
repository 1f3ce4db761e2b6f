/*
 * Drives a load from sheet index to filled database. For each usable sheet it copies the pixels,
 * finds the divider rows, builds one template per range, runs the region detection and then files
 * the templates by width and by difficulty and tag; a further template spanning the ranges is
 * filed as the master sheet. The colour lookup has to be filled before any cell is built, and
 * currentSheet has to be set before detection, because fill errors are recorded under it. A bad
 * sheet is logged, noted in skippedSheets and passed over, so it does not stop the others.
 */
#include "src/tools/authoring/LayoutTemplateParser.h"

#include <algorithm>

#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "src/foundation/ColourUtils.h"
#include "src/foundation/DebugLog.h"
#include "src/level/DataEncoder.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/authoring/TemplateColors.h"

namespace Quorbit {

// Starts from a new database, so a repeated Load does not add to the one handed out earlier.
// Post-processing waits until all sheets are filed, and LoadTemplates called alone does not run
// it.
std::shared_ptr<TemplateDatabase> LayoutTemplateParser::Load() {
  templateDatabase = std::make_shared<TemplateDatabase>();
  LoadTemplates();
  templateDatabase->PostProcessTemplates();
  return templateDatabase;
}

// A missing index and one that fails to decode both end in an empty list, so the load carries on
// with no sheets. A decode failure logs its own reason first, then the general message.
std::vector<std::string> LayoutTemplateParser::LoadSourceFileList() {
  const std::string path = std::string(SourceFilesDirectory) + "index.json";
  std::optional<std::vector<std::string>> names;
  if (auto asset = DarivirOvizaResources::Load<engine::TextAsset>(path)) {
    try {
      names = DataEncoder::Decode<std::vector<std::string>>(asset->text());
    } catch (const std::exception& e) {
      DebugLog::LogError(path + ": " + e.what());
    }
  }
  if (!names) {
    DebugLog::LogError("No source files list found");
    return {};
  }
  return *names;
}

// Looks for ".." anywhere, so "a..b" is refused as well as "../a". An embedded NUL is refused
// because path functions taking C strings would stop reading there.
bool LayoutTemplateParser::IsPlainSheetName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

void LayoutTemplateParser::LoadTemplates() {
  // Also called on its own (a viewer reloading), so it sets up what Load would have.
  if (!templateDatabase) templateDatabase = std::make_shared<TemplateDatabase>();
  PombleTypeByColorLookup.clear();
  // Turns the type-to-colour table round for lookup by pixel. Its order is kept, and it matters if
  // two types share a colour, since GetForcePombleType takes the first match.
  for (const auto& [type, colour] : TemplateColors::PombleColorLookup) PombleTypeByColorLookup.emplace_back(colour, type);
  skippedSheets.clear();
  fillErrors.clear();
  SourceFileList = LoadSourceFileList();
  std::vector<Range> ranges;
  TemplateList sheetTemplates;
  for (const std::string& name : SourceFileList) {
    if (!IsPlainSheetName(name)) {
      DebugLog::LogError("Sheet name refused (a plain file name is expected): \"" + name + "\"");
      skippedSheets.emplace_back(name, "refused sheet name");
      continue;
    }
    std::shared_ptr<engine::Texture2D> texture;
    try {
      texture = DarivirOvizaResources::Load<engine::Texture2D>(std::string(SheetDirectory) + name + ".png");
    } catch (const RefusedAssetPath& e) {
      DebugLog::LogError(e.what());
    }
    if (!texture) {
      DebugLog::LogError("Failed to load template data at: " + std::string(SheetDirectory) + name);
      skippedSheets.emplace_back(name, "missing or unreadable image");
      continue;
    }
    const std::int32_t width = texture->width(), height = texture->height();
    // Row 0 is the top of the sheet, which the ranges, cell positions and template indices all
    // count from.
    const std::vector<engine::Color32> pixels = TextureUtils::GetTopDownPixels(*texture, width, height);
    // The pixels are a separate vector by now, so this reference to the image can be dropped
    // before the templates are built.
    texture.reset();
    ranges.clear();
    GetTemplateRanges(pixels, width, height, ranges);
    if (ranges.empty()) {
      DebugLog::LogError("No ranges in template: " + name);
      skippedSheets.emplace_back(name, "no divider row");
      continue;
    }
    currentSheet = name;
    // Templates cut from one sheet all have the sheet's width, so one list serves them all.
    TemplateList* widthList = templateDatabase->GetTemplatesForWidth(width, true);
    sheetTemplates.clear();
    ExtractTemplates(pixels, width, height, name, ranges, sheetTemplates);
    // Detection finishes for the whole sheet before the first template is filed, so none enters
    // the width list or a tag list without its groups.
    for (const auto& t : sheetTemplates) {
      DetectIslands(*t);
      DetectBands(*t);
      DetectFractalRegions(*t);
    }
    const auto tags = ParseTags(name);
    for (const auto& t : sheetTemplates) {
      widthList->push_back(t);
      // Without a "__" part in the name, the template is still reachable by width but is filed
      // under no tag.
      if (!tags) {
        DebugLog::Log("No tags found " + name);
        continue;
      }
      const auto has = [&](const char* tag) { return std::find(tags->begin(), tags->end(), tag) != tags->end(); };
      std::vector<const char*> difficulties;
      if (has(TemplateTags::Easy)) difficulties.push_back(TemplateTags::Easy);
      if (has(TemplateTags::Medium)) difficulties.push_back(TemplateTags::Medium);
      if (has(TemplateTags::Hard)) difficulties.push_back(TemplateTags::Hard);
      // A sheet that names no difficulty counts for all three. Tags {pictorial} give three
      // AddToTag calls, one per difficulty; {easy, pictorial} give two, both under easy, because
      // the difficulty is itself filed as a tag.
      if (difficulties.empty()) difficulties = {TemplateTags::Easy, TemplateTags::Medium, TemplateTags::Hard};
      for (const std::string& tag : *tags)
        for (const char* difficulty : difficulties) templateDatabase->AddToTag(difficulty, tag, t);
      t->tags = *tags;
    }
    if (auto master = ExtractMasterSheetTemplate(pixels, width, height, name, ranges))
      templateDatabase->AddMasterSheet(master);
  }
  // Cleared so that fill errors raised by detection outside a load are not put down to the last
  // sheet.
  currentSheet.clear();
}

void LayoutTemplateParser::FillError(const std::string& message) {
  DebugLog::LogError(message);
  fillErrors.emplace_back(currentSheet, message);
}

// Only the first pixel of a row decides whether it is a divider, and a range is closed only by the
// divider below it. With dividers in rows 4 and 9 of a 12-row sheet the result is {0, 3} and {5,
// 8}; rows 10 and 11 belong to no template. Row 0 is never tested. Ranges are appended, so the
// caller clears the list first.
std::vector<Range>& LayoutTemplateParser::GetTemplateRanges(const std::vector<engine::Color32>& pixels,
                                                            std::int32_t width, std::int32_t height,
                                                            std::vector<Range>& ranges) {
  std::int32_t start = 0;
  for (std::int32_t i = 1; i < height; ++i) {
    // Multiplied as size_t so that a large sheet cannot overflow 32 bits; the size test below
    // covers a pixel list shorter than the stated height.
    const auto at = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    if (at < pixels.size() && ColourUtils::Same(pixels[at], TemplateColors::TemplateDividerColor, 0, false)) {
      ranges.push_back(Range{start, i - 1});
      start = i + 1;
    }
  }
  return ranges;
}

// Appends in range order, so indexWithinSourceFile matches the position of the range, counted from
// 0.
TemplateList& LayoutTemplateParser::ExtractTemplates(const std::vector<engine::Color32>& pixels,
                                                     std::int32_t sourceImageWidth, std::int32_t sourceImageHeight,
                                                     const std::string& sourceFilename,
                                                     const std::vector<Range>& ranges, TemplateList& templateList) {
  std::int32_t index = 0;
  for (const Range& range : ranges)
    templateList.push_back(
        BuildTemplateFromRange(pixels, sourceImageWidth, sourceImageHeight, sourceFilename, range, index++));
  return templateList;
}

LayoutTemplatePtr LayoutTemplateParser::BuildTemplateFromRange(const std::vector<engine::Color32>& pixels,
                                                               std::int32_t sourceImageWidth, std::int32_t,
                                                               const std::string& sourceFilename, Range range,
                                                               std::int32_t templateIndexWithinSourceFile) {
  auto t = std::make_shared<LayoutTemplate>();
  t->rangeWithinSourceFile = range;
  t->sourceFilename = sourceFilename;
  t->indexWithinSourceFile = templateIndexWithinSourceFile;
  t->width = sourceImageWidth;
  // Adjacent dividers give last = first - 1, hence height 0; the clamp keeps any lower result from
  // becoming a huge unsigned count in BuildCells.
  t->height = std::max(range.last - range.first + 1, 0);
  // Has to come before the bounds and metadata, which are worked out from the finished template.
  // It also resets keyCount, so the log below counts this template's keys alone.
  BuildCells(*t, pixels, sourceImageWidth, range.first, t->height);
  if (t->containsLockAndKey) DebugLog::LogFormat("Template contains {0} keys", keyCount);
  t->compactBounds = CalculateCompactBounds(*t);
  t->metaData = TemplateAnalysis::GenerateMetaData(*t);
  return t;
}

void LayoutTemplateParser::BuildCells(LayoutTemplate& t, const std::vector<engine::Color32>& pixels,
                                      std::int32_t width, std::int32_t firstRow, std::int32_t rows) {
  keyCount = 0;
  const auto begin = static_cast<std::size_t>(width) * static_cast<std::size_t>(firstRow);
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
  // Cuts the slice to the pixels that exist: with 100 pixels, width 10, first row 8 and 4 rows,
  // begin is 80 and the length is min(40, 20) = 20. The inner min stops the unsigned subtraction
  // from wrapping when begin lies past the end.
  t.rawColorData = SubArrayExtension::SubArray(pixels, begin, std::min(count, pixels.size() - std::min(begin, pixels.size())));
  t.cells.reserve(t.rawColorData.size());
  for (std::int32_t y = 0; y < rows; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      const auto index = static_cast<std::size_t>(x) + static_cast<std::size_t>(width) * static_cast<std::size_t>(y);
      // Leaves only the inner loop, but later rows have higher indices and stop at once, so cells
      // stays parallel to rawColorData with no gaps.
      if (index >= t.rawColorData.size()) break;
      const engine::Color32 c = t.rawColorData[index];
      TemplateCell cell;
      cell.x = x;
      cell.y = y;
      cell.color = c;
      // Needs an alpha of 251 or more. The regen and camo colours below make a cell valid
      // regardless of this test.
      cell.validForPomble = ColourUtils::IsGrey(c) && c.a > 250;
      cell.isFractalSpace = ColourUtils::Same(c, TemplateColors::FractalSpaceColor, 0, false);
      cell.forcePombleType = GetForcePombleType(c);
      if (cell.forcePombleType != PombleType::None) {
        t.hasForcedPombleTypes = true;
        t.forcedPombleTypes.insert(cell.forcePombleType);
      }
      cell.isGenericBlockingElement = ColourUtils::Same(c, TemplateColors::GenericBlockingElementColor, 0, false);
      if (ColourUtils::Same(c, TemplateColors::ForceRegenColor, 0, false)) {
        cell.validForPomble = cell.forceRegen = true;
        // A provisional value: DetectBands renumbers all valid cells, and there this colour's red
        // value counts as a level like that of a grey.
        cell.bandId = 0;
      }
      if (ColourUtils::Same(c, TemplateColors::ForceCamoColor, 0, false)) {
        cell.validForPomble = cell.forceCamo = true;
        cell.bandId = 0;
      }
      if (ColourUtils::Same(c, TemplateColors::KeyColor, 0, false)) {
        cell.isKey = t.containsLockAndKey = true;
        ++keyCount;
      }
      cell.isObstacle = IsSomeKindOfObstacle(c);
      // Has to follow the regen and camo checks, which can still turn an invalid cell into a valid
      // one.
      if (cell.validForPomble) ++t.totalRedererInTemplate;
      t.cells.push_back(cell);
    }
}

LayoutTemplatePtr LayoutTemplateParser::ExtractMasterSheetTemplate(const std::vector<engine::Color32>& pixels,
                                                                   std::int32_t width, std::int32_t height,
                                                                   const std::string& filename,
                                                                   const std::vector<Range>& templateRanges) {
  if (templateRanges.empty()) {
    DebugLog::Log("No ranges in template " + filename);
    return nullptr;
  }
  if (filename.find("tutorial") != std::string::npos) DebugLog::Log("Tutorial template");
  // Runs from row 0 to the end of the last range, so the dividers in between become ordinary rows.
  // Ranges {0, 3} and {5, 8} give {0, 8}: nine rows, with row 4 the divider.
  auto t = BuildTemplateFromRange(pixels, width, height, filename, Range{0, templateRanges.back().last}, 0);
  t->tags = ParseTags(filename).value_or(std::vector<std::string>{});
  DetectIslands(*t);
  DetectBands(*t);
  DetectFractalRegions(*t);
  return t;
}

// Tags sit between the first "__" and the next one, or the end of the name:
// "sheet__easy_pictorial__v2" gives easy and pictorial. A name ending in its first "__" gives an
// empty list, which callers can tell apart from no list at all.
std::optional<std::vector<std::string>> LayoutTemplateParser::ParseTags(const std::string& f) {
  const std::size_t first = f.find("__");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t from = first + 2;
  const std::size_t second = f.find("__", from);
  const std::string piece = f.substr(from, second == std::string::npos ? std::string::npos : second - from);
  std::vector<std::string> tags;
  std::size_t start = 0;
  while (start <= piece.size()) {
    const std::size_t end = std::min(piece.find('_', start), piece.size());
    // Drops empty pieces, so the stray underscore in "x___easy" adds no tag. The last piece ends
    // at size(), which puts start past the end and stops the loop.
    if (end > start) tags.push_back(piece.substr(start, end - start));
    start = end + 1;
  }
  return tags;
}

// The lookup table wins over the powerup colours. Until LoadTemplates has filled it, only powerup
// colours give a type.
PombleType LayoutTemplateParser::GetForcePombleType(const engine::Color32& c) const {
  for (const auto& [colour, type] : PombleTypeByColorLookup)
    if (colour == c) return type;
  return IsSomeKindOfPowerup(c) ? PombleType::Powerup : PombleType::None;
}

bool LayoutTemplateParser::IsSomeKindOfObstacle(const engine::Color32& c) {
  return std::find(TemplateColors::AllObstacleColors.begin(), TemplateColors::AllObstacleColors.end(), c) !=
         TemplateColors::AllObstacleColors.end();
}

bool LayoutTemplateParser::IsSomeKindOfPowerup(const engine::Color32& c) {
  return std::find(TemplateColors::AllPowerupColors.begin(), TemplateColors::AllPowerupColors.end(), c) !=
         TemplateColors::AllPowerupColors.end();
}

// The first match seeds all four limits, so no out-of-range starting values are needed; no match
// gives a default rectangle. The sizes passed on are differences of inclusive positions: columns 2
// to 5 give 3.
Geom::IntRectangle LayoutTemplateParser::CalculateBounds(const LayoutTemplate& t, const TemplateCellPredicate& predicate) {
  bool any = false;
  std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const TemplateCell& cell : t.cells) {
    if (!predicate(cell)) continue;
    if (!any) {
      minX = maxX = cell.x;
      minY = maxY = cell.y;
      any = true;
      continue;
    }
    minX = std::min(minX, cell.x);
    maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y);
    maxY = std::max(maxY, cell.y);
  }
  return any ? Geom::IntRectangle(minX, minY, maxX - minX, maxY - minY) : Geom::IntRectangle();
}

Geom::IntRectangle LayoutTemplateParser::CalculateCompactBounds(const LayoutTemplate& t) {
  return CalculateBounds(t, [](const TemplateCell& c) { return c.validForPomble; });
}

// Matches on assigned ids, so it gives a region's extent only after the fill for that id has
// finished.
Geom::IntRectangle LayoutTemplateParser::CalculateFractalRegionBounds(const LayoutTemplate& t, std::int32_t fractalId) {
  return CalculateBounds(t, [fractalId](const TemplateCell& c) { return c.isFractalSpace && c.fractalId == fractalId; });
}

}  // namespace Quorbit
