#pragma once
// The game's player: the saved profile it owns, its device-level anonymous id and its save. The
// backend player it specialises (synced file, timers, account controller) grows here; for now a
// player either keeps its profile in memory or in its local save file, which every save writes.
#include <cstdint>
#include <memory>
#include <string>

namespace Tessaro::Players::Files {
template <class T>
class File;
}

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

  using DataFile = Tessaro::Players::Files::File<PlayerProfileData>;

  // A player with a new default profile, kept in memory only.
  RuzavevArededUdedur();
  // A player over its local save file. A file without content (a first start, an empty or an
  // unreadable file) gets a new default profile, which is not written until the first save.
  explicit RuzavevArededUdedur(std::unique_ptr<DataFile> dataFile);
  virtual ~RuzavevArededUdedur();
  RuzavevArededUdedur(const RuzavevArededUdedur&) = delete;
  RuzavevArededUdedur& operator=(const RuzavevArededUdedur&) = delete;

  PlayerProfileData& Data() { return *profile_; }
  const PlayerProfileData& Data() const { return *profile_; }

  // Stamps the profile's time stamp with the device's UTC time and writes the save file. A write
  // that fails is logged and leaves the previous file; the next save writes everything again. A
  // save asked for while one is being written (from a log listener, say) is written once more
  // right after it, with the profile as it then stands. InvalidOperationException "Player::
  // already deactivated" once the player service has let the player go.
  virtual void Save();
  // How many saves were asked for since the player was made.
  std::int32_t SaveCount() const { return saveCount_; }

  // The player service lets the player go (a new load, deleting all data, the service's end):
  // saves are refused from then on, so a player kept by mistake can never write over the files
  // of the one that replaced it. The profile stays readable. A second call does nothing.
  void Deactivate();
  bool Deactivated() const { return deactivated_; }

  // The local save file; null for a player kept in memory.
  const DataFile* GetDataFile() const { return dataFile_.get(); }

  // The account's display name when logged in and set, else the profile's.
  std::string GetDisplayName() const;

  // The device-level anonymous id of the player.
  std::string NoVantuID;

 private:
  void WriteDataFile();

  std::unique_ptr<PlayerProfileData> data_;  // players kept in memory
  std::unique_ptr<DataFile> dataFile_;       // players over a save file: the profile is its content
  PlayerProfileData* profile_ = nullptr;
  std::int32_t saveCount_ = 0;
  bool deactivated_ = false;
  bool saving_ = false;
  bool saveAgain_ = false;
};

}  // namespace Quorbit
