#pragma once
// The play screen's side of its in-level tutorials: the starters its level setup calls, the tap
// wait and the two rescues. The tutorials module implements it and the app registers it; with
// none registered each starter only records that it was asked for (GameplayUI::startedTutorial).
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Quorbit {

class GameplayUI;

class IInLevelTutorials {
 public:
  virtual ~IInLevelTutorials() = default;
  // Each starter returns at once; the sequence runs on the main thread until its end, the
  // token's cancellation or the level's unload.
  virtual void RunIntroTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void RunPombletoniumTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void RunDangerCloseTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void RunYubTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void RunMergeTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void RunLayersTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void CheckAndRunFirstTimeTutorial(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void RunFirstTimeTutorial(GameplayUI& ui, const std::string& tutorialKey,
                                    engine::CancellationToken token) = 0;
  // True when the token was cancelled, false after one tap on the overlay's tap target.
  virtual engine::Task<bool> WaitForClick(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void CheckOutOfLives(GameplayUI& ui, engine::CancellationToken token) = 0;
  virtual void CheckLeak(GameplayUI& ui, engine::CancellationToken token) = 0;
};

class InLevelTutorialHost {
 public:
  // nullptr leaves the recording no-ops in place.
  static void Register(std::shared_ptr<IInLevelTutorials> tutorials);
  static IInLevelTutorials* Get();
  static void ResetForTests() { Register(nullptr); }
};

}  // namespace Quorbit
