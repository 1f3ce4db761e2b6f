// The upgrades of older profile layouts, run after every read.
#include <algorithm>
#include <numeric>

#include "engine/log/Log.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

namespace {

bool IsPermutationOfSlots(const std::array<std::int32_t, 9>& rewards) {
  std::array<bool, 9> seen{};
  for (std::int32_t r : rewards) {
    if (r < 0 || r >= 9 || seen[static_cast<std::size_t>(r)]) return false;
    seen[static_cast<std::size_t>(r)] = true;
  }
  return true;
}

}  // namespace

void PlayerProfileData::Validate() {
  // Every test reads the stored layout version; the steps change it only at the end.
  const std::int32_t stored = version;
  if (stored <= 9) {
    pombletoniumCanisters.fill(0);
    canisterStartTime.fill(-1);
  }
  if (stored <= 10) skippedVirezeTypesCount.clear();
  if (stored <= 11) {
    seenDedorezizizaEntries.clear();
    claimedDedorezizizaEntries.clear();
  }
  if (stored <= 12) backgroundIndex = 0;
  if (stored <= 13) {
    unlockedScenes.clear();
    unlockedScenes.insert("VirezeTownHall");
  }
  if (stored <= 14) totalPops.clear();
  if (stored <= 15) {
    for (AchievableEventSlot& slot : dailyGoals) slot.reset();
    dailyGoalTime.fill(-1);
  }
  if (stored <= 16) {
    ResetDailyRewards();
    currentJackpot = 0;
  }
  if (stored <= 17) claimedGoalsIndex = 1;
  version = CURRENT_VERSION_VALUE;

  const std::int32_t jackpot = currentJackpot;
  const bool permutation = IsPermutationOfSlots(dailyRewards);
  if (!permutation) {
    // A reward index outside 0..8 (or twice) would point the daily-reward screen past its table.
    engine::Debug::LogWarning("PlayerProfileData:: daily rewards were not a permutation of 0..8; reshuffled");
    std::iota(dailyRewards.begin(), dailyRewards.end(), 0);
  }
  const bool anyOpened = std::any_of(dailyRewardsOpened.begin(), dailyRewardsOpened.end(), [](bool b) { return b; });
  // A cycle that was never shuffled is shuffled now; one whose balls the player has begun to open
  // keeps them open until its jackpot.
  if ((jackpot == 0 && !anyOpened) || !permutation) {
    ResetDailyRewards();
    currentJackpot = jackpot;
  }
}

}  // namespace Quorbit
