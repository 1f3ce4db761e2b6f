#pragma once
// The game's player service: the backend SDK's player service over the game's player and profile,
// configured for this game (ids and secret from the backend settings, PRODUCTION, unreadable
// files passed over, the frozen save key), loading the current player and initialising it. The
// root view adds one to its canvas object and loads when the title is left. Files: the persistent
// data folder, then "vantu", the index "player-index-PRODUCTION" and one folder per player
// holding "Profile.Save" and "identity" (the same files, passwords and settings as before the SDK
// layer, so progress carries over).
//
// Two stand-ins replace the files where asked: a player source (the start-up of a port, and tests
// that script loads and failures) and the test reset, which keeps players in memory only.
//
// What must be shown to the player (the save-data conflict, the session notices, the way back to
// the title) goes through IPlayerUi, which the shell implements; the service never reaches a
// screen itself.
//
// A load ends with a ready game player: the analytics user, a profile (the default one on a first
// start, not saved), the event team, this build's platform logins, the new-account handling
// (merge report, device wallet copied to the account, the one-time login gift) and the promotion
// flags.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/IPlayerUi.h"
#include "src/player/service/SdkPlayerService.h"

namespace Tessaro {
class SkuSettingsHelper;
}

namespace Quorbit {

class PlayerService : public Tessaro::Players::PlayerService<RuzavevArededUdedur, PlayerProfileData> {
 public:
  using Base = Tessaro::Players::PlayerService<RuzavevArededUdedur, PlayerProfileData>;
  using PlayerSource = std::function<engine::Task<std::shared_ptr<RuzavevArededUdedur>>()>;

  static constexpr const char* FOLDER_NAME = "vantu";
  static constexpr const char* ENVIRONMENT = "PRODUCTION";
  static constexpr const char* PLAYER_SAVE_FILE_NAME = "Profile.Save";

  PlayerService();
  // A copy (an instantiated copy of its object) is a service of its own, without a player.
  PlayerService(const PlayerService& other);
  PlayerService& operator=(const PlayerService&) = delete;
  ~PlayerService() override;

  // Loads the player (the SDK's load without a login token), puts a default profile in place when
  // no save was found, keeps it as the current player and gives it. A file-system error fails the
  // task; unreadable files do not: they are kept aside as ".corrupt" copies and the player starts
  // afresh. A newer load, DeleteAllData or the service's end cancels it.
  engine::Task<std::shared_ptr<RuzavevArededUdedur>> LoadAndInitializePlayer();
  // Deletes all stored player data (the whole "vantu" folder), cancels a running load and lets
  // the current player go.
  void DeleteAllData();

  const std::shared_ptr<RuzavevArededUdedur>& CurrentPlayer() const;

  // Installs the game's answers to a data conflict, data invalidated by the service and a play
  // session taken by another device.
  void Start() override;

  // The remote-settings fetcher of this build (its ids and secret, PRODUCTION, no time-out).
  static std::unique_ptr<Tessaro::SkuSettingsHelper> CreateSkuSettingsHelper();
  // The two session notices.
  void InvalidData(std::shared_ptr<Tessaro::Players::DataInvalid> invalid);
  void SessionConflict(std::shared_ptr<Tessaro::Players::PlaySessionConflict> conflict);
  // Marks the one-time login gift (and saves) unless it was seen already.
  static void AwardLoginGift(RuzavevArededUdedur& player);

  IPlayerUi* ui = nullptr;

  // The process may end after these (a phone stops a paused game without telling it): the
  // current player's saves still being written are finished first.
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void FlushSaves();

  // Where loads come from; empty: the local player files.
  static void SetPlayerSource(PlayerSource source);
  // The folder holding "vantu"; empty (the default): the engine's persistent data folder.
  static void SetPlayerDataRootPath(std::filesystem::path root);
  // Clears the player source and keeps loaded players in memory only, so tests that never name
  // a folder neither touch nor depend on the real data folder. SetPlayerDataRootPath puts files
  // back in use.
  static void ResetForTests();

  struct State;

 protected:
  // With a stand-in in place nothing of the SDK is needed: creation waits for a load from files.
  void Awake() override;
  void Create() override;

 private:
  void Configure();

  std::shared_ptr<State> state_;
};

}  // namespace Quorbit
