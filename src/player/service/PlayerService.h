#pragma once
// The game's player service: loads and initialises the current player and keeps it. The root
// view adds one to its canvas object. Loading through the backend's player service is not part of
// this build yet: a load gives a new player with a default profile, unless a player source was
// installed (the start-up of a port, and tests that script loads and failures).
//
// What must be shown to the player (the save-data conflict, the session notices) goes through
// IPlayerServiceUi, which the shell implements; the service never reaches a screen itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class RuzavevArededUdedur;

class IPlayerServiceUi {
 public:
  virtual ~IPlayerServiceUi() = default;
  // Shows the save-data conflict screen.
  virtual void ShowDataConflictScreen() = 0;
  // A notice with an okay action (already localized texts).
  virtual void InitSessionIssuePopup(const std::string& title, const std::string& description,
                                     const std::string& okayText, std::function<void()> onClickedOkay) = 0;
};

class PlayerService : public engine::Behaviour {
 public:
  using PlayerSource = std::function<engine::Task<std::shared_ptr<RuzavevArededUdedur>>()>;

  // Loads the player (a failure fails the task and leaves the current player as it was), keeps
  // it as the current player and gives it.
  engine::Task<std::shared_ptr<RuzavevArededUdedur>> LoadAndInitializePlayer();
  // Deletes all stored player data and forgets the current player.
  void DeleteAllData();

  const std::shared_ptr<RuzavevArededUdedur>& CurrentPlayer() const { return current_; }

  IPlayerServiceUi* ui = nullptr;

  // Where loads come from; empty: a new default player each time.
  static void SetPlayerSource(PlayerSource source);
  static void ResetForTests();

 private:
  std::shared_ptr<RuzavevArededUdedur> current_;
};

}  // namespace Quorbit
