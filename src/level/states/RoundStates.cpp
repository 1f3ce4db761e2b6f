// The round states that wait, count down or hand work to the level.
#include <memory>
#include <typeinfo>
#include <utility>

#include "src/level/Level.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/states/BonusRoundStates.h"
#include "src/level/states/LevelStates.h"

namespace Quorbit {

// Derived states set the delay in Enter; one left at 0 finishes in its first step. From 0.5 with
// steps of 0.25, the second step finishes.
void CountdownState::Process(float delta) {
  if (delay > 0.0f) delay -= delta;
  if (delay <= 0.0f) level->FinishedState();
}

void GameLostState::Enter() { level->GameLost(); }

void GameWonState::Enter() { level->GameWon(); }

// Both indices persist between steps, so each call resumes where the last one returned. With four
// active pombles that all report something, step one handles 0, step two handles 1 and 2, and step
// three handles 3 and goes on to the obstacles.
void ProcessEndOfRoundState::Process(float) {
  auto& pombles = level->rederer;
  while (pombleIndex < static_cast<int>(pombles.size())) {
    // The index moves on before RoundOver is called, so an early return does not visit the same
    // entry again. The order of the test matters too: checking the parity first would skip
    // RoundOver at odd positions.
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
  // Reached once both lists are used up; later steps fall straight through to this test until the
  // virezes are done.
  if (!level->AreVirezesActive()) level->FinishedState();
}

// Unlike a CountdownState, the step that uses up the delay still returns. From 0.5 with steps of
// 0.25, the third step is the first that can finish.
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

// The win is asked for after FinishedShot, so whatever that call changes is taken into account.
// Without a win the delay is 0 and the first step finishes the state.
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
  // Cleared before StartRound, so a value set during that call survives.
  level->updateTowers = false;
  level->StartRound();
}

void UpdateShowTowersState::Enter() {
  delay = 0.5f;
  // The award comes before the shots are updated, and its result is kept for the buttons.
  const bool awarded = level->CheckAndAwardHero();
  level->UpdateAvailableShots(true);
  level->OnUpdateVirezeButtons(awarded);
}

namespace {
// A state of class S as new: `used`, when it is one, destroyed and made again in its own storage.
template <class S>
std::unique_ptr<ILevelState> Renewed(std::unique_ptr<ILevelState> used) {
  // The exact class is compared because the storage fits S alone, and the cast below relies on it.
  // A state of another class is destroyed with the parameter.
  if (!used || typeid(*used) != typeid(S)) return std::make_unique<S>();
  S* storage = static_cast<S*>(used.release());
  // Destroying and constructing again puts every field back to its initializer, so no index or
  // delay of the earlier entry remains.
  std::destroy_at(storage);
  return std::unique_ptr<ILevelState>(std::construct_at(storage));
}
}  // namespace

// The result has no level yet: Init has to run before Enter, since many states use the level
// there.
std::unique_ptr<ILevelState> CreateLevelState(LevelStateType type, std::unique_ptr<ILevelState> used) {
  using S = LevelStateType;
  switch (type) {
    case S::ClearRederer: return Renewed<ClearRedererState>(std::move(used));
    case S::GameLost: return Renewed<GameLostState>(std::move(used));
    case S::GameWon: return Renewed<GameWonState>(std::move(used));
    case S::MergeShot: return Renewed<MergeShotState>(std::move(used));
    case S::MoveRedererIntro: return Renewed<MoveRedererIntroState>(std::move(used));
    case S::MoveRedererUp: return Renewed<MoveRedererUpState>(std::move(used));
    case S::ProcessEndOfRound: return Renewed<ProcessEndOfRoundState>(std::move(used));
    case S::ProcessPowerup: return Renewed<ProcessPowerupState>(std::move(used));
    case S::ProcessShot: return Renewed<ProcessShotState>(std::move(used));
    case S::RoundOver: return Renewed<RoundOverState>(std::move(used));
    case S::TutorialHaltRoundStart: return Renewed<TutorialHaltRoundStartState>(std::move(used));
    case S::RoundStart: return Renewed<RoundStartState>(std::move(used));
    case S::ShowWinConditionsIntro: return Renewed<ShowWinConditionsIntroState>(std::move(used));
    case S::UpdateShowTower: return Renewed<UpdateShowTowersState>(std::move(used));
    case S::TutorialHaltShotUpdate: return Renewed<TutorialHaltShotUpdateState>(std::move(used));
    case S::WaitForShot: return Renewed<WaitForShotState>(std::move(used));
    case S::GoldenPombleTimeIntro: return Renewed<GoldenPombleTimeIntroState>(std::move(used));
    case S::ProcessGoldenPombleTime: return Renewed<ProcessGoldenPombleTimeState>(std::move(used));
    case S::None: return nullptr;
  }
  // Catches numbers outside the enumeration. With no default label, a compiler can warn about an
  // enumerator that lacks a case.
  return nullptr;
}

}  // namespace Quorbit
