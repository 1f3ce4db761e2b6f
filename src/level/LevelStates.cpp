// The round machine: entering and leaving states, the transition table and the round start.
#include "src/level/Level.h"
#include "src/level/states/LevelStates.h"

#include <memory>
#include <utility>

#include "engine/core/ThreadShelf.h"

namespace Quorbit {

namespace {
// About two of every state type, so a level's state changes reuse objects instead of making them.
using KeptLevelStates = engine::ThreadShelf<std::unique_ptr<ILevelState>, 48>;
}  // namespace

// Null is dropped here because the search in TakeKeptLevelState dereferences the kept states
// without a check.
void KeepLevelState(std::unique_ptr<ILevelState> state) {
  if (state) KeptLevelStates::Put(std::move(state));
}

std::unique_ptr<ILevelState> TakeKeptLevelState(LevelStateType type) {
  auto kept = KeptLevelStates::Take([type](const auto& state) { return state->GetStateType() == type; });
  return kept ? std::move(*kept) : nullptr;
}

// Passes along a kept state of the same type, or null when the shelf has none.
std::unique_ptr<ILevelState> Level::CreateState(LevelStateType type) {
  return CreateLevelState(type, TakeKeptLevelState(type));
}

// Closes one ++stateCallDepth_. If a state's Process calls FinishedState, the depth goes 1, 2, 1
// on exit and 1, 2, 1 on entry, so the replaced state is shelved only when Process itself has
// returned and the depth reaches 0.
void Level::AfterStateCall() {
  // Only the outermost call may let go of replaced states: an inner one may still be running.
  if (--stateCallDepth_ != 0) return;
  for (auto& state : retiredStates_) KeepLevelState(std::move(state));
  retiredStates_.clear();
}

// Init, Enter and the event can end the level. The weak pointer to lifetime_ tells, and once it
// has expired no member may be touched, not even the depth count.
void Level::OnStateEntered(LevelStateType type) {
  const std::weak_ptr<char> alive = lifetime_;
  std::unique_ptr<ILevelState> next = CreateState(type);
  // The old state is parked rather than destroyed, since one of its own methods may have led here
  // and still be on the stack.
  if (currentState) retiredStates_.push_back(std::move(currentState));
  currentState = std::move(next);
  ++stateCallDepth_;
  if (ILevelState* state = currentState.get()) {
    state->Init(this);
    state->Enter();
    if (alive.expired()) return;
  }
  EnterState.Invoke(type);
  if (alive.expired()) return;
  AfterStateCall();
}

// The state stays in currentState after Exit, so ExitState listeners still see it through
// CurrentStateType.
void Level::OnStateExited(LevelStateType type) {
  const std::weak_ptr<char> alive = lifetime_;
  ++stateCallDepth_;
  if (ILevelState* state = currentState.get()) {
    state->Exit();
    if (alive.expired()) return;
  }
  ExitState.Invoke(type);
  if (alive.expired()) return;
  AfterStateCall();
}

void Level::GoToState(LevelStateType type) {
  const std::weak_ptr<char> alive = lifetime_;
  OnStateExited(CurrentStateType());
  if (alive.expired()) return;
  OnStateEntered(type);
}

void Level::FinishedState() {
  const std::weak_ptr<char> alive = lifetime_;
  // Read before the exit, so the successor follows from the state that finished even if Exit or a
  // listener changes currentState.
  const LevelStateType current = CurrentStateType();
  OnStateExited(current);
  if (alive.expired()) return;
  OnStateEntered(GetNextStateType(current));
}

LevelStateType Level::CurrentStateType() const {
  return currentState ? currentState->GetStateType() : LevelStateType::None;
}

// An override wins over the table and is used up by one call; the round then goes on by the table
// again.
LevelStateType Level::GetNextStateType(LevelStateType current) {
  if (NextStateTypeOverride.has_value()) {
    const LevelStateType next = *NextStateTypeOverride;
    NextStateTypeOverride.reset();
    return next;
  }
  using S = LevelStateType;
  // Level index 5 goes straight to GameWon, 6 gets the golden pomble time first.
  const S afterClearing = levelIndex > 5 ? S::GoldenPombleTimeIntro : S::GameWon;
  switch (current) {
    case S::None: return S::None;
    case S::ClearRederer: return afterClearing;
    case S::GameLost: return S::None;
    case S::GameWon: return S::None;
    case S::GoldenPombleTimeIntro: return S::ProcessGoldenPombleTime;
    case S::MergeShot: return S::WaitForShot;
    case S::MoveRedererIntro: return S::ShowWinConditionsIntro;
    case S::MoveRedererUp:
      // The tutorial halt comes before the tower check, and its own successor is UpdateShowTower
      // whatever updateTowers says.
      if (tutorialHaltShotUpdate) return S::TutorialHaltShotUpdate;
      return updateTowers ? S::UpdateShowTower : S::RoundOver;
    case S::ProcessEndOfRound: return S::MoveRedererUp;
    case S::ProcessGoldenPombleTime: return S::GameWon;
    case S::ProcessPowerup: return S::MoveRedererUp;
    case S::ProcessShot: return S::ProcessEndOfRound;
    case S::RoundOver:
      switch (gameOver) {
        case GameOverType::NONE: return S::RoundStart;
        case GameOverType::LOST: return S::GameLost;
        // A win with 3 rederer still active goes through ClearRederer, which then leads to the
        // same afterClearing state that a win with 0 left reaches at once.
        case GameOverType::WON: return redererActiveCount > 0 ? S::ClearRederer : afterClearing;
      }
      return S::None;
    case S::TutorialHaltRoundStart: return S::RoundStart;
    case S::RoundStart: return S::WaitForShot;
    case S::ShowWinConditionsIntro: return tutorialHaltRoundStart ? S::TutorialHaltRoundStart : S::RoundStart;
    case S::UpdateShowTower: return S::RoundOver;
    case S::TutorialHaltShotUpdate: return S::UpdateShowTower;
    case S::WaitForShot: return S::ProcessShot;
  }
  return S::None;
}

// The state runs before the entities, so a state change made in Process already counts for this
// step's ProcessEntities. Without a state the entities still run.
void Level::UpdateState(float delta) {
  const std::weak_ptr<char> alive = lifetime_;
  if (ILevelState* state = currentState.get()) {
    ++stateCallDepth_;
    state->Process(delta);
    if (alive.expired()) return;
    AfterStateCall();
  }
  ProcessEntities(delta);
}

void Level::StartRound() {
  scoreHandler.ResetDamage();
  firedIndex = -1;
  if (currentWinStreak > 0 && !debug) SetRandomMiniPowerUp(1);
}

}  // namespace Quorbit
