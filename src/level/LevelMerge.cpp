// Merging two equal plain shooters of the launch queue into their upgraded form, and shuffling
// the queues for new picks of the same classes.
#include <algorithm>
#include <vector>

#include "src/level/Level.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

bool Mergeable(VirezeType kind) { return !VirezeTypeProperties::IsMega(kind) && !VirezeTypeProperties::IsHero(kind); }

// The first pair i < j below n of equal plain kinds, smallest i then smallest j; a non-negative
// ignoreIndex takes part in no pair.
Level::MergeReady FirstPair(const std::vector<VirezeType>& queue, std::int32_t n, std::int32_t ignoreIndex) {
  for (std::int32_t i = 0; i < n - 1; ++i) {
    if (i == ignoreIndex) continue;
    const VirezeType kind = queue[static_cast<std::size_t>(i)];
    if (!Mergeable(kind)) continue;
    for (std::int32_t j = i + 1; j < n; ++j) {
      if (j == ignoreIndex) continue;
      if (queue[static_cast<std::size_t>(j)] == kind) return {true, i, j};
    }
  }
  return {};
}

}  // namespace

Level::MergeReady Level::CheckIfMergeIsReady(std::int32_t ignoreIndex, bool checkGameOver) const {
  if (checkGameOver && gameOver != GameOverType::NONE) return {};
  // Shooters beyond the shots that remain can never be fired, so they are never offered; the
  // refill can queue more of them than that.
  const std::int32_t n =
      std::min(numberOfAttempts - attemptsMade, static_cast<std::int32_t>(virezesToLaunch.size()));
  const bool unlocked = playerData != nullptr && playerData->AreV2sUnlocked();
  if (!unlocked) return {};
  return FirstPair(virezesToLaunch, n, ignoreIndex);
}

bool Level::MergeAvailaible() const { return CheckIfMergeIsReady(-1, false).valid; }

void Level::MergeShot() {
  // The first equal plain pair of the whole queue. The button that leads here shows only while a
  // pair is offered among the shots left, and the offered pair can lie behind this one: with
  // [B, D, D, B] and three shots left the two D are offered, but the first B takes the last, a
  // shooter that could not have been fired.
  const MergeReady pair = FirstPair(virezesToLaunch, static_cast<std::int32_t>(virezesToLaunch.size()), -1);
  if (!pair.valid) return;
  const auto primary = static_cast<std::size_t>(pair.primary);
  const VirezeType kind = virezesToLaunch[primary];
  virezesToLaunch[primary] = VirezeTypeProperties::GetUpgradedType(kind);
  virezesToLaunch.erase(virezesToLaunch.begin() + pair.secondary);
  // Refilled before anyone hears of the merge, so the buttons redraw a full queue.
  UpdateAvailableShots(false);

  const std::weak_ptr<char> alive = lifetime_;
  OnMergeShots(pair.primary, pair.secondary);
  if (alive.expired()) return;
  GoToState(LevelStateType::MergeShot);
  if (alive.expired()) return;
  if (playerData != nullptr) playerData->MergedVireze();
  AnalyticsManager::MergedVirezes(GetGameIndex(), attemptsMade, VirezeTypeProperties::Name(kind));
}

void Level::ShuffleShots() {
  const ConcentrationType concentration =
      collisionGrid.NumCollidable() > 15 ? ConcentrationType::HIGH : ConcentrationType::LOW;
  // Every shooter already queued counts twice in the picks, which steers them away from it.
  std::vector<VirezeType> current = virezesToLaunch;
  current.insert(current.end(), virezesToLaunch.begin(), virezesToLaunch.end());

  std::vector<VirezeType> launch;
  launch.reserve(virezesToLaunch.size());
  for (VirezeType entry : virezesToLaunch) {
    const SearchType search = VirezeTypeProperties::IsHero(entry)   ? SearchType::HEROES
                              : VirezeTypeProperties::IsMega(entry) ? SearchType::V2S
                                                                    : SearchType::NON_HEROES;
    const VirezeType pick =
        virezeRandomiser.GetRandomVirezeType(current, launch, search, concentration, levelIndex, true);
    launch.push_back(pick);
    current.push_back(pick);
  }
  virezesToLaunch.assign(launch.begin(), launch.end());

  std::vector<VirezeType> upcoming;
  upcoming.reserve(upcomingVirezes.size());
  for (std::size_t i = 0; i < upcomingVirezes.size(); ++i) {
    upcoming.push_back(virezeRandomiser.GetRandomVirezeType(virezesToLaunch, upcoming, SearchType::NON_HEROES,
                                                            concentration, levelIndex, false));
  }
  upcomingVirezes.assign(upcoming.begin(), upcoming.end());
}

}  // namespace Quorbit
