#pragma once
// The game's player service: loads and initialises the current player and keeps it. The root
// view adds one to its canvas object. Loading through the backend's player service is not part of
// this build yet: a load opens the local player files under the persistent data folder ("vantu",
// the index "player-index-PRODUCTION", one folder per player holding "Profile.Save"), unless a
// player source was installed (the start-up of a port, and tests that script loads and failures).
//
// One load at a time: a load first lets the previous player go (its saves are refused from then
// on, so it cannot write over the files the new player reads) and a newer load or DeleteAllData
// cancels one still running. A failed load leaves the service without a player.
//
// What must be shown to the player (the save-data conflict, the session notices) goes through
// IPlayerServiceUi, which the shell implements; the service never reaches a screen itself.
#include <filesystem>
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

  static constexpr const char* FOLDER_NAME = "vantu";
  static constexpr const char* ENVIRONMENT = "PRODUCTION";
  static constexpr const char* PLAYER_SAVE_FILE_NAME = "Profile.Save";

  PlayerService();
  // A copy (an instantiated copy of its object) is a service of its own, without a player.
  PlayerService(const PlayerService& other);
  PlayerService& operator=(const PlayerService&) = delete;
  ~PlayerService() override;

  // Loads the player, keeps it as the current player and gives it. A file-system error (the
  // folder refused, a folder where a file should be) fails the task; unreadable files do not:
  // they are kept aside as ".corrupt" copies and the player starts afresh.
  engine::Task<std::shared_ptr<RuzavevArededUdedur>> LoadAndInitializePlayer();
  // Deletes all stored player data (the whole "vantu" folder), cancels a running load and lets
  // the current player go.
  void DeleteAllData();

  const std::shared_ptr<RuzavevArededUdedur>& CurrentPlayer() const;

  IPlayerServiceUi* ui = nullptr;

  // Where loads come from; empty: the local player files.
  static void SetPlayerSource(PlayerSource source);
  // The folder holding "vantu"; empty (the default): the engine's persistent data folder.
  static void SetPlayerDataRootPath(std::filesystem::path root);
  // Clears the player source and keeps loaded players in memory only, so tests that never name
  // a folder neither touch nor depend on the real data folder. SetPlayerDataRootPath puts files
  // back in use.
  static void ResetForTests();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Quorbit
