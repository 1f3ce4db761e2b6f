// One level: templates stacked by a level script, each filled, animated and given fractal fill.
#include <string>

#include "engine/core/Random.h"
#include "src/foundation/DebugLog.h"
#include "src/tools/generator/AnimationGenerator.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {
namespace {

// Identifies a template in templatesUsed: index 3 of movable.json gives the key "movable.json3".
std::string TemplateKey(const LayoutTemplate& t) { return t.sourceFilename + std::to_string(t.indexWithinSourceFile); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// Builds the level downward from y = 0, one template after another, and returns the HP summed over
// the fill calls. It replaces the contents of document and levelMetaData, while templatesUsed
// carries over to later calls. A throw for a missing or empty template list comes after the clear,
// so document may then hold only part of a level.
std::int32_t LevelGenerator::GenerateSingleLevel(std::int32_t levelId, LevelGenOptions& options,
                                                 const LevelScripts::LevelScript& levelScript, bool includePowerups,
                                                 bool headless, std::int64_t seed, bool allowCustomLevelScript) {
  // Refused before anything changes: a grid without columns has no step to place templates by.
  const auto gridStep = GridStepUtil::GetGridStep(document.size, gridConfig);
  if (!gridStep) {
    DebugLog::LogError("Level generation needs a grid of at least one column");
    throw GenerationError("Level generation needs a grid of at least one column (horizontalSubdivisions " +
                          std::to_string(gridConfig.horizontalSubdivisions) + ")");
  }
  // A seed of -1 asks for a fresh one. The seed in use is stored in seedUsed, but repeating it
  // gives the same level only if templatesUsed also holds the same history, because that map
  // influences which templates are picked.
  if (seed == -1) seed = engine::Random::Range(1, 2147483647);
  rnd.SetSeed(seed);
  levelMetaData = LevelMetaData();
  levelMetaData.seedUsed = seed;
  levelMetaData.phaseName = options.phaseName;
  levelMetaData.difficulty = options.difficulty;
  document.Clear();

  // Template lists are chosen by difficultyOverride alone; options.difficulty is only recorded in
  // the metadata. An unknown override is logged and treated as medium, so it does not stop the
  // generation.
  std::string difficulty = TemplateTags::Medium;
  if (!options.difficultyOverride.empty()) {
    difficulty = options.difficultyOverride;
    if (difficulty != TemplateTags::Easy && difficulty != TemplateTags::Medium && difficulty != TemplateTags::Hard) {
      DebugLog::LogError("Difficulty not valid: " + difficulty + " in level: " + options.phaseName);
      difficulty = TemplateTags::Medium;
    }
  }
  const engine::Vector2 step = *gridStep;
  // Shifts the grid left by half its width so that it is centred on x = 0: 20 columns with a step
  // of 2 start at x = -20.
  const engine::Vector2 offset{step.x * -static_cast<float>(gridConfig.horizontalSubdivisions) * 0.5f, 0.0f};
  // Kept in level units: each template advances by its own stretched cell height, so templates
  // touch on any grid (on the default grid this equals the grid-row count times the row height).
  float totalHeight = 0.0f;
  std::int32_t totalHp = 0, layerCount = 0, powerupsCount = 0, insanity = 0;
  std::string previousTag;

  // The options' own script wins unless the caller passes allowCustomLevelScript as false, which
  // forces the levelScript argument.
  const LevelScripts::LevelScript& script =
      options.customLevelScript && allowCustomLevelScript ? *options.customLevelScript : levelScript;
  // Layers draw their tags through a group they build on first use; work on a copy so the
  // caller's script stays as given.
  LevelScripts::LevelScript working = script;
  const bool specificObjectiveLevel = HasSpecificObjective(options);
  const PombleType objectivePomble = GetObjectivePomble(options);
  const std::int32_t lastNonFinisherLayer = GetLastLayerIndex(working, true);

  for (std::int32_t i = 0; i < static_cast<std::int32_t>(working.layers.size()); ++i) {
    // A layer with several repeats can step i back more than once through the powerup branch
    // below, which may leave it negative after the loop's ++i. A negative i would turn into a huge
    // index in the cast.
    if (i < 0) i = 0;
    auto& layer = working.layers[static_cast<std::size_t>(i)];
    for (std::int32_t repeat = 0; repeat < layer.repeats; ++repeat) {
      std::string tag = options.GetAltTag(layer.GetRandomTag(rnd));
      // Two obstacle templates never follow each other by tag. previousTag stores the replaced
      // tag, so three obstacle draws in a row become obstacle, geometrical, obstacle.
      if (tag == TemplateTags::Obstacle && previousTag == TemplateTags::Obstacle) tag = TemplateTags::Geometrical;
      previousTag = tag;
      TemplateList* templates = templateCache->Load(difficulty, tag);
      // The third template is a powerup when powerups are on. From the sixth template on, each has
      // a 0.3 chance until a second powerup is in, so a level gets at most two. The float is drawn
      // only when the earlier conditions hold, so reordering them changes what a given seed
      // produces.
      if (includePowerups && (layerCount == 2 || (layerCount >= 5 && powerupsCount <= 1 && rnd.NextFloat() < 0.3f))) {
        templates = templateCache->Load(difficulty, TemplateTags::Powerup);
        ++powerupsCount;
        // The powerup took this layer's turn, so the index steps back and the outer ++i returns to
        // the same layer. With one repeat, layer 2 places the powerup first and its own template
        // on the next pass.
        --i;
      }
      if (!templates) throw GenerationError("No template list for tag " + tag + " (" + difficulty + ")");
      if (templates->empty()) {
        DebugLog::LogError("templates list was zero...");
        throw GenerationError("templates list was zero... (tag " + tag + ", difficulty " + difficulty + ")");
      }
      const auto count = static_cast<std::int32_t>(templates->size());
      LayoutTemplatePtr chosen = (*templates)[static_cast<std::size_t>(rnd.Range(0, count))];
      std::string key = TemplateKey(*chosen);
      // Only templates whose file name contains one of these words are kept from coming back soon;
      // others may repeat freely. For level 25, a key last used at level 15 or later counts as
      // recent, including uses earlier in level 25 itself.
      if (Contains(chosen->sourceFilename, "movable") || Contains(chosen->sourceFilename, "pictorial")) {
        auto recentlyUsed = [&](const std::string& k) {
          auto it = templatesUsed.find(k);
          return it != templatesUsed.end() && it->second >= levelId - 10;
        };
        int draws = 0;
        while (recentlyUsed(key) && draws < MaxReuseRedraws) {
          chosen = (*templates)[static_cast<std::size_t>(rnd.Range(0, count))];
          key = TemplateKey(*chosen);
          ++draws;
        }
        if (recentlyUsed(key)) {
          // Every draw was recent: the first allowed template of the list, else the last drawn.
          for (const auto& candidate : *templates) {
            if (!recentlyUsed(TemplateKey(*candidate))) {
              chosen = candidate;
              key = TemplateKey(*candidate);
              break;
            }
          }
        }
      }
      // Recorded as soon as a template is picked, so the templates of an attempt that later fails
      // validation count as recent for the next attempt.
      templatesUsed[key] = levelId;
      const LayoutTemplate& t = *chosen;

      // The regrow count and the movement animation below read this list as the current template's
      // own elements, so it must be empty before the first band is filled.
      document.RecentlyAddedRederer.clear();
      levelMetaData.templatesUsed.push_back("template file: " + t.sourceFilename +
                                            " index: " + std::to_string(t.indexWithinSourceFile));
      const engine::Vector2 templateOffset{offset.x, offset.y - totalHeight};

      for (std::int32_t band = 0; band < t.bandCount; ++band) {
        PombleType type = SelectRandomPombleType(options);
        // In a level with a specific objective, the first band of each template in the last
        // non-finisher layer takes the objective type, overwriting the type already drawn.
        if (band == 0 && specificObjectiveLevel && i == lastNonFinisherLayer) type = objectivePomble;
        ModifierConfig modifiers = options.modifierWeights.GetRandomModifierConfig(rnd, t.tags);
        const auto regrows = CountRegrows(document.RecentlyAddedRederer);
        // The share is measured before the band is filled, so the band that crosses the limit
        // keeps its regrow and later ones lose it. With a limit of 10 and 40 elements in the
        // template, 3 regrows (7.5) still allow more and 5 (12.5) do not. The total is tested
        // first to avoid dividing by zero.
        if (layer.maxRegrowPercentage < 0.001f ||
            (t.totalRedererInTemplate > 0 && static_cast<float>(regrows) / static_cast<float>(t.totalRedererInTemplate) *
                                                     100.0f > layer.maxRegrowPercentage)) {
          modifiers.regrow = false;
        }
        totalHp += FillBand(t, type, modifiers, templateOffset, band, headless);
      }
      totalHp += FillForcePombleTypes(t, templateOffset, options, headless);
      totalHp += FillGenericBlockingElements(t, templateOffset, options, headless);
      if (t.HasTag("movable")) AnimationGenerator::AddMovableAnimation(document.RecentlyAddedRederer, t.tags);
      FillObstacles(t, templateOffset, options, headless);

      if (smallFractalTemplates.empty()) {
        DebugLog::LogWarning("No small templates (width 3 to 11) for fractal space; template " + key +
                             " keeps its fractal space empty");
      } else {
        // One small template is drawn for each placed template and shared by all its fractal
        // regions. The draw happens even without a region, so it always advances rnd.
        const auto& small =
            *smallFractalTemplates[static_cast<std::size_t>(rnd.Range(0, static_cast<std::int32_t>(smallFractalTemplates.size())))];
        if (t.fractalRegionCount >= 1) {
          // Regions are given in template cells, with rows counted downward. For a document 20
          // wide and a template 10 wide, a cell is 2; a region at x 3, y 4 with size 2 by 3 starts
          // 6 right of the offset and 16 below it, and measures 4 by 6.
          const float cell = document.size.x / static_cast<float>(t.width);
          for (const auto& region : t.fractalRegionBounds) {
            const Geom::Rectangle<float> bounds(
                templateOffset.x + cell * static_cast<float>(region.x),
                templateOffset.y - cell * static_cast<float>(region.y + region.height + 1),
                cell * static_cast<float>(region.width), cell * static_cast<float>(region.height));
            totalHp += ProjectTemplateToBounds(options, small, bounds, headless);
          }
        }
      }

      totalHeight += StretchedStep(t) * static_cast<float>(t.height);
      ++insanity;
      ++layerCount;
      if (insanity > MaxTemplatesPerLevel) {
        DebugLog::LogError("Generate() - exit loop due to insanity!");
        break;
      }
    }
  }
  return totalHp;
}

// Shows one template alone, with no regrow limit, fractal fill or HP total. It does not seed rnd,
// so the result depends on the draws made before. The document is cleared before the grid check,
// so a throw leaves it empty.
void LevelGenerator::RenderSingleTemplateAsLevel(const LayoutTemplate& t, LevelGenOptions& options) {
  document.Clear();
  const auto gridStep = GridStepUtil::GetGridStep(document.size, gridConfig);
  if (!gridStep) throw GenerationError("Rendering a template needs a grid of at least one column");
  const engine::Vector2 offset{gridStep->x * -static_cast<float>(gridConfig.horizontalSubdivisions) * 0.5f, 0.0f};
  for (std::int32_t band = 0; band < t.bandCount; ++band) {
    const PombleType type = SelectRandomPombleType(options);
    const ModifierConfig modifiers = options.modifierWeights.GetRandomModifierConfig(rnd, t.tags);
    FillBand(t, type, modifiers, offset, band, false);
  }
  FillForcePombleTypes(t, offset, options, false);
  FillObstacles(t, offset, options, false);
  FillGenericBlockingElements(t, offset, options, false);
  if (t.HasTag("movable")) AnimationGenerator::AddMovableAnimation(document.RecentlyAddedRederer, t.tags);
}

}  // namespace Quorbit
