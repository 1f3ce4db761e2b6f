// The round states that wait, count down or hand work to the level.
#include "src/level/Level.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/states/BonusRoundStates.h"
#include "src/level/states/LevelStates.h"

namespace Quorbit {

void CountdownState::Process(float delta) {
  if (delay > 0.0f) delay -= delta;
  if (delay <= 0.0f) level->FinishedState();
}

void GameLostState::Enter() { level->GameLost(); }

void GameWonState::Enter() { level->GameWon(); }

void ProcessEndOfRoundState::Process(float) {
  auto& pombles = level->rederer;
  while (pombleIndex < static_cast<int>(pombles.size())) {
    Pomble& p = *pombles[static_cast<std::size_t>(pombleIndex)];
    const bool even = pombleIndex % 2 == 0;
    ++pombleIndex;
    // Something that plays out (a hex blast, a spawn) gets a step of its own after an even
    // position, so the end of a round is spread over several steps.
    if (p.active && p.RoundOver() && even) return;
  }
  auto& obstacles = level->obstacles;
  while (obstacleIndex < static_cast<int>(obstacles.size())) {
    Obstacle& o = *obstacles[static_cast<std::size_t>(obstacleIndex)];
    const bool even = obstacleIndex % 2 == 0;
    ++obstacleIndex;
    if (o.active && o.RoundOver() && even) return;
  }
  if (!level->AreVirezesActive()) level->FinishedState();
}

void ProcessPowerupState::Process(float delta) {
  if (delay > 0.0f) {
    delay -= delta;
    return;
  }
  if (!level->AreVirezesActive()) level->FinishedState();
}

void ProcessShotState::Enter() { level->IncrementAttempts(); }

void ProcessShotState::Process(float) {
  if (!level->AreVirezesActive()) level->FinishedState();
}

void RoundOverState::Enter() {
  level->FinishedShot();
  delay = level->HasWonGame() ? 3.0f : 0.0f;
}

void RoundOverState::Process(float delta) {
  delay -= delta;
  if (delay <= 0.0f) level->FinishedState();
}

void RoundStartState::Enter() {
  delay = 0.5f;
  level->updateTowers = false;
  level->StartRound();
}

void UpdateShowTowersState::Enter() {
  delay = 0.5f;
  const bool awarded = level->CheckAndAwardHero();
  level->UpdateAvailableShots(true);
  level->OnUpdateVirezeButtons(awarded);
}

std::unique_ptr<ILevelState> CreateLevelState(LevelStateType type) {
  using S = LevelStateType;
  switch (type) {
    case S::ClearRederer: return std::make_unique<ClearRedererState>();
    case S::GameLost: return std::make_unique<GameLostState>();
    case S::GameWon: return std::make_unique<GameWonState>();
    case S::MergeShot: return std::make_unique<MergeShotState>();
    case S::MoveRedererIntro: return std::make_unique<MoveRedererIntroState>();
    case S::MoveRedererUp: return std::make_unique<MoveRedererUpState>();
    case S::ProcessEndOfRound: return std::make_unique<ProcessEndOfRoundState>();
    case S::ProcessPowerup: return std::make_unique<ProcessPowerupState>();
    case S::ProcessShot: return std::make_unique<ProcessShotState>();
    case S::RoundOver: return std::make_unique<RoundOverState>();
    case S::TutorialHaltRoundStart: return std::make_unique<TutorialHaltRoundStartState>();
    case S::RoundStart: return std::make_unique<RoundStartState>();
    case S::ShowWinConditionsIntro: return std::make_unique<ShowWinConditionsIntroState>();
    case S::UpdateShowTower: return std::make_unique<UpdateShowTowersState>();
    case S::TutorialHaltShotUpdate: return std::make_unique<TutorialHaltShotUpdateState>();
    case S::WaitForShot: return std::make_unique<WaitForShotState>();
    case S::GoldenPombleTimeIntro: return std::make_unique<GoldenPombleTimeIntroState>();
    case S::ProcessGoldenPombleTime: return std::make_unique<ProcessGoldenPombleTimeState>();
    case S::None: return nullptr;
  }
  return nullptr;
}

}  // namespace Quorbit
