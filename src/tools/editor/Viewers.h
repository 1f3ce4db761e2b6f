#pragma once
// The template viewers: the templates that match tags and a width range, one at a time; whole
// master sheets; saved level files; and a test level of animated targets. Each renders into the
// shared layout document, so whatever renders last is what the document shows.
#include <filesystem>
#include <string>
#include <vector>

#include "src/tools/authoring/LayoutTemplate.h"
#include "src/tools/authoring/LevelScripts.h"
#include "src/tools/authoring/TemplateDatabase.h"

namespace Quorbit {

class Document;
class IGeneratorCommands;

class TemplateViewer {
 public:
  TemplateViewer(Document* document, IGeneratorCommands* procgen, const TemplateDatabase* templateDatabase);
  void LoadTemplates(const std::vector<std::string>& tokens, Range widthRange);
  void DisplayTemplate();
  void PreviousButtonClicked();
  void NextButtonClicked();
  int TotalLoadedTemplates() const { return static_cast<int>(loadedTemplates.size()); }

  Document* document;
  IGeneratorCommands* procgen;
  const TemplateDatabase* templateDatabase;
  TemplateList loadedTemplates;
  int currentTemplateIndex = 0;
  std::string TemplateInformation;
};

class MasterTemplateSheetViewer {
 public:
  MasterTemplateSheetViewer(Document* document, IGeneratorCommands* procgen, const TemplateDatabase* templateDatabase,
                            std::vector<std::string> masterTemplateSheetList);
  void Display(int index);
  void PreviousButtonClicked();
  void NextButtonClicked();
  void RegenerateButtonClicked() { Display(currentTemplateIndex); }
  void SetTemplateSheetsList(std::vector<std::string> names) { filteredSheetNames = std::move(names); }
  int TotalLoadedTemplates() const { return static_cast<int>(filteredSheetNames.size()); }

  Document* document;
  IGeneratorCommands* procgen;
  const TemplateDatabase* templateDatabase;
  std::vector<std::string> MasterTemplateSheetList;
  std::vector<std::string> filteredSheetNames;
  int currentTemplateIndex = 0;
  std::string TemplateInformation;
};

class LevelViewer {
 public:
  enum class LevelSet { InGameLevels = 0, ProcgenLevels = 1 };
  static constexpr const char* InGameFolder = "Assets/Data/LevelData/Levels/";
  static constexpr const char* ProcgenFolder = "Assets/Data/LevelData/ProcGenLevels/";

  explicit LevelViewer(Document* document) : document(document) {}
  void LoadSet(LevelSet set, int index) { Display(set, index); }
  void Display(LevelSet set, int index);
  static std::string LevelAddress(LevelSet set, int index);
  // The panel chooses the set and index; these stay as designed.
  void LoadLevelIndices() {}
  void PreviousButtonClicked() {}
  void NextButtonClicked() {}
  int TotalLoaded() const { return 0; }
  int CurrentLevelIndex() const { return currentLevelIndex; }

  Document* document;
  int currentLevelIndex = 0;
  std::string Information;
  // Where the Procgen set's files are: the generator's output folder (empty: the project path
  // through the loader).
  std::filesystem::path procgenFolder;
};

class TestAnimatedRederer {
 public:
  TestAnimatedRederer(Document* document, IGeneratorCommands* procgen, const TemplateDatabase* templateDatabase);
  void BuildTestLevel();
  void DisplayTemplate(const LayoutTemplate& layoutTemplate);

  Document* document;
  IGeneratorCommands* procgen;
  const TemplateDatabase* templateDatabase;
  LevelScripts::LevelScript animationLevelScript;
};

}  // namespace Quorbit
