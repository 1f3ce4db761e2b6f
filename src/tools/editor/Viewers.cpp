/*
 * Turns a choice made in a viewer, such as a template index, a sheet name or a level number, into
 * content in the document. Templates, sheets and the animated test are drawn through
 * IGeneratorCommands and skipped when that pointer is null, while saved levels are read, decoded
 * and added to the document directly. Paging wraps the index first and the display step then
 * clamps it, so an empty list ends at index -1 and draws nothing. A sheet or level that cannot be
 * found is logged and leaves the document as it was.
 */
#include "src/tools/editor/Viewers.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/assets/TextAsset.h"
#include "src/foundation/DebugLog.h"
#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"
#include "src/tools/authoring/DarivirOvizaResources.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {

namespace {
// The second modulo is needed because C++ keeps the sign of the left operand: with 5 entries, -1 %
// 5 is -1, and (-1 + 5) % 5 gives 4, the last entry. The zero check avoids a division by zero on
// an empty list.
int Wrap(int index, int count) { return count == 0 ? 0 : ((index % count) + count) % count; }
// The error_code overload makes an unreachable path come back as nullopt instead of an exception.
// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, not
// nullopt, so it still reaches the decoder.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
// Returns -1 for an empty list, which the display methods read as "nothing to show".
int Clamp(int index, int count) { return count == 0 ? -1 : std::max(0, std::min(index, count - 1)); }
}  // namespace

// --- templates ---

TemplateViewer::TemplateViewer(Document* document, IGeneratorCommands* procgen, const TemplateDatabase* database)
    : document(document), procgen(procgen), templateDatabase(database) {}

// Both ends of widthRange count as inside, and a template must also share a tag with the tokens.
// Without a database the list stays empty and DisplayTemplate leaves the index at -1.
void TemplateViewer::LoadTemplates(const std::vector<std::string>& tokens, Range widthRange) {
  loadedTemplates.clear();
  if (templateDatabase) {
    templateDatabase->SelectTemplates(
        [&tokens, widthRange](const LayoutTemplate& t) {
          return t.width >= widthRange.first && t.width <= widthRange.last && t.HasOneOfTags(&tokens);
        },
        loadedTemplates);
  }
  currentTemplateIndex = 0;
  DisplayTemplate();
}

void TemplateViewer::DisplayTemplate() {
  currentTemplateIndex = Clamp(currentTemplateIndex, TotalLoadedTemplates());
  if (currentTemplateIndex < 0) return;
  const LayoutTemplate& t = *loadedTemplates[static_cast<std::size_t>(currentTemplateIndex)];
  if (procgen) procgen->RenderSingleTemplateAsLevel(t, 5);
  std::string info = "Source File: " + t.sourceFilename + "\n";
  info += "Index in source: " + std::to_string(t.indexWithinSourceFile) + "\n";
  info += "Tags: ";
  for (const std::string& tag : t.tags) info += tag + ", \n";
  info += t.metaData.GetSummary() + "\n";
  TemplateInformation = info;
}

// On the last of 5 templates, Wrap(4 + 1, 5) returns to 0. With an empty list the -1 becomes 0
// here and DisplayTemplate sets it back to -1.
void TemplateViewer::NextButtonClicked() {
  currentTemplateIndex = Wrap(currentTemplateIndex + 1, TotalLoadedTemplates());
  DisplayTemplate();
}

void TemplateViewer::PreviousButtonClicked() {
  currentTemplateIndex = Wrap(currentTemplateIndex - 1, TotalLoadedTemplates());
  DisplayTemplate();
}

// --- master sheets ---

MasterTemplateSheetViewer::MasterTemplateSheetViewer(Document* document, IGeneratorCommands* procgen,
                                                     const TemplateDatabase* database, std::vector<std::string> list)
    : document(document),
      procgen(procgen),
      templateDatabase(database),
      MasterTemplateSheetList(list),
      filteredSheetNames(std::move(list)) {}

// The clamped index is stored before the lookup, so a sheet that is not found still counts as the
// current one and Next moves on past it. A null database takes the same path as an unknown name.
void MasterTemplateSheetViewer::Display(int index) {
  currentTemplateIndex = Clamp(index, TotalLoadedTemplates());
  if (currentTemplateIndex < 0) return;
  const std::string& name = filteredSheetNames[static_cast<std::size_t>(currentTemplateIndex)];
  LayoutTemplatePtr sheet = templateDatabase ? templateDatabase->GetMasterSheet(name) : nullptr;
  if (!sheet) {
    DebugLog::Log("No sheet found for name: " + name);
    return;
  }
  if (procgen) procgen->RenderSingleTemplateAsLevel(*sheet, 5);
  TemplateInformation.clear();
}

void MasterTemplateSheetViewer::NextButtonClicked() {
  Display(Wrap(currentTemplateIndex + 1, TotalLoadedTemplates()));
}

void MasterTemplateSheetViewer::PreviousButtonClicked() {
  Display(Wrap(currentTemplateIndex - 1, TotalLoadedTemplates()));
}

// --- level files ---

std::string LevelViewer::LevelAddress(LevelSet set, int index) {
  return std::string(set == LevelSet::ProcgenLevels ? ProcgenFolder : InGameFolder) + LevelData::GetLevelName(index) +
         ".json";
}

// The level is read and decoded completely before the document is touched, so a failure keeps the
// earlier content. The Procgen set reads plain files when procgenFolder is set; otherwise both
// sets go through the resource loader. The address also names the level in the log messages, even
// when the file came from procgenFolder.
void LevelViewer::Display(LevelSet set, int index) {
  const std::string address = LevelAddress(set, index);
  std::optional<std::string> text;
  try {
    if (set == LevelSet::ProcgenLevels && !procgenFolder.empty()) {
      // The name is built from a number, so it stays inside the folder.
      text = ReadFile(procgenFolder / (LevelData::GetLevelName(index) + ".json"));
    } else if (auto file = DarivirOvizaResources::Load<engine::TextAsset>(address)) {
      text = file->text();
    }
  } catch (const std::exception& e) {
    DebugLog::LogError(e.what());
    return;
  }
  if (!text) {
    DebugLog::LogError("No level found at path: " + address);
    return;
  }
  std::optional<LevelData> level;
  // A decoder that throws and one that returns nothing both end in the same log message below.
  try {
    level = DataEncoder::Decode<LevelData>(*text);
  } catch (const std::exception&) {
    level.reset();
  }
  if (!level) {
    DebugLog::LogError("Could not decode levelData from file: " + address);
    return;
  }
  // The scale has to be set before anything is added, because AddPomble and AddObstacle hand the
  // document's current scale to the avatar factory.
  document->Clear();
  document->SetGlobalRedereRcale(level->redereRcale);
  // Each record is a copy, so its y can be changed. Subtracting ExportYOffset reverses the shift
  // that Document::BuildGameLevelRecord adds, so loading and saving a level again does not move
  // it.
  for (PombleData pomble : level->rederer) {
    pomble.position.y -= Document::ExportYOffset;
    document->AddPomble(pomble, true, false);
  }
  for (PositionableObstacleData obstacle : level->obstacles) {
    obstacle.position.y -= Document::ExportYOffset;
    document->AddObstacle(obstacle, false);
  }
  if (!level->metaData || level->metaData->templatesUsed.empty()) {
    Information = "No metadata available";
  } else {
    Information.clear();
    for (const std::string& line : level->metaData->templatesUsed) Information += line + "\n";
  }
}

// --- animated test ---

TestAnimatedRederer::TestAnimatedRederer(Document* document, IGeneratorCommands* procgen,
                                         const TemplateDatabase* database)
    : document(document), procgen(procgen), templateDatabase(database) {
  // One layer, repeated through WithRepeats, whose tag is the same text as
  // AnimationGenerator::PulsateAnimation.
  LevelScripts::LevelScriptLayer layer;
  layer.tags.emplace_back("pulsate", 1.0f);
  animationLevelScript.name = "AnimationTest";
  animationLevelScript.layers.push_back(layer.WithRepeats(10));
}

// The lambda copies two plain pointers, and the script pointer refers to a member of this object,
// so the object must live until the generation has finished.
void TestAnimatedRederer::BuildTestLevel() {
  IGeneratorCommands* g = procgen;
  const LevelScripts::LevelScript* script = &animationLevelScript;
  if (g) GeneratorGuard::Run("GenerateTestPhaseLevel", [g, script] { return g->GenerateTestPhaseLevel(0, script, false); });
}

void TestAnimatedRederer::DisplayTemplate(const LayoutTemplate& layoutTemplate) {
  if (procgen) procgen->RenderSingleTemplateAsLevel(layoutTemplate, 5);
}

}  // namespace Quorbit
