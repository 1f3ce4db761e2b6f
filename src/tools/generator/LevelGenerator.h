#pragma once
// The procedural level generator: fills a layout document from layout templates, band by band,
// with forced types, blocking elements, obstacles and projected small templates, and stacks
// templates into one level following a level script.
#include <cstdint>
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

namespace engine {
struct Color32;
}

namespace Quorbit {

class Document;
class EditablePomble;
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
};

}  // namespace Quorbit
