#pragma once
// The game's player: the backend player over the saved profile, whose save stamps the profile's
// time stamp first. The player service makes it over the local files; a player made with no
// files (tests, the start-up of a port) keeps a default profile in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "src/player/EventTeam.h"

#include "src/player/PlayerPromotion.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/sdk/Player.h"

namespace Quorbit {

class RuzavevArededUdedur : public Tessaro::Players::Player<PlayerProfileData> {
 public:
  // Promotion flags read from the account wallet.
  using Promotion = PlayerPromotion;

  using DataFile = Tessaro::Players::Files::File<PlayerProfileData>;

  // A player with a new default profile, kept in memory until the factory initialises it over
  // its files.
  RuzavevArededUdedur();
  ~RuzavevArededUdedur() override;

  // Told whether the save that covers a request reached the disk: true once it is durable
  // (flushed, synced and renamed into place), false when its write failed.
  using SaveDone = std::function<void(bool durable)>;

  // Stamps the profile's time stamp with the device's UTC time and saves it (the data file, then
  // the identity when it changed) without waiting for the disk: the profile is turned into its
  // JSON here, and the save thread compresses, encrypts and writes it. `done` is told on the main
  // thread, at a pump after Save returned; a player kept in memory has nothing to wait for and
  // tells it before Save returns.
  //
  // A save asked for while one is being written is merged: one more write follows it, with the
  // profile as it stands when that write starts, and every request merged into it is told when
  // it ends. A write that fails tells every request it covers false, is logged and leaves the
  // previous file (SaveFailing() then holds until a save succeeds); the next save writes
  // everything again. Saves asked for while a failure is told (a log listener) are written once
  // more at most.
  //
  // InvalidOperationException "Player:: already deactivated" once the player service has let the
  // player go, so a player kept by mistake can never write over the files of its successor.
  void Save(SaveDone done);
  // Save without a waiter. True only for a player kept in memory (nothing to write); a player
  // over files answers false, since its profile is not on disk yet when Save returns.
  bool Save() override;
  // Blocks until every save asked for so far is on disk or has failed, telling their waiters.
  // Letting the player go (and the player's end) does it first, so a pending save is never lost.
  void FlushSaves();
  // A save is being written, or waits to be.
  bool SavePending() const { return static_cast<bool>(inFlight_); }
  // True after a save that failed, until one succeeds.
  bool SaveFailing() const { return saveFailing_; }
  // Told once each time saves start failing (not at every failed save), so the game can say
  // that progress cannot be saved while play goes on.
  std::function<void()> OnSavesFailing;
  // How many saves were asked for since the player was made.
  std::int32_t SaveCount() const { return saveCount_; }

  // Writes what is pending, then lets the player go.
  void Deactivate() override;

  // The local save file; null for a player kept in memory.
  const DataFile* GetDataFile() const {
    const auto* synced = Tessaro::Players::Player<PlayerProfileData>::DataFile();
    return synced ? &synced->File : nullptr;
  }

  // The account's display name when logged in and set, else the profile's.
  std::string GetDisplayName() const;

  // The player's team in the current team event, or null. Not saved: rebuilt from the profile's
  // currentTeamEvent at load (InitialiseEventTeam), set on a join, dropped on ClearEventTeam.
  const std::shared_ptr<Quorbit::EventTeam>& EventTeam() const { return eventTeam_; }
  void SetEventTeam(std::shared_ptr<Quorbit::EventTeam> team) { eventTeam_ = std::move(team); }

  // A team from the profile's saved membership; none when the profile holds none.
  void InitialiseEventTeam();
  // Joins (finds or creates) the player's team for the event, then JoinEventTeam(team). A failed
  // or cancelled join ends the task with its exception and leaves the profile untouched.
  engine::Task<> JoinEventTeam(std::string eventID, engine::CancellationToken canceller = {});
  // Takes the team and starts a fresh membership in the profile: 10 empty member ids and 10 zero
  // scores. Nothing is saved.
  void JoinEventTeam(std::shared_ptr<Quorbit::EventTeam> eventTeam);
  // The team's members and scores, in the given order and number. Without a membership in the
  // profile nothing changes (a warning). Nothing is saved.
  void UpdateEventTeam(const std::vector<Quorbit::EventTeam::TeamScore>& teamScores);
  // Leaves the team: no team, no membership, no team goal, no milestone claimed. Nothing is saved.
  void ClearEventTeam();

  static constexpr const char* WALLET_NAME = "TX_ACCDATA";
  static constexpr const char* GENERAL_PROMO_KEY = "0x0A";  // begins with the digit zero
  static constexpr const char* SOCIAL_PROMO_KEY = "OxLDR";  // begins with the capital letter O

  // Copies the device-level wallet to the account's (nothing when it is empty); the device
  // wallet stays. Offline ends it quietly; other failures fail it.
  engine::Task<> MigrateWalletFromNoVantuToVantuID(std::string walletName);
  // Reads the promotion flags from the account wallet into the profile (a negative flag is
  // consumed: written back as 0) and gives the profile's flags. Any backend failure keeps the
  // stored flags: a reply without the wallet must not keep the player at the title. Nothing is
  // saved.
  engine::Task<Promotion> CheckPromoStatus();

 private:
  struct Write;
  Tessaro::Players::SyncedFile<PlayerProfileData>* Synced() const {
    return Tessaro::Players::Player<PlayerProfileData>::DataFile();
  }
  void StartWrite(std::vector<SaveDone> waiters, bool failureRetry);
  // The answer of a write, on the main thread; the second call for the same write does nothing.
  void Finish(const std::shared_ptr<Write>& write);

  std::int32_t saveCount_ = 0;
  std::shared_ptr<Write> inFlight_;
  // Requests made while inFlight_ was written, for the one write after it.
  bool merged_ = false;
  bool mergedOutsideFailure_ = false;
  std::vector<SaveDone> mergedWaiters_;
  // A failed write is being told (logged, OnSavesFailing).
  bool reportingFailure_ = false;
  // The identity's last write failed: the next save writes it again although it looks unchanged.
  bool identityUnsaved_ = false;
  bool saveFailing_ = false;
  std::shared_ptr<Quorbit::EventTeam> eventTeam_;
};

}  // namespace Quorbit
