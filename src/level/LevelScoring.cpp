// The pombles' pop, layer, shield and fortify hooks: the victory counters they advance, the
// combo and score, the profile's counters and the hero awards.
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Pomble.h"
#include "src/level/VictoryCondition.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

namespace {
// Turns damage and pomble events into three tallies: the level's victory counters, the score and
// hero score held by scoreHandler, and the player's profile. Damage enters through IncreaseCombo
// or IncreaseScore, which then copy the score into the victory counters and report hero progress.
// The pop and layer hooks advance the counters and the profile without touching scoreHandler.
// CheckAndAwardHero spends hero score on a shooter for the launch queue. currentVictoryCounts runs
// parallel to victoryConditions, so the loops stop at the shorter of the two.
constexpr float kLaterHeroRequirement = 800.0f;
constexpr float kBonusBoardSize = 600.0f;
}  // namespace

// Overwrites the counters instead of adding to them, so an extra call does no harm. The cast drops
// the fraction: a score of 999.9 counts as 999.
void Level::SyncScoreConditions() {
  if (levelData == nullptr) return;
  const auto& conditions = levelData->victoryConditions;
  const auto score = static_cast<std::int32_t>(scoreHandler.GetScore());
  for (std::size_t k = 0; k < conditions.size() && k < currentVictoryCounts.size(); ++k) {
    if (conditions[k] == VictoryCondition::BeatXScore) currentVictoryCounts[k] = score;
  }
}

void Level::IncreaseCombo(std::int32_t damage, const std::string& from, bool halfCombo) {
  if (gameOver != GameOverType::NONE) return;
  scoreHandler.IncreaseDamage(damage, from, halfCombo, true);
  SyncScoreConditions();
  // Progress as a fraction, not clamped here: 600 hero points against a requirement of 800 give
  // 0.75.
  OnUpdateHeroPoints(scoreHandler.GetHeroScore() / heroScoreRequirement);
}

void Level::IncreaseScore(std::int32_t score, const std::string& from, bool halfCombo, const std::string& reason,
                          bool updateCombo) {
  if (gameOver != GameOverType::NONE) return;
  scoreHandler.IncreaseDamage(score, from, halfCombo, updateCombo);
  SyncScoreConditions();
  OnUpdateHeroPoints(scoreHandler.GetHeroScore() / heroScoreRequirement);
  OnShowBonusMessage(reason);
}

// Hands out the hero already held in nextHero, then picks the one for the following award. When no
// award is due it returns false and changes nothing.
bool Level::CheckAndAwardHero() {
  if (!IsHeroAwardDue()) return false;
  const VirezeType oldHero = nextHero;
  const VirezeType unlock = LoadoutData::GetNewestUnlockAtLevel(levelIndex);
  VirezeType newHero;
  // Only the first award can put the level's newest unlock in line, because heroCount is raised
  // further down.
  if (heroCount == 0 && unlock != VirezeType::NONE && VirezeTypeProperties::IsHero(unlock)) {
    newHero = unlock;
  } else {
    const std::vector<VirezeType> none;
    newHero = virezeRandomiser.GetRandomVirezeType(
        virezesToLaunch, none, SearchType::HEROES,
        collisionGrid.NumCollidable() > 15 ? ConcentrationType::HIGH : ConcentrationType::LOW, levelIndex, false);
  }
  nextHero = newHero;
  // The hero waits here until UpdateAvailableShots merges it at the front of the launch queue. The
  // extra attempt below makes up for the one spent firing it.
  virezesToAddToLaunch.push_back(oldHero);
  numberOfAttempts += 1;
  // Must run before the next line, so that this award is charged at the old requirement and not at
  // the later one.
  scoreHandler.ReduceHeroScore(heroScoreRequirement);
  heroScoreRequirement = kLaterHeroRequirement;
  OnAwardHero(oldHero, newHero);
  heroCount += 1;
  OnUpdateHeroPoints(scoreHandler.GetHeroScore() / kLaterHeroRequirement);
  return true;
}

void Level::DestroyedPomble(engine::Vector2 position, PombleType oldType, bool camo, bool regrow,
                            const std::string& from) {
  // Without level data the profile counts below are skipped too.
  if (levelData == nullptr) return;
  const auto& conditions = levelData->victoryConditions;
  for (std::size_t k = 0; k < conditions.size() && k < currentVictoryCounts.size(); ++k) {
    if (conditions[k] != VictoryCondition::PopAllRederer && conditions[k] != VictoryCondition::PopXRederer) continue;
    currentVictoryCounts[k] += 1;
    // The counter above still advances after the game is over; only the effect stops.
    if (gameOver == GameOverType::NONE && DisplayFactory() != nullptr) {
      DisplayFactory()->CreateEffect(objectivePrefab, position, DisplayFactory()->GetLayerDepth(DisplayLayer::Back),
                                     0.0f, 1.0f, false);
    }
  }
  if (playerData != nullptr) {
    playerData->DestroyedPomble(oldType, camo, regrow, from);
    playerData->DestroyedPomble(camo, regrow);
  }
  if (CurrentStateType() == LevelStateType::ProcessGoldenPombleTime) {
    std::int32_t active = 0;
    for (const auto& p : rederer) active += p->active ? 1 : 0;
    // With 150 pombles still active, 1 - 150 / 600 reports 0.75.
    OnSetGoldenRedererCompletion(1.0f - static_cast<float>(active) / kBonusBoardSize);
  }
}

void Level::DegradedPomble(engine::Vector2 position, PombleType oldType, PombleType, bool camo, bool regrow,
                           const std::string& from) {
  if (levelData == nullptr) return;
  const auto& conditions = levelData->victoryConditions;
  const auto& types = levelData->victoryPombleTypes;
  for (std::size_t k = 0; k < conditions.size() && k < currentVictoryCounts.size(); ++k) {
    // A specific-layer condition compares the type from before the hit. If victoryPombleTypes has
    // no entry at k, it never matches.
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
  if (playerData != nullptr) {
    // A lost layer is also reported to the profile as a destroyed pomble of the old type.
    playerData->DestroyedPomble(oldType, camo, regrow, from);
    playerData->DegradedPomble(oldType, camo, regrow);
  }
}

void Level::BrokeShield() {
  if (playerData == nullptr) return;
  playerData->BrokeShield();
  playerData->IncreasePopCount("Shielded");
}

void Level::StripCamo() {
  if (playerData == nullptr) return;
  playerData->StripCamo();
  playerData->IncreasePopCount("Camo");
}

void Level::BrokeFortify() {
  if (playerData == nullptr) return;
  playerData->BrokeFortify();
  playerData->IncreasePopCount("Fortified");
}

void Level::AddPopCount(PombleType, PombleType oldType) { levelPops[oldType] += 1; }

// One regrowing camo pomble raises three counts: its type, Regrow and Camo.
void Level::IncreasePopCount(PombleType type, const std::string& from, bool regrow, bool camo) {
  if (playerData == nullptr) return;
  playerData->IncreasePopCount(type, from);
  if (regrow) playerData->IncreasePopCount("Regrow");
  if (camo) playerData->IncreasePopCount("Camo");
}

}  // namespace Quorbit
