#pragma once
// The game's player: the saved profile it owns, its device-level anonymous id and its save. The
// backend player it specialises (synced file, timers, account controller) grows here; for now a
// save stamps the profile and is counted, which is what the screens and their tests rely on.
#include <cstdint>
#include <memory>
#include <string>

namespace Quorbit {

class PlayerProfileData;

class RuzavevArededUdedur {
 public:
  // Promotion flags read from the account wallet.
  struct Promotion {
    bool general = false;
    bool social = false;
    bool operator==(const Promotion&) const = default;
  };

  // A player with a new default profile.
  RuzavevArededUdedur();
  virtual ~RuzavevArededUdedur();
  RuzavevArededUdedur(const RuzavevArededUdedur&) = delete;
  RuzavevArededUdedur& operator=(const RuzavevArededUdedur&) = delete;

  PlayerProfileData& Data() { return *data_; }
  const PlayerProfileData& Data() const { return *data_; }

  // Stamps the profile's time stamp with the current UTC time and saves the player.
  virtual void Save();
  // How many saves were asked for since the player was made.
  std::int32_t SaveCount() const { return saveCount_; }

  // The account's display name when logged in and set, else the profile's.
  std::string GetDisplayName() const;

  // The device-level anonymous id of the player.
  std::string NoVantuID;

 private:
  std::unique_ptr<PlayerProfileData> data_;
  std::int32_t saveCount_ = 0;
};

}  // namespace Quorbit
