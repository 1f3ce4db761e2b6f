#pragma once
// The theme selection's side of its first-unlock guide and its three waits. The tutorials module
// implements it and the app registers it; with none registered the entry point only counts. The
// guide gets the token of the view's current visit: the next reveal cancels it.
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Quorbit {

class ThemeSelect;

class IThemeSelectTutorials {
 public:
  virtual ~IThemeSelectTutorials() = default;
  virtual void RunFirstUnlock(ThemeSelect& view, engine::CancellationToken token) = 0;
  // Each true when it stopped because the visit ended.
  virtual engine::Task<bool> WaitForClick(ThemeSelect& view, engine::CancellationToken token) = 0;
  virtual engine::Task<bool> WaitForUnlock(ThemeSelect& view, engine::CancellationToken token) = 0;
  virtual engine::Task<bool> WaitForLeave(ThemeSelect& view, engine::CancellationToken token) = 0;
};

class ThemeSelectTutorialHost {
 public:
  static void Register(std::shared_ptr<IThemeSelectTutorials> tutorials);
  static IThemeSelectTutorials* Get();
  static void ResetForTests() { Register(nullptr); }
};

}  // namespace Quorbit
