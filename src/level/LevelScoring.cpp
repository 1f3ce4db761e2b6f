// The pombles' pop, layer, shield and fortify hooks, and the victory counters they advance.
// The combo and score, the profile's counters and the bonus-round progress join these hooks with
// the score handler, the player profile and the round states.
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/VictoryCondition.h"

namespace Quorbit {

void Level::IncreaseCombo(std::int32_t, const std::string&, bool) {}

void Level::DestroyedPomble(engine::Vector2 position, PombleType, bool, bool, const std::string&) {
  if (levelData == nullptr) return;
  const auto& conditions = levelData->victoryConditions;
  for (std::size_t k = 0; k < conditions.size() && k < currentVictoryCounts.size(); ++k) {
    if (conditions[k] != VictoryCondition::PopAllRederer && conditions[k] != VictoryCondition::PopXRederer) continue;
    currentVictoryCounts[k] += 1;
    if (gameOver == GameOverType::NONE && DisplayFactory() != nullptr) {
      DisplayFactory()->CreateEffect(objectivePrefab, position, DisplayFactory()->GetLayerDepth(DisplayLayer::Back),
                                     0.0f, 1.0f, false);
    }
  }
}

void Level::DegradedPomble(engine::Vector2 position, PombleType oldType, PombleType, bool, bool,
                           const std::string&) {
  if (levelData == nullptr) return;
  const auto& conditions = levelData->victoryConditions;
  const auto& types = levelData->victoryPombleTypes;
  for (std::size_t k = 0; k < conditions.size() && k < currentVictoryCounts.size(); ++k) {
    const bool counts = conditions[k] == VictoryCondition::DegradeXLayers ||
                        (conditions[k] == VictoryCondition::DegradeXSpecificLayers && k < types.size() &&
                         types[k] == oldType);
    if (!counts) continue;
    currentVictoryCounts[k] += 1;
    if (gameOver == GameOverType::NONE && DisplayFactory() != nullptr) {
      DisplayFactory()->CreateEffect(objectivePrefab, position, DisplayFactory()->GetLayerDepth(DisplayLayer::Back),
                                     0.0f, 1.0f, false);
    }
  }
}

void Level::BrokeShield() {}

void Level::StripCamo() {}

void Level::BrokeFortify() {}

void Level::AddPopCount(PombleType, PombleType oldType) { levelPops[oldType] += 1; }

void Level::IncreasePopCount(PombleType, const std::string&, bool, bool) {}

}  // namespace Quorbit
