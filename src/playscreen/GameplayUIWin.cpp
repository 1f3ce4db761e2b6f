// The win entry: what the level unlocked, the next unlock, and the win panel.
#include "src/level/Level.h"
#include "src/level/LoadoutData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/GameWonScreen.h"
#include "src/playscreen/GameplayUI.h"

namespace Quorbit {

void GameplayUI::ShowWinPanel(int earnedVirezeMoney, int goldenPombleVirezeMoney, int earnedPombletonium,
                              int goldenPomblePombletonium) {
  if (bonusTimeTitle) bonusTimeTitle->SetActive(false);
  const VirezeType unlocked = LoadoutData::GetUnlockAtLevel(levelIndex);
  VirezeType nextUnlockedVireze = VirezeType::NONE;
  int nextLevelUnlock = -1;
  if (player) {
    PlayerProfileData& data = player->Data();
    if (unlocked != VirezeType::NONE && !data.unlockedTowers.contains(unlocked)) data.unlockedTowers.insert(unlocked);
    if (!flows.runningFirstTimeTutorial.empty()) {
      // The level's first-time hint counts as seen only once the level is won.
      data.firstTimeTriggers.insert(flows.runningFirstTimeTutorial);
      flows.runningFirstTimeTutorial.clear();
    }
    // The win has already advanced the profile to the next level.
    for (const auto& [index, vireze] : LoadoutData::LevelUnlockIndex()) {
      if (index >= data.levelIndex) {
        nextLevelUnlock = index;
        nextUnlockedVireze = vireze;
        break;
      }
    }
  }
  if (flows.gameWonPanel) {
    flows.gameWonPanel->Enable(levelIndex, unlocked, earnedVirezeMoney, goldenPombleVirezeMoney, earnedPombletonium,
                               goldenPomblePombletonium, levelIndex > 1, nextUnlockedVireze, nextLevelUnlock,
                               Level::GetGameIndex(), level ? level->GetAttemptsMade() : 0);
    flows.gameWonPanel->SetScore(score);
  }
  if (player) player->Save();
}

}  // namespace Quorbit
