#pragma once
// The game's answer to a save-data conflict: put to the player on the conflict screen when the
// remote settings ask for it (conflictScreen), otherwise the cloud copy wins after the local copy
// is stored in the cloud as "<save file>.Stomped" (only for a logged-in player). A backup that
// cannot be stored is logged and the local copy is kept on the device beside the save under the
// same name; the cloud copy wins all the same. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/sdk/ConflictRecords.h"

namespace Quorbit {

class IPlayerUi;
class PlayerService;
class RuzavevArededUdedur;

class DataConflictHandler {
 public:
  using Conflict = Tessaro::Players::DataConflict<PlayerProfileData>;
  using LocalBinary = std::function<std::string()>;

  static constexpr const char* STOMPED_SUFFIX = ".Stomped";

  // The data-conflict action of the game's player service.
  static void HandleConflict(engine::Ref<PlayerService> service, std::shared_ptr<Conflict> dataConflict,
                             LocalBinary getLocalDataBinary);
  static bool PlayerCanChoose(const Conflict& dataConflict);
  static void HandleConflictWithUi(IPlayerUi* ui, std::shared_ptr<Conflict> dataConflict,
                                   LocalBinary getLocalDataBinary);
  // Backs the local copy up, then takes the cloud copy (or the other way round while the player
  // is still loading). Ends when the sync that the choice completes has ended.
  static engine::Task<> UseRemote(engine::Ref<PlayerService> service, std::shared_ptr<Conflict> dataConflict,
                                  LocalBinary getLocalDataBinary);

  static bool IsCompatibleWithThisGameVersion(const PlayerProfileData&) { return true; }
  static void ShowUpdatePopup() {}
  static void ReportIncompatibleDataVersion(const PlayerProfileData&, bool) {}

 private:
  static engine::Task<> Backup(std::shared_ptr<RuzavevArededUdedur> player, std::string name, std::string text);
};

}  // namespace Quorbit
