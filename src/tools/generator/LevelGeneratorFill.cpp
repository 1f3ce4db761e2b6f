// The filling operations of the level generator: one template at one place in the document.
#include <stdexcept>

#include "engine/async/MainThread.h"
#include "engine/math/Color.h"
#include "src/foundation/ColourUtils.h"
#include "src/foundation/DebugLog.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/Pomble.h"
#include "src/level/PombleRank.h"
#include "src/tools/authoring/TemplateColors.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {

// Turns the cells of one layout template into pombles and obstacles in the document. The fill
// methods walk the grid row by row, pick the cells that concern them, let Placement turn column
// and row into a position and hand the record to the document. The pomble fills also return the
// summed health of what they placed, while obstacles add none. Random choices come from the shared
// rnd, so adding, removing or reordering a draw changes whatever is generated after it for the
// same seed.
LevelGenerator::LevelGenerator(Document& document_, GridConfig gridConfig_, const TemplateDatabase& templateDatabase_)
    : document(document_), gridConfig(gridConfig_), templateDatabase(templateDatabase_) {
  LoadFilteredTemplates();
  // The weights add up to 20, so Obstacle has a share of 10 in 20, Lead and Ceramic 4 each and
  // Regen 2.
  GenericBlockers.Add(GenericBlocker::Obstacle, 10);
  GenericBlockers.Add(GenericBlocker::Lead, 4);
  GenericBlockers.Add(GenericBlocker::Ceramic, 4);
  GenericBlockers.Add(GenericBlocker::Regen, 2);
}

void LevelGenerator::LoadFilteredTemplates() {
  templateCache = std::make_unique<TemplatesCache>(templateDatabase);
  // Cleared first, so a second call does not keep the entries of the previous one.
  smallFractalTemplates.clear();
  templateDatabase.GetTemplatesByWidthRange(IntRange{3, 8}, smallFractalTemplates);
}

// Gives the definition synchronously. A set obstacleDataProvider answers alone; otherwise the
// calling thread pumps the main thread's queue until the task completes or nothing is left to
// pump.
std::shared_ptr<ObstacleData> LevelGenerator::LoadObstacleData(ObstacleType type) {
  if (obstacleDataProvider) return obstacleDataProvider(type);
  auto task = ObstacleDefinitions::LoadObstacleData(type);
  while (!task.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
  // An empty queue with an unfinished task would mean waiting forever, so it ends the generation
  // instead.
  if (!task.IsCompleted()) throw GenerationError("Obstacle definition did not finish loading");
  // A loading failure reaches the caller as the original exception, not as a GenerationError.
  if (task.IsFaulted()) std::rethrow_exception(task.Exception());
  return task.Result();
}

// The offset is the top left corner of the grid and the result is a cell centre. With offset (0,
// 100) and step (10, 20), column 2 of row 1 lands at x = 0 + 10 + 20 = 30 and y = 100 - 10 - 20 =
// 70.
engine::Vector2 LevelGenerator::Placement(engine::Vector2 offset, engine::Vector2 step, std::int32_t column,
                                          std::int32_t row) {
  // The horizontal half-cell uses the cell height, as the authored layouts expect.
  return {offset.x + step.y * 0.5f + step.x * static_cast<float>(column),
          offset.y - step.y * 0.5f - step.y * static_cast<float>(row)};
}

// The cell size at which the template's columns span the document's full width: 20 columns on a
// width of 100 give 5. Callers use it for both axes, so the height covered follows from the row
// count. The template's width must not be zero.
float LevelGenerator::StretchedStep(const LayoutTemplate& layoutTemplate) const {
  return document.size.x / static_cast<float>(layoutTemplate.width);
}

// Two draws in a row: first a threat level, then a type from that level's own group. Without
// threats a normal level throws, while a full custom one falls through to Red without drawing.
PombleType LevelGenerator::SelectRandomPombleType(LevelGenOptions& options) {
  const bool noThreats = !options.weightedThreats || options.weightedThreats->Count() == 0;
  if (noThreats && !options.isFullCustom) {
    DebugLog::LogError("options.weightedThreats had a count of zero!");
    throw GenerationError("options.weightedThreats had a count of zero!");
  }
  if (!noThreats) {
    ThreatLevel threatLevel = options.weightedThreats->GetRandom(&rnd, false);
    if (threatLevel.weightedRederer && threatLevel.weightedRederer->Count() > 0) {
      return threatLevel.weightedRederer->GetRandom(&rnd, false);
    }
  }
  // Reached by a full custom level without threats, or by a drawn threat whose group is null or
  // empty. The latter is logged unless the level is full custom, and Red stands in.
  if (!options.isFullCustom) DebugLog::LogError("Threat was null, and level is not full custom mode!");
  return PombleType::Red;
}

std::int32_t LevelGenerator::FillBand(const LayoutTemplate& layoutTemplate, PombleType pombleType,
                                      const ModifierConfig& modifiers, engine::Vector2 step, engine::Vector2 offset,
                                      std::int32_t bandId, bool headless) {
  // Drawn whether or not a cell needs it, so later draws do not depend on the template's cells.
  const PombleType regrowColour = rnd.NextFloat() < 0.5f ? PombleType::Blue : PombleType::Green;
  std::int32_t sum = 0;
  for (std::int32_t row = 0; row < layoutTemplate.height; ++row) {
    for (std::int32_t column = 0; column < layoutTemplate.width; ++column) {
      const TemplateCell* cell = layoutTemplate.GetCellAt(column, row);
      if (!cell || !cell->validForPomble || cell->bandId != bandId) continue;
      PombleData data;
      data.camo = modifiers.camo;
      data.type = pombleType;
      // The band's regrow modifier is not applied to Red, so a Red band with it stays plain except
      // where a cell forces regen.
      if (data.type != PombleType::Red) data.regrow = modifiers.regrow;
      // Forced regen overrides the modifier. A Red cell also changes type to the colour drawn
      // above, which is the same for all such cells of this call.
      if (cell->forceRegen) {
        data.regrow = true;
        if (data.type == PombleType::Red) data.type = regrowColour;
      }
      if (cell->forceCamo) data.camo = true;
      data.fortified = modifiers.fortified;
      data.shielded = modifiers.shielded;
      data.position = Placement(offset, step, column, row);
      document.AddPomble(data, false, headless);
      // Health is taken once type and modifiers are final, since both go into it.
      sum += Pomble::GetPombleHealthWithModifiers(data);
    }
  }
  return sum;
}

// Uses square cells stretched to the document's width.
std::int32_t LevelGenerator::FillBand(const LayoutTemplate& layoutTemplate, PombleType pombleType,
                                      const ModifierConfig& modifiers, engine::Vector2 offset, std::int32_t bandId,
                                      bool headless) {
  const float s = StretchedStep(layoutTemplate);
  return FillBand(layoutTemplate, pombleType, modifiers, {s, s}, offset, bandId, headless);
}

// Squeezes the whole template into a rectangle, so the step can differ between the axes. Bands are
// filled in ascending order, each with its own type and modifiers.
std::int32_t LevelGenerator::ProjectTemplateToBounds(LevelGenOptions& options, const LayoutTemplate& layoutTemplate,
                                                     const Geom::Rectangle<float>& bounds, bool headless) {
  const engine::Vector2 step{bounds.width / static_cast<float>(layoutTemplate.width),
                             bounds.height / static_cast<float>(layoutTemplate.height)};
  // Placement counts rows downwards, so the offset is the top edge, y + height. For bounds at (10,
  // 20) sized 40 by 30 and an 8 by 6 template, the step is 5 by 5 and the offset (10, 50); row 0
  // sits at y 47.5 and row 5 at 22.5.
  const engine::Vector2 offset{bounds.x, bounds.y + bounds.height};
  std::int32_t sum = 0;
  for (std::int32_t band = 0; band < layoutTemplate.bandCount; ++band) {
    PombleType type = SelectRandomPombleType(options);
    ModifierConfig modifiers = options.modifierWeights.GetRandomModifierConfig(rnd, layoutTemplate.tags);
    // The cap applies only when the regrow modifier was drawn; None as maxRegrowStrength means no
    // cap.
    if (modifiers.regrow && options.maxRegrowStrength != PombleType::None) {
      type = PombleRank::GetLowestRanking(type, options.maxRegrowStrength);
    }
    sum += FillBand(layoutTemplate, type, modifiers, step, offset, band, headless);
  }
  return sum;
}

// Places the cells whose type the template dictates. They take no modifiers and ignore bands, so
// the result does not depend on the threats in the options.
std::int32_t LevelGenerator::FillForcePombleTypes(const LayoutTemplate& layoutTemplate, engine::Vector2 offset,
                                                  LevelGenOptions& options, bool headless) {
  const float s = StretchedStep(layoutTemplate);
  std::int32_t sum = 0;
  auto drawPowerup = [&] {
    // Without powerup weights the pomble is still placed, containing None, and no random number is
    // used.
    if (!options.weightedPowerups || options.weightedPowerups->Count() == 0) return PowerUpType::None;
    return options.weightedPowerups->GetRandom(&rnd, false);
  };
  for (std::int32_t row = 0; row < layoutTemplate.height; ++row) {
    for (std::int32_t column = 0; column < layoutTemplate.width; ++column) {
      const TemplateCell* cell = layoutTemplate.GetCellAt(column, row);
      if (!cell || cell->forcePombleType == PombleType::None) continue;
      PombleData data;
      data.type = cell->forcePombleType;
      if (data.type == PombleType::Powerup) {
        // The "any" colour asks for a weighted draw, whereas a recognised powerup colour fixes the
        // content without drawing. An unknown colour is logged and then treated like "any".
        if (ColourUtils::Same(cell->color, TemplateColors::PowerupAnyColor, 0)) {
          data.containedPowerUp = drawPowerup();
        } else if (auto powerup = TemplateColors::GetPowerupFromColor(cell->color)) {
          data.containedPowerUp = *powerup;
        } else {
          DebugLog::LogErrorFormat(
              "Had an unrecognised force powerup color: {0}. Maybe the lookup in TemplateColors needs updating?",
              cell->color.ToString());
          data.containedPowerUp = drawPowerup();
        }
      }
      data.position = Placement(offset, {s, s}, column, row);
      sum += Pomble::GetPombleHealthWithModifiers(data);
      document.AddPomble(data, false, headless);
    }
  }
  return sum;
}

GenericBlocker LevelGenerator::GetRandomBlockingType() { return GenericBlockers.GetRandom(&rnd, false); }

// Regen draws anew on each call, so neighbouring cells may differ in type; Lead and Ceramic are
// fixed.
PombleType LevelGenerator::GetPombleType(GenericBlocker blockerType, LevelGenOptions& options) {
  PombleType type = PombleType::Blue;
  switch (blockerType) {
    case GenericBlocker::Ceramic: type = PombleType::Ceramic; break;
    case GenericBlocker::Lead: type = PombleType::Lead; break;
    case GenericBlocker::Regen: type = SelectRandomPombleType(options); break;
    case GenericBlocker::Obstacle: break;
  }
  // The caller makes these pombles regrow, so a drawn Red or Powerup is replaced by Blue.
  if (type == PombleType::Powerup || type == PombleType::Red) type = PombleType::Blue;
  return type;
}

std::int32_t LevelGenerator::FillGenericBlockingElements(const LayoutTemplate& layoutTemplate, engine::Vector2 offset,
                                                         LevelGenOptions& options, bool headless) {
  std::int32_t sum = 0;
  const float s = StretchedStep(layoutTemplate);
  // One kind is drawn for the whole template, even if it turns out to have no blocking cells.
  const GenericBlocker kind = GetRandomBlockingType();
  ObstacleType obstacleType = ObstacleType::Default;
  std::shared_ptr<ObstacleData> obstacleData;
  if (kind == GenericBlocker::Obstacle) {
    // Type and definition are fetched once, so the obstacles of this call share one type and one
    // data object.
    obstacleType = ObstacleTypes::GetRandom(rnd);
    obstacleData = LoadObstacleData(obstacleType);
  }
  for (std::int32_t row = 0; row < layoutTemplate.height; ++row) {
    for (std::int32_t column = 0; column < layoutTemplate.width; ++column) {
      const TemplateCell* cell = layoutTemplate.GetCellAt(column, row);
      if (!cell || !cell->isGenericBlockingElement) continue;
      if (kind == GenericBlocker::Obstacle) {
        PositionableObstacleData record;
        record.data = obstacleData;
        record.position = Placement(offset, {s, s}, column, row);
        record.type = obstacleType;
        document.AddObstacle(record, headless);
        continue;
      }
      PombleData data;
      data.type = GetPombleType(kind, options);
      data.regrow = true;
      sum += Pomble::GetPombleHealthWithModifiers(data);
      data.position = Placement(offset, {s, s}, column, row);
      document.AddPomble(data, false, headless);
    }
  }
  return sum;
}

void LevelGenerator::FillObstacles(const LayoutTemplate& layoutTemplate, engine::Vector2 offset,
                                   LevelGenOptions& options, bool headless) {
  // Drawn before the early returns, so a template with locks uses up this number even when nothing
  // gets placed. One index ties its locks and keys together.
  const std::int32_t lockAndKeyIndex = layoutTemplate.containsLockAndKey ? rnd.Next() : 0;
  const float s = StretchedStep(layoutTemplate);
  // Without a drawn type there is nothing to build obstacles or keys from (a key is an obstacle
  // record and needs a type), so the template's obstacle and key cells stay empty.
  if (!options.weightedObstacles || options.weightedObstacles->Count() == 0) return;
  const ObstacleType obstacleType = options.weightedObstacles->GetRandom(&rnd, false);
  // Default counts as "no obstacles" here and ends the fill before a definition is loaded.
  if (obstacleType == ObstacleType::Default) return;
  const auto obstacleData = LoadObstacleData(obstacleType);
  for (std::int32_t row = 0; row < layoutTemplate.height; ++row) {
    for (std::int32_t column = 0; column < layoutTemplate.width; ++column) {
      const TemplateCell* cell = layoutTemplate.GetCellAt(column, row);
      if (!cell) continue;
      // A key cell matters only in a template marked as containing lock and key; elsewhere it is
      // skipped unless it is also an obstacle.
      const bool key = cell->isKey && layoutTemplate.containsLockAndKey;
      if (!cell->isObstacle && !key) continue;
      PositionableObstacleData record;
      if (layoutTemplate.containsLockAndKey) {
        // In such a template keys carry both indices, and plain obstacles only the lock index.
        if (cell->isKey) record.keyIndex = lockAndKeyIndex;
        record.lockIndex = lockAndKeyIndex;
      }
      // A cell's own colour wins over the drawn type, for keys as well as obstacles.
      if (auto colourType = GetObstacleTypeFromColor(cell->color)) {
        record.type = *colourType;
        record.data = LoadObstacleData(*colourType);
      } else {
        record.type = obstacleType;
        record.data = obstacleData;
      }
      record.position = Placement(offset, {s, s}, column, row);
      document.AddObstacle(record, headless);
    }
  }
}

// An empty result tells FillObstacles to keep the type it drew.
std::optional<ObstacleType> LevelGenerator::GetObstacleTypeFromColor(const engine::Color32& c) {
  if (ColourUtils::Same(c, TemplateColors::ObstacleRubberColor, 0)) return ObstacleType::Rubber;
  if (ColourUtils::Same(c, TemplateColors::ObstacleDecayingRubberColor, 0)) return ObstacleType::DecayingRubber;
  if (ColourUtils::Same(c, TemplateColors::ObstacleBrickColor, 0)) return ObstacleType::Brick;
  if (ColourUtils::Same(c, TemplateColors::ObstacleExplosiveColor, 0)) return ObstacleType::Explosive;
  if (ColourUtils::Same(c, TemplateColors::ObstacleMetalColor, 0)) return ObstacleType::Metal;
  return std::nullopt;
}

// The pointers are followed unchecked, so the list must hold no null entries.
std::int32_t LevelGenerator::CountRegrows(const std::vector<EditablePomble*>& pombles) {
  std::int32_t count = 0;
  for (const auto* pomble : pombles) count += pomble->data.regrow ? 1 : 0;
  return count;
}

// Searches from the end. For three layers of which the last is tagged Finisher, the answer is 2,
// or 1 with ignoreFinisher. It is -1 for an empty script, or when finishers are ignored and there
// is nothing else.
std::int32_t LevelGenerator::GetLastLayerIndex(const LevelScripts::LevelScript& levelScript, bool ignoreFinisher) {
  const auto& layers = levelScript.layers;
  // The size is cast to signed before the subtraction, so an empty script starts at -1 and skips
  // the loop.
  for (std::int32_t i = static_cast<std::int32_t>(layers.size()) - 1; i >= 0; --i) {
    if (!ignoreFinisher) return i;
    bool finisher = false;
    for (const auto& tag : layers[static_cast<std::size_t>(i)].tags) finisher |= tag.tag == TemplateTags::Finisher;
    if (!finisher) return i;
  }
  return -1;
}

bool LevelGenerator::HasSpecificObjective(const LevelGenOptions& options) {
  return GetObjectivePomble(options) != PombleType::None;
}

// The first entry other than None decides and later ones are ignored; an empty or all-None list
// gives None, which HasSpecificObjective reads as no objective.
PombleType LevelGenerator::GetObjectivePomble(const LevelGenOptions& options) {
  for (PombleType type : options.victoryConditions.victoryPombleTypes) {
    if (type != PombleType::None) return type;
  }
  return PombleType::None;
}

}  // namespace Quorbit
