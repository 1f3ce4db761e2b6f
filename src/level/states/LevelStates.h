#pragma once
// The round states. Countdown states subtract the step from their delay while it is above 0
// and finish in the step in which it reaches 0 or less.
#include <memory>

#include "src/level/states/ILevelState.h"

namespace Quorbit {

// Waits out a delay set on entry, then finishes.
class CountdownState : public ILevelState {
 public:
  void Process(float delta) override;
  float delay = 0.0f;
};

class GameLostState : public ILevelState {
 public:
  void Enter() override;
  void Process(float) override {}
  LevelStateType GetStateType() const override { return LevelStateType::GameLost; }
};

class GameWonState : public ILevelState {
 public:
  void Enter() override;
  void Process(float) override {}
  LevelStateType GetStateType() const override { return LevelStateType::GameWon; }
};

class MergeShotState : public CountdownState {
 public:
  void Enter() override { delay = 0.5f; }
  LevelStateType GetStateType() const override { return LevelStateType::MergeShot; }
};

class ProcessEndOfRoundState : public ILevelState {
 public:
  void Enter() override { pombleIndex = obstacleIndex = 0; }
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::ProcessEndOfRound; }
  int pombleIndex = 0;
  int obstacleIndex = 0;
};

class ProcessPowerupState : public ILevelState {
 public:
  void Enter() override { delay = 0.5f; }
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::ProcessPowerup; }
  float delay = 0.0f;
};

class ProcessShotState : public ILevelState {
 public:
  void Enter() override;
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::ProcessShot; }
};

class RoundOverState : public ILevelState {
 public:
  void Enter() override;
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::RoundOver; }
  float delay = 0.0f;
};

// Waits for the tutorial to finish it.
class TutorialHaltRoundStartState : public ILevelState {
 public:
  void Process(float) override {}
  LevelStateType GetStateType() const override { return LevelStateType::TutorialHaltRoundStart; }
};

class RoundStartState : public CountdownState {
 public:
  void Enter() override;
  LevelStateType GetStateType() const override { return LevelStateType::RoundStart; }
};

class ShowWinConditionsIntroState : public CountdownState {
 public:
  void Enter() override { delay = 0.1f; }
  LevelStateType GetStateType() const override { return LevelStateType::ShowWinConditionsIntro; }
};

class UpdateShowTowersState : public CountdownState {
 public:
  void Enter() override;
  LevelStateType GetStateType() const override { return LevelStateType::UpdateShowTower; }
};

class TutorialHaltShotUpdateState : public ILevelState {
 public:
  void Process(float) override {}
  LevelStateType GetStateType() const override { return LevelStateType::TutorialHaltShotUpdate; }
};

// Waits for the player: the play screen fires and finishes it, or a powerup or merge leaves it.
class WaitForShotState : public ILevelState {
 public:
  void Process(float) override {}
  LevelStateType GetStateType() const override { return LevelStateType::WaitForShot; }
};

// The board scrolls in by each pomble's intro offset.
class MoveRedererIntroState : public ILevelState {
 public:
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::MoveRedererIntro; }
};

// The board advances after a round; leaving it tests the victory and loss rules.
class MoveRedererUpState : public ILevelState {
 public:
  void Enter() override;
  void Process(float delta) override;
  void Exit() override;
  LevelStateType GetStateType() const override { return LevelStateType::MoveRedererUp; }
  float minimumTimer = 0.0f;
};

// After a win: pops what is left on screen, the powerup carriers first.
class ClearRedererState : public ILevelState {
 public:
  void Enter() override;
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::ClearRederer; }
};

// One new state object for the type (the bonus round's from BonusRoundStates.h); none for None.
// A used state of the same class given as `used` is made new in its own storage instead.
std::unique_ptr<ILevelState> CreateLevelState(LevelStateType type, std::unique_ptr<ILevelState> used = nullptr);

// A state object its level is done with (and no call of which is running), kept by the thread
// for the next entry of that state by any of its levels.
void KeepLevelState(std::unique_ptr<ILevelState> state);
// A kept state object of the type, or none.
std::unique_ptr<ILevelState> TakeKeptLevelState(LevelStateType type);

}  // namespace Quorbit
