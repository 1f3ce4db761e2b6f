/*
 * Turns damage into score through tiers of accumulated damage, paying a bonus for each tier
 * completed. IncreaseDamage feeds the tiers, records damage by source, then reports both totals to
 * the level, if there is one. ResetDamage restarts the tiers but keeps the score; StartLevel
 * clears everything.
 */
#include "src/level/ScoreHandler.h"

#include <limits>
#include <sstream>

#include "src/level/Level.h"

namespace Quorbit {

// Thresholds are running totals, not steps. The last is practically out of reach, so leftover
// damage ends there.
const std::array<float, ScoreTiers::Count> ScoreTiers::Requirements{25.0f,  75.0f,  150.0f,
                                                                    300.0f, 800.0f, std::numeric_limits<float>::max()};
const std::array<float, ScoreTiers::Count> ScoreTiers::Bonuses{0.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f};
const std::array<std::string, ScoreTiers::Count> ScoreTiers::Callouts{"", "Nice", "Good", "Great", "Excellent", ""};

void ScoreHandler::StartLevel() {
  currentDamage = currentScore = heroScore = 0.0f;
  if (level != nullptr) level->OnSetScore(0.0f);
  damageFrom.clear();
}

void ScoreHandler::ResetDamage() {
  currentDamage = 0.0f;
  damageFrom.clear();
}

// Sources are credited with the full damage even when halfCombo halves what scores.
void ScoreHandler::IncreaseDamage(std::int32_t damage, const std::string& from, bool halfCombo, bool updateCombo) {
  CheckTiers(damage, halfCombo);
  if (updateCombo) damageFrom[from] += static_cast<float>(damage);
  if (level != nullptr) {
    level->OnSetScore(currentScore);
    level->OnSetCombo(currentDamage);
  }
}

// One hit can complete several tiers. From zero, 100 damage completes 25 and 75 (bonuses 0 and 10)
// and leaves 25 towards 150: currentDamage 100, score 110, heroScore 35.
void ScoreHandler::CheckTiers(std::int32_t damage, bool halfCombo) {
  float d = halfCombo ? static_cast<float>(damage) * 0.5f : static_cast<float>(damage);
  if (d <= 0.0f) return;
  for (std::size_t t = 0; t < ScoreTiers::Count; ++t) {
    const float need = ScoreTiers::Requirements[t] - currentDamage;
    if (need <= 0.0f) continue;  // this tier is already behind the shot
    if (d >= need) {
      const float bonus = ScoreTiers::Bonuses[t];
      currentDamage += need;
      currentScore += need + bonus;
      heroScore += bonus;  // the damage that completes a tier fills no hero points
      if (level != nullptr) {
        level->OnShowScoreTier(ScoreTiers::Callouts[t], bonus);
        if (t != static_cast<std::size_t>(ScoreTier::Terrible)) level->OnCelebrate(ScoreTiers::Callouts[t]);
      }
    } else {
      currentDamage += d;
      currentScore += d;
      heroScore += d;
    }
    // Goes negative after a partly filled tier, which ends the walk.
    d -= need;
    if (d <= 0.0f) return;
  }
}

std::string ScoreHandler::GetAllDamageValues() const {
  std::string joined;
  for (auto it = damageFrom.begin(); it != damageFrom.end(); ++it) {
    if (it != damageFrom.begin()) joined += "|";
    std::ostringstream value;  // shortest form: 30, 1.5
    value << it->second;
    joined += value.str();
  }
  return joined;
}

// Walks the same map as GetAllDamageValues, so names and values match by position while damageFrom
// is unchanged.
std::string ScoreHandler::GetAllDamageFromValues() const {
  std::string joined;
  for (auto it = damageFrom.begin(); it != damageFrom.end(); ++it) {
    if (it != damageFrom.begin()) joined += "|";
    joined += it->first;
  }
  return joined;
}

}  // namespace Quorbit
