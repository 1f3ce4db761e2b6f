#pragma once
// The hub's side of its scripted tutorials: the guided sequences the reveal starts, the scene
// outros, the one-bubble tip and the waits they are made of. The tutorials module implements it
// and the app registers it; with none registered the hub's entry points only count what they were
// asked for. Every entry point gets the token of the hub's current visit: the next reveal cancels
// it, so a sequence cut off by a navigation the mask does not control stops instead of racing the
// next visit's on the one overlay.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Quorbit {

class MainMenu;

class IHubTutorials {
 public:
  virtual ~IHubTutorials() = default;
  // Each starter returns once the sequence reaches its first wait; the rest runs on the main
  // thread until its end or the token's cancellation.
  virtual void RunShopIntroTutorial(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunShopOutroTutorial(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunBoomerangIntro(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunGotoLevelTutorial(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunPombletoniumTutorial(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunGotoStoreTutorial(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunLargeSceneItemTutorial(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunEndOfHandHoldTutorial(MainMenu& hub, engine::CancellationToken token) = 0;

  // The active scene's outro, when it has one.
  virtual void ShowSceneOutro(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunVirezeTownHallOutro(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual void RunCommonOutro(MainMenu& hub, std::string leftVirezeKey, std::string rightVirezeKey,
                              std::vector<std::string> leftAnimKeys, std::vector<std::string> rightAnimKeys,
                              std::vector<std::string> animKeys, std::string locsKey,
                              engine::CancellationToken token) = 0;
  // One character, one bubble, one tap; nothing reported, nothing marked.
  virtual void ShowHelperTutorial(MainMenu& hub, std::string message, std::string vireze,
                                  engine::CancellationToken token) = 0;

  // The waits, each true when it stopped because the visit ended (or the hub went away).
  virtual engine::Task<bool> WaitForClick(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual engine::Task<bool> WaitForLeave(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual engine::Task<bool> WaitForRewardsClaimed(MainMenu& hub, engine::CancellationToken token) = 0;
  virtual engine::Task<bool> WaitForChestClaimed(MainMenu& hub, engine::CancellationToken token) = 0;
};

class HubTutorialHost {
 public:
  // nullptr leaves the counting no-ops in place.
  static void Register(std::shared_ptr<IHubTutorials> tutorials);
  static IHubTutorials* Get();
  static void ResetForTests() { Register(nullptr); }
};

}  // namespace Quorbit
