#pragma once
// What the in-level sequences share: the step runner over the play screen, state waits whose
// handler is in place before the step acts, gates, and the guard that lets the level go on when
// a routine fails.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "src/level/Level.h"
#include "src/playscreen/GameplayUI.h"
#include "src/tutorials/common/TutorialWaits.h"

namespace Quorbit::InLevel {

// One routine's view of the play screen for one level setup.
class Steps {
 public:
  Steps(GameplayUI& ui, engine::CancellationToken token, std::string category);
  GameplayUI& ui;
  engine::CancellationToken token;

  Level& level() const { return *ui.level; }
  bool Cancelled() const { return token.IsCancellationRequested(); }
  void Report(const std::string& section) const;
  // Report, trigger and text of one step (empty strings are left out).
  void Speak(const std::string& section, const std::string& trigger, const std::string& key) const;
  void Gates(bool drag, bool shots, bool selection, bool merge) const;
  void ShowOverlay() const;
  void ShowTapTarget(bool shown) const;
  // The level leaves the halt only while it is in it (the caller waits in that halt).
  void FinishHalt(LevelStateType halt) const;
  // Puts the overlay's pointer `pointer` on the queue card `card` as the card stands now, so the
  // hand shows the card the step waits for on any screen.
  void PointAtCard(const std::string& pointer, int card) const;

 private:
  Tutorials::Speech speech_;
};

// A wait for the play screen's entry into one state, subscribed at construction so that what the
// step does before it waits cannot slip past it; the subscription goes with the object.
class StateEntered {
 public:
  StateEntered(GameplayUI& ui, LevelStateType state);
  engine::Task<bool> Wait(engine::CancellationToken token);
  bool Happened() const { return !*waiting_; }

 private:
  std::shared_ptr<bool> waiting_ = std::make_shared<bool>(true);
  engine::EventToken subscription_;
};

// Waits for one raise of `event` whose argument passes `accept`.
template <typename... Args, typename Accept>
engine::Task<bool> WaitForEvent(engine::Event<Args...>& event, Accept accept, engine::CancellationToken token) {
  auto waiting = std::make_shared<bool>(true);
  engine::EventToken subscription = event.Subscribe([waiting, accept](Args... args) {
    if (accept(args...)) *waiting = false;
  });
  const bool cancelled = co_await Tutorials::WaitWhile([&waiting] { return *waiting; }, token);
  subscription.Dispose();
  co_return cancelled;
}

// Runs a started routine to its end; a failure is logged and, unless the level was left, the
// level goes on: both halt flags cleared, a halt released, all four gates open.
void Launch(GameplayUI& ui, engine::CancellationToken token, std::string what, engine::Task<> routine);

}  // namespace Quorbit::InLevel
