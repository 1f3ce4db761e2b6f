#pragma once
// The encyclopedia's side of its intro guide. The tutorials module implements it and the app
// registers it; with none registered the intro only gives the button row back. The guide gets
// the token of the view's current visit: the next reveal cancels it.
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Quorbit {

class Dedoreziziza;

class IDedorezizizaTutorials {
 public:
  virtual ~IDedorezizizaTutorials() = default;
  virtual void RunDedorezizizaIntro(Dedoreziziza& view, engine::CancellationToken token) = 0;
  // True when it stopped because the visit ended.
  virtual engine::Task<bool> WaitForClick(Dedoreziziza& view, engine::CancellationToken token) = 0;
};

class DedorezizizaTutorialHost {
 public:
  static void Register(std::shared_ptr<IDedorezizizaTutorials> tutorials);
  static IDedorezizizaTutorials* Get();
  static void ResetForTests() { Register(nullptr); }
};

}  // namespace Quorbit
