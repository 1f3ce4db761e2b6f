#pragma once
// The scene store's side of its guides: the three purchases the hub's guide sends the player to
// make. The tutorials module implements it and the app registers it; with none registered the
// store's entry points only count. Each gets the token of the store's current visit: the next
// reveal cancels it, so a guide cut off by a road the store does not hold stops.
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Quorbit {

class SceneStore;

class ISceneStoreTutorials {
 public:
  virtual ~ISceneStoreTutorials() = default;
  virtual void RunShopIntroTutorial(SceneStore& store, engine::CancellationToken token) = 0;
  virtual void RunShopOutroTutorial(SceneStore& store, engine::CancellationToken token) = 0;
  virtual void RunLargeSceneItemTutorial(SceneStore& store, engine::CancellationToken token) = 0;
  // True when it stopped because the visit ended.
  virtual engine::Task<bool> WaitForClick(SceneStore& store, engine::CancellationToken token) = 0;
};

class SceneStoreTutorialHost {
 public:
  static void Register(std::shared_ptr<ISceneStoreTutorials> tutorials);
  static ISceneStoreTutorials* Get();
  static void ResetForTests() { Register(nullptr); }
};

}  // namespace Quorbit
