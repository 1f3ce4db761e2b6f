// The start of play: shooter queues, streak bonuses, the life spent and the first round state.
#include <algorithm>

#include "src/foundation/TimeUtil.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

using V = VirezeType;

// The fixed openings of the first levels.
const std::vector<VirezeType>* Opening(std::int32_t levelIndex) {
  // Static, so the returned pointers stay valid after the call.
  static const std::vector<VirezeType> level1{V::DartVireze, V::DartVireze, V::DartVireze};
  static const std::vector<VirezeType> level2{V::BoomerangVireze, V::BombShooter, V::DartVireze};
  static const std::vector<VirezeType> level3{V::DodezIdodid, V::BoomerangVireze, V::BombShooter};
  switch (levelIndex) {
    case 1: return &level1;
    case 2: return &level2;
    case 3: return &level3;
    // Null sends Reveal on to its unlock and random picks.
    default: return nullptr;
  }
}

bool IsPlainUnlock(VirezeType type) { return type != V::NONE && !VirezeTypeProperties::IsHero(type); }

}  // namespace

// Pombles come first, then obstacles: with 3 pombles, index 4 is obstacle 1. The index must be
// below the two sizes together, as neither lookup is checked.
LevelEntity& LevelEntityRange::At(std::size_t index) const {
  if (index < pombles_->size()) return *(*pombles_)[index];
  return *(*obstacles_)[index - pombles_->size()];
}

// Needs the board and numberOfAttempts from Init. The launch queue is filled before the upcoming
// one, and the streak bonuses then overwrite launch slots in place, so neither queue changes
// length through them.
void Level::Reveal() {
  attemptsMade = 0;
  for (auto& p : rederer) p->ResetPomble();
  virezesToLaunch.clear();
  upcomingVirezes.clear();

  // Clamped first, because a negative count cast to size_t would become a huge limit.
  const auto attempts = static_cast<std::size_t>(std::max(numberOfAttempts, 0));
  // Takes a callable instead of a value, so no random pick is made for a slot beyond the attempts.
  auto addLaunch = [&](auto pick) {
    if (virezesToLaunch.size() < attempts) virezesToLaunch.push_back(pick());
  };
  auto randomPick = [this](bool allowDoubles) {
    return virezeRandomiser.GetRandomVirezeType(virezesToLaunch, upcomingVirezes, SearchType::NON_HEROES,
                                                ConcentrationType::HIGH, levelIndex, allowDoubles);
  };
  if (debug) {
    // Debug queues one of each type and bypasses the attempts limit.
    for (VirezeType type : VirezeTypeProperties::Types()) virezesToLaunch.push_back(type);
  } else if (const std::vector<VirezeType>* opening = Opening(levelIndex)) {
    for (VirezeType type : *opening) addLaunch([type] { return type; });
  } else {
    const std::int32_t profileLevel = playerData != nullptr ? playerData->levelIndex : levelIndex;
    const VirezeType unlock = LoadoutData::GetNewestUnlockAtLevel(profileLevel);
    if (IsPlainUnlock(unlock)) {
      addLaunch([unlock] { return unlock; });
    } else {
      addLaunch([&] { return randomPick(false); });
    }
    addLaunch([&] { return randomPick(false); });
    addLaunch([&] { return randomPick(false); });
  }

  // Starts at 0, so only records above that line raise the height: a lowest y of -2400 gives 1600,
  // a board with no negative y gives -800.
  float minY = 0.0f;
  for (const PombleData& p : levelData->rederer) minY = std::min(minY, p.position.y);
  for (const PositionableObstacleData& o : levelData->obstacles) minY = std::min(minY, o.position.y);
  OnSetLevelHeight(-800.0f - minY);

  previousFired = V::NONE;
  gameOver = GameOverType::NONE;
  rtdActive = usedPowerup = devWinGame = devLeakPomble = devOutOfShots = false;
  scoreHandler.StartLevel();
  levelPops.clear();
  // Room for every type at once, so the first pops of each type do not grow it during play.
  levelPops.reserve(PombleTypeEnumUtil::AllPombleTypes.size());
  // One mark per launch position; -1 means no bonus there.
  onFireIndicies = {-1, -1, -1};

  if (!debug) {
    for (int i = 0; i < 2; ++i) {
      // Both queues together never exceed the attempts: with 4 attempts and 3 shooters to launch,
      // one is added here.
      if (virezesToLaunch.size() + upcomingVirezes.size() >= attempts) break;
      upcomingVirezes.push_back(levelIndex == 1 ? V::BombShooter : randomPick(true));
    }
  }

  // Streak bonuses. A launch position the queue does not have (a level of one or two attempts) is
  // skipped together with its mark.
  const VirezeType levelUnlock = LoadoutData::GetNewestUnlockAtLevel(levelIndex);
  // Keeps the bonuses off slot 0 when this level unlocks a plain shooter, so the new one stays
  // first.
  const std::size_t s = IsPlainUnlock(levelUnlock) ? 1 : 0;
  currentWinStreak = playerData != nullptr ? playerData->winStreak : 0;
  auto mark = [this](std::size_t position, VirezeType type, std::int32_t onFire) {
    if (position >= virezesToLaunch.size() || position >= onFireIndicies.size()) return;
    virezesToLaunch[position] = type;
    onFireIndicies[position] = onFire;
  };
  // With s at 0, a streak of 2 puts DodezIdodid in slot 0; a streak of 3 puts it in slot 1 and
  // upgrades slot 0.
  if (!debug && currentWinStreak > 1) mark(currentWinStreak > 2 ? s + 1 : s, V::DodezIdodid, 0);
  // The size is tested here too, since the argument reads slot s before mark can check it.
  if (!debug && currentWinStreak > 2 && s < virezesToLaunch.size())
    mark(s, VirezeTypeProperties::GetUpgradedType(virezesToLaunch[s]), 1);
  // Runs last to override the above: slots 0 and 1 lose any mark, and a streak bonus moves to slot
  // 2.
  if (!debug && levelIndex == 7) {
    mark(0, V::DartVireze, -1);
    mark(1, V::DartVireze, -1);
    if (currentWinStreak > 1) mark(2, V::DodezIdodid, 0);
  }

  // Until the level is won it counts as lost; the win restores the streak.
  if (playerData != nullptr) {
    // Must follow the copy into currentWinStreak, which the bonuses and a later win read.
    playerData->winStreak = 0;
    playerData->loseStreak += 1;
  }

  camoTimer = 0.0f;
  virezesToAddToLaunch.clear();
  hitPowerups.clear();

  if (!debug && playerData != nullptr) {
    const std::int64_t now = TimeUtil::OnlineTime().Ticks();
    // Without a life left nothing is taken or reported, and the level still starts.
    if (playerData->LifeRemaining(1, now)) {
      playerData->RemoveLife(1, now);
      AnalyticsManager::SpentLife(1, "begin level");
    }
  }

  // The hero this level unlocks is offered first, as long as no hero has been counted yet.
  if (heroCount == 0 && levelUnlock != V::NONE && VirezeTypeProperties::IsHero(levelUnlock)) {
    nextHero = levelUnlock;
  } else {
    const std::vector<VirezeType> none;
    nextHero = virezeRandomiser.GetRandomVirezeType(none, none, SearchType::HEROES, ConcentrationType::HIGH,
                                                    levelIndex, true);
  }

  const std::weak_ptr<char> alive = lifetime_;
  // Saved after the streak and life changes, so a level abandoned from here on is stored as lost.
  SavePlayerData.Invoke(playerData);
  if (alive.expired()) return;  // a handler let the level go
  OnStateEntered(LevelStateType::MoveRedererIntro);
}

}  // namespace Quorbit
