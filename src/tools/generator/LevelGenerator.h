#pragma once
// The procedural level generator: fills a layout document from layout templates, band by band,
// with forced types, blocking elements, obstacles and projected small templates, and stacks
// templates into one level following a level script.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/foundation/SeededRandom.h"
#include "src/foundation/WeightedGroupFloat.h"
#include "src/level/LevelMetaData.h"
#include "src/model/ObstacleType.h"
#include "src/model/PombleType.h"
#include "src/tools/authoring/Geometry.h"
#include "src/tools/authoring/GridConfig.h"
#include "src/tools/authoring/LayoutTemplate.h"
#include "src/tools/authoring/LevelGenOptions.h"
#include "src/tools/authoring/LevelScripts.h"
#include "src/tools/authoring/TemplateDatabase.h"
#include "src/tools/generator/LevelValidation.h"

namespace engine {
struct Color32;
}

namespace Quorbit {

class Document;
class EditablePomble;
class LevelFileWriter;
struct ObstacleData;

enum class GenericBlocker : std::int32_t { Obstacle = 0, Lead = 1, Ceramic = 2, Regen = 3 };

// A generation that cannot go on (no threats, no templates, an unusable grid).
class GenerationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelGenerator {
 public:
  static constexpr const char* ProcgenLevelsPrefix = "progression_level_";
  // After this many redraws the reuse rule gives up (see GenerateSingleLevel).
  static constexpr int MaxReuseRedraws = 100;
  // Templates one level may place before every further layer gets at most one.
  static constexpr std::int32_t MaxTemplatesPerLevel = 10000;
  static constexpr std::int32_t DefaultLevelCount = 5000;
  // The last level id that takes its phase by index; later ones draw from the pools.
  static constexpr std::int32_t RandomLevelGenStartIndex = 100;
  static constexpr std::int32_t VictoryFailLimit = 100;

  // Where a progression run stands, after each level id.
  struct RunProgress {
    std::int32_t levelId = 0;
    std::int32_t count = 0;
    std::int32_t attempts = 0;
    std::int32_t failures = 0;
  };

  // A progression run between two level ids: the next id, the powerup counter and the shuffled
  // difficulty pools with their indices. The pools point into progressionData.
  struct ProgressionRun {
    std::int32_t count = 0;
    std::int32_t levelId = 0;
    std::int32_t levelsSincePowerups = 0;
    std::map<std::string, std::vector<ProgressionPhase*>> pools;
    std::map<std::string, std::size_t> indices;
    RunProgress progress;
    bool Finished() const { return levelId > count; }
  };

  // Answers an obstacle type's definition. The generator runs serially in the tools, so the
  // default waits for the level simulation's loader by pumping the main thread; tests give
  // their own.
  using ObstacleDataProvider = std::function<std::shared_ptr<ObstacleData>(ObstacleType)>;

  LevelGenerator(Document& document, GridConfig gridConfig, const TemplateDatabase& templateDatabase);

  Document& document;
  GridConfig gridConfig;
  const TemplateDatabase& templateDatabase;
  std::unique_ptr<TemplatesCache> templateCache;
  SeededRandom rnd{1337};
  LevelMetaData levelMetaData;
  TemplateList smallFractalTemplates;
  WeightedGroupFloat<GenericBlocker> GenericBlockers;
  std::map<std::string, std::int32_t> templatesUsed;
  ObstacleDataProvider obstacleDataProvider;

  // ---- progression data and runs ----
  std::optional<ProcGenProgressionData> progressionData;
  std::optional<ProcGenProgressionData> testLevelData;
  std::optional<LevelScripts> levelScripts;
  std::vector<std::int32_t> lockedLevels;
  std::array<std::string, 10> difficultyList;
  // The one folder the runs save into and the delete and replace commands work on.
  std::filesystem::path outputDirectory = ProcgenOutputDirectory();
  // Seeds the one generator that puts the difficulty pools in order at the start of a run.
  std::int32_t poolShuffleSeed = 0;
  // When set, SaveLevelJSON hands the record to it instead of writing it at once.
  LevelFileWriter* fileWriter = nullptr;
  std::function<void(const RunProgress&)> onProgress;
  // Level ids of the last run that still failed after every retry (saved all the same).
  std::vector<std::int32_t> exhaustedLevels;

  // The persistent data folder followed by "/ProcGenLevels/".
  static std::filesystem::path ProcgenOutputDirectory();
  // The data folder followed by "/Data/LevelData/Levels/".
  static std::filesystem::path IngameLevelsDirectory();

  // Loads the data files and draws the first difficulty pattern. What did not load stays empty
  // (logged); the commands that need it then end with an error.
  void Init();
  static ProgressionPhase GetPaddingLevel();
  void CycleDifficultyList();
  // 0, 0.2, 0.5, then 1 after three levels in a row without powerup templates.
  static float PowerupChance(std::int32_t levelsSincePowerups);
  // The phase's script: by size override, by forced UID, else by the phase's tags. Null when
  // none matches (the phase's own custom script may still apply).
  const LevelScripts::LevelScript* LevelScriptOfPhase(const ProgressionPhase& phase);

  // The output folder's level files are deleted, then levels 1 to count are generated,
  // validated and saved. Throws GenerationError at the level it cannot make; saved files stay.
  void GenerateProgressionLevels(std::int32_t count = DefaultLevelCount);
  void GenerateProgressionLevelsRepeatedly() { GenerateProgressionLevels(DefaultLevelCount); }
  void GenerateProgressionLevelsInner(std::int32_t count);
  // The run a level id at a time, for callers that let frames pass between ids: Begin puts the
  // pools in order (it deletes nothing), each Step makes the next id (skipped, or generated with
  // its retries and saved) and reports onProgress. Step throws as the run does.
  ProgressionRun BeginProgressionRun(std::int32_t count);
  void StepProgressionRun(ProgressionRun& run);
  // The level of one phase (its id is the level id), regenerated only for its victory conditions.
  void GenerateOneLevel(std::int32_t phaseId);
  void GenerateSingleProgressionLevelInner(std::int32_t phaseIndex);
  // A level in the document for a phase (clamped into the data), validated, never saved.
  LevelValidation::ValidationResult GenerateTestPhaseLevel(std::int32_t phaseId,
                                                           const LevelScripts::LevelScript* customLevelScript,
                                                           bool useTestLevelData);
  // Writes the document as "<outputDirectory>/<levelName>.json"; false (logged) when it could not.
  bool SaveLevelJSON(const std::string& levelName, std::int32_t totalHp, std::int32_t minimumShotsPerGame,
                     std::int32_t maximumShotsPerGame, float shotsMod,
                     const VictoryConditionsDefinition& victoryConditions);

  void LoadFilteredTemplates();

  PombleType SelectRandomPombleType(LevelGenOptions& options);
  float StretchedStep(const LayoutTemplate& layoutTemplate) const;
  std::int32_t FillBand(const LayoutTemplate& layoutTemplate, PombleType pombleType, const ModifierConfig& modifiers,
                        engine::Vector2 step, engine::Vector2 offset, std::int32_t bandId, bool headless);
  std::int32_t FillBand(const LayoutTemplate& layoutTemplate, PombleType pombleType, const ModifierConfig& modifiers,
                        engine::Vector2 offset, std::int32_t bandId, bool headless);
  std::int32_t ProjectTemplateToBounds(LevelGenOptions& options, const LayoutTemplate& layoutTemplate,
                                       const Geom::Rectangle<float>& documentSpaceBounds, bool headless);
  std::int32_t FillForcePombleTypes(const LayoutTemplate& layoutTemplate, engine::Vector2 offset,
                                    LevelGenOptions& options, bool headless);
  std::int32_t FillGenericBlockingElements(const LayoutTemplate& layoutTemplate, engine::Vector2 offset,
                                           LevelGenOptions& options, bool headless);
  GenericBlocker GetRandomBlockingType();
  PombleType GetPombleType(GenericBlocker blockerType, LevelGenOptions& options);
  void FillObstacles(const LayoutTemplate& layoutTemplate, engine::Vector2 offset, LevelGenOptions& options,
                     bool headless);
  static std::optional<ObstacleType> GetObstacleTypeFromColor(const engine::Color32& c);

  static std::int32_t CountRegrows(const std::vector<EditablePomble*>& pombles);
  static std::int32_t GetLastLayerIndex(const LevelScripts::LevelScript& levelScript, bool ignoreFinisher);
  static bool HasSpecificObjective(const LevelGenOptions& options);
  static PombleType GetObjectivePomble(const LevelGenOptions& options);

  // Builds one level in the document; returns its generator health. Throws GenerationError
  // when it cannot go on (the document keeps what was placed so far).
  std::int32_t GenerateSingleLevel(std::int32_t levelId, LevelGenOptions& options,
                                   const LevelScripts::LevelScript& levelScript, bool includePowerups, bool headless,
                                   std::int64_t seed, bool allowCustomLevelScript);
  void RenderSingleTemplateAsLevel(const LayoutTemplate& layoutTemplate, LevelGenOptions& options);

  // Where a template cell goes: row 0 at the top, y growing upwards.
  static engine::Vector2 Placement(engine::Vector2 offset, engine::Vector2 step, std::int32_t column,
                                   std::int32_t row);

 private:
  std::shared_ptr<ObstacleData> LoadObstacleData(ObstacleType type);
  // One failed validation: the fail count, the analysis and its two log lines.
  void LogFailure(const ProgressionPhase& phase, const LevelValidation::ValidationResult& result, std::int32_t& fails,
                  std::map<PombleType, std::int32_t>& failAnalysis);
  void SaveValidated(const std::string& name, std::int32_t totalHp, const ProgressionPhase& phase,
                     const LevelValidation::ValidationResult& result);
};

}  // namespace Quorbit
