#pragma once
// The game's player: the backend player over the saved profile, whose save stamps the profile's
// time stamp first. The player service makes it over the local files; a player made with no
// files (tests, the start-up of a port) keeps a default profile in memory.
#include <cstdint>
#include <string>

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

  // Stamps the profile's time stamp with the device's UTC time and saves (the data file, then the
  // identity when it changed). A write that fails is logged and leaves the previous file; the next
  // save writes everything again. A save asked for while one is being written (from a log
  // listener, say) is written once more right after it, with the profile as it then stands.
  // InvalidOperationException "Player:: already deactivated" once the player service has let the
  // player go, so a player kept by mistake can never write over the files of its successor.
  void Save() override;
  // How many saves were asked for since the player was made.
  std::int32_t SaveCount() const { return saveCount_; }

  // The local save file; null for a player kept in memory.
  const DataFile* GetDataFile() const {
    const auto* synced = Tessaro::Players::Player<PlayerProfileData>::DataFile();
    return synced ? &synced->File : nullptr;
  }

  // The account's display name when logged in and set, else the profile's.
  std::string GetDisplayName() const;

 private:
  std::int32_t saveCount_ = 0;
  bool saving_ = false;
  bool saveAgain_ = false;
};

}  // namespace Quorbit
