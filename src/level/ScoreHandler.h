#pragma once
// The combo of the current shot, the level score and the hero points, with the damage per source
// of the current shot for its end-of-shot report. The tier tables pay a bonus each time the combo
// crosses a boundary.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ordered.h"

namespace Quorbit {

class Level;

enum class ScoreTier : std::int32_t { Terrible = 0, Bad = 1, Normal = 2, Good = 3, Great = 4, Excellent = 5 };

struct ScoreTiers {
  static constexpr std::size_t Count = 6;
  // The combo a tier needs; the last one can never be completed, so its bonus is never paid.
  static const std::array<float, Count> Requirements;
  static const std::array<float, Count> Bonuses;
  // The text announced when the tier is reached.
  static const std::array<std::string, Count> Callouts;
};

class ScoreHandler {
 public:
  explicit ScoreHandler(Level* owner = nullptr) : level(owner) {}

  void StartLevel();
  // A new shot: combo 0 and no damage per source.
  void ResetDamage();
  void IncreaseDamage(std::int32_t damage, const std::string& from, bool halfCombo, bool updateCombo);
  void CheckTiers(std::int32_t damage, bool halfCombo);
  float GetScore() const { return currentScore; }
  float GetHeroScore() const { return heroScore; }
  float GetCurrentDamage() const { return currentDamage; }
  void ReduceHeroScore(float amount) { heroScore -= amount; }
  std::string GetAllDamageValues() const;
  std::string GetAllDamageFromValues() const;
  // A copy with its own damage table, so a snapshot's handler never sees later shots.
  ScoreHandler Clone() const { return *this; }

  engine::OrderedMap<std::string, float> damageFrom;
  float currentDamage = 0.0f;
  float currentScore = 0.0f;
  float heroScore = 0.0f;
  Level* level = nullptr;  // raises the score events; none raises nothing
};

}  // namespace Quorbit
