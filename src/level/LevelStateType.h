/*
 * Lists the states that the level's transition table switches over; a level that holds no state
 * object reports None, and None leads on to None.
 */
#pragma once
// The round states of a level.
#include <cstdint>

namespace Quorbit {

enum class LevelStateType : std::int32_t {
  None = 0,
  ClearRederer = 1,
  GameLost = 2,
  GameWon = 3,
  GoldenPombleTimeIntro = 4,
  MergeShot = 5,
  MoveRedererIntro = 6,
  MoveRedererUp = 7,
  ProcessEndOfRound = 8,
  ProcessGoldenPombleTime = 9,
  ProcessPowerup = 10,
  ProcessShot = 11,
  RoundOver = 12,
  TutorialHaltRoundStart = 13,
  RoundStart = 14,
  ShowWinConditionsIntro = 15,
  UpdateShowTower = 16,
  TutorialHaltShotUpdate = 17,
  WaitForShot = 18,
};

}  // namespace Quorbit
