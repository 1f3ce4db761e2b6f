#pragma once
// The player's saved game state, in the part the level simulation reads and changes: progress,
// streaks, currencies, lives, canisters, the encyclopedia's seen entries, pop statistics and the
// shooter randomiser's skip counts. The rest of the record (goals, scenes, advertisement windows,
// its JSON form and upgrades) joins it in place.
//
// Times are ticks (100 ns since 1 January of year 1). Operations that take the current ticks use
// them; the others read the server-corrected clock. Goal and team-event notifications do nothing
// until goals exist.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Ordered.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/model/VirezeType.h"
#include "src/player/profile/TutorialType.h"

namespace Quorbit {

class PlayerProfileData {
 public:
  static constexpr std::int32_t MAX_LIVES = 5;
  static constexpr std::int32_t CANISTER_CAPACITY = 500;
  static constexpr std::int64_t TICKS_PER_MINUTE = 600'000'000;

  // A new profile: level 1, the three starting shooters, 5 lives, 50 vireze money, theme
  // "Jungle", empty canisters, "Layers" seen.
  PlayerProfileData();

  std::int32_t levelIndex = 1;  // the next level to play, from 1
  engine::OrderedSet<VirezeType> unlockedTowers;
  std::map<VirezeType, std::int32_t> skippedVirezeTypesCount;
  std::int32_t virezeMoney = 50;
  std::int64_t lastLifeRegen = 0;
  std::int32_t lives = MAX_LIVES;
  std::int64_t infiniteLivesTicks = 0;  // lives are infinite before this moment
  std::string activeTheme = "Jungle";
  std::int32_t winStreak = 0;
  std::int32_t loseStreak = 0;
  std::int32_t backgroundIndex = 0;
  std::int32_t redereRtones = 0;
  std::array<std::int32_t, 5> pombletoniumCanisters{};
  std::array<std::int64_t, 5> canisterStartTime{-1, -1, -1, -1, -1};  // -1: no timer
  bool purchasedFirstExtraCanister = false;
  bool purchasedSecondExtraCanister = false;
  std::set<std::string> seenDedorezizizaEntries;
  std::map<std::string, std::int32_t> totalPops;

  // ---- tutorials and progress ----
  // True unless every flag of `tutorial` is seen; false for no flags.
  bool ShouldRunTutorial(TutorialType tutorial) const;
  void SetTutorialAsSeen(TutorialType tutorial);
  TutorialType SeenTutorials() const { return seenTutorials_; }
  // levelIndex folded into the remote level loop (its defaults when the settings hold none).
  std::int32_t LoopedLevelIndex() const;
  bool AreV2sUnlocked() const { return levelIndex > 6; }

  // ---- lives ----
  // Adds one life per full hour since the last regeneration, up to 5.
  void CheckAndUpdateLives(std::int64_t currentTicks);
  std::int32_t GetCurrentLivesCount(std::int64_t currentTicks);
  bool LifeRemaining(std::int32_t count, std::int64_t currentTicks);
  // Takes the lives (no lower bound) unless infinite lives cover the moment.
  void RemoveLife(std::int32_t count, std::int64_t currentTicks);
  void AddLives(std::int32_t count);
  bool IsInfiniteLivesActive(std::int64_t currentTicks) const { return currentTicks < infiniteLivesTicks; }

  // ---- canisters ----
  std::int32_t CanisterCount() const;
  // The fullest unlocked canister that is not full (lower index on a tie), or -1.
  std::int32_t GetNextCanisterToFill() const;
  // Pours into the next canisters that are not full; a canister that fills starts its timer; what
  // no canister can take is lost.
  void AddPombletoniumToCanister(std::int32_t amount);

  // ---- encyclopedia and statistics ----
  void BrokeShield();
  void BrokeFortify();
  void DestroyedPomble(PombleType type, bool camo, bool regrow, const std::string& from);
  // Counts the pop under the source text up to its first underscore and under the type's name.
  void IncreasePopCount(PombleType type, const std::string& from);
  void IncreasePopCount(const std::string& key);
  void FireVireze(VirezeType type);
  void FirePowerup(PowerUpType type, bool miniPowerup);

  // ---- goal notifications ----
  void DegradedPomble(PombleType type, bool camo, bool regrow);
  void DestroyedPomble(bool camo, bool regrow);
  void UsedPowerup(PowerUpType type);
  void StripCamo();
  void WinLevel();
  void MergedVireze();
  void Got100PointShot();
  void ObtainedPombletonium(std::int32_t amount);

 private:
  TutorialType seenTutorials_ = TutorialType::None;
};

}  // namespace Quorbit
