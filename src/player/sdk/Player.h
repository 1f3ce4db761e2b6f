#pragma once
// The backend SDK's loaded player: one player's data in a synced save file, its identity file,
// its account (when logged in) with the account controller, and the timer that checks the single
// play session every period and syncs every N-th check (N = ceil(sync period / check period)), on
// a session conflict, on demand and when the controller brings a new account. Made only by the
// player factory (with std::make_shared: running syncs keep it alive), handed out by the player
// service and deactivated by it. Main thread only.
//
// A sync's parent task (handed to the conflict records) always ends: true after a completed sync,
// false when the file's sync failed or stopped. Once deactivated nothing the player started
// writes or uploads any more; pending choices are cancelled.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/Identity.h"
#include "src/backend/endpoints/UserModels.h"
#include "src/backend/transport/Logger.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/TimeSpan.h"
#include "src/player/files/File.h"
#include "src/player/sdk/AsyncTimer.h"
#include "src/player/sdk/ConflictRecords.h"
#include "src/player/sdk/IdentityJson.h"
#include "src/player/sdk/Notification.h"
#include "src/player/sdk/PlayerOptions.h"
#include "src/player/sdk/SyncedFile.h"

namespace Tessaro::Players {

class VantuAccountController;

class PlayerBase : public std::enable_shared_from_this<PlayerBase> {
 public:
  using IdentityFileType = Files::File<Identity>;

  PlayerBase();
  virtual ~PlayerBase();
  PlayerBase(const PlayerBase&) = delete;
  PlayerBase& operator=(const PlayerBase&) = delete;

  const std::shared_ptr<Tessaro::Api>& Vantu() const { return vantu_; }
  const std::shared_ptr<Tessaro::VantuAccount>& VantuAccount() const { return account_; }
  const std::shared_ptr<Players::VantuAccountController>& VantuAccountController() const { return controller_; }
  const std::shared_ptr<Tessaro::Logger> Logger = std::make_shared<Tessaro::Logger>();
  const PlayerOptions& Options() const { return options_; }
  IdentityFileType* IdentityFile() const { return identityFile_.get(); }
  SyncedFileBase* DataFileBase() const { return dataFileBase_.get(); }
  const std::shared_ptr<AsyncTimer>& AutoSyncTimer() const { return timer_; }
  const engine::Task<>& SyncInProgress() const { return syncInProgress_; }
  bool Deactivated() const { return deactivated_; }

  Notification<> CheckingPlaySessionEvent;
  Notification<> CheckingEtagEvent;
  Notification<> SyncingDataEvent;
  Notification<> SyncDoneEvent;
  Notification<> CheckPlaySessionDoneEvent;
  std::function<void(std::shared_ptr<PlaySessionConflict>)> PlaySessionConflictAction;
  // Exceptions of notification handlers and of the scheduled check.
  Notification<std::exception_ptr> ErrorEvent;

  // The account's id when logged in (and set), else NoVantuID.
  std::string ID() const;
  // The backend client's device-level anonymous id.
  std::string NoVantuID() const;
  void SetDataInvalidAction(std::function<void(std::shared_ptr<DataInvalid>)> action);

  virtual void Deactivate();
  // Writes the data file (marking it for the next sync) and, when the account's identity changed,
  // the identity file. InvalidOperationException "Player:: already deactivated" once let go.
  // True once both are on disk; a write that fails throws. Overrides that catch the failure
  // answer false instead.
  virtual bool Save();
  // One full sync with the timer paused; joins the running one first. Restarts the check count.
  virtual engine::Task<> Sync();
  // The sync that ends a load (backend failures logged and passed over), then auto-syncing.
  engine::Task<> FirstSync(engine::CancellationToken canceller);
  engine::Task<bool> UploadDataBackup(const std::string& id, std::optional<Quorbit::TimeSpan> timeToKeep);
  void StartAutoSyncing();
  // Attaches a new account to the player and its data file and saves its identity.
  void LoadVantuAccount(std::shared_ptr<Tessaro::VantuAccount> newVantuAccount);

 protected:
  void InitialiseBase(std::shared_ptr<Tessaro::Api> vantu, PlayerOptions options, std::shared_ptr<SyncedFileBase> dataFile,
                      IdentityFileType identityFile);
  // The data file's own save; nothing for a player kept in memory.
  virtual void SaveDataFile() = 0;
  void ThrowExceptionIfDeactivated() const;

 private:
  engine::Task<> ScheduledCheckAndSync();
  engine::Task<> SyncIfNoneInProgress();
  engine::Task<> SyncData();
  engine::Task<> PauseTimerWhileSyncing();
  engine::Task<bool> CheckWhetherPlayingOnAnotherDevice();
  engine::Task<SetPlaySessionResponse> CheckPlaySession(bool overrideRemote);
  void TriggerEvent(const Notification<>& notification);
  void ReportError(std::exception_ptr error);
  std::int32_t ChecksPerSync() const;

  std::shared_ptr<Tessaro::Api> vantu_;
  std::shared_ptr<Tessaro::VantuAccount> account_;
  std::shared_ptr<Players::VantuAccountController> controller_;
  PlayerOptions options_;
  std::shared_ptr<SyncedFileBase> dataFileBase_;
  std::unique_ptr<IdentityFileType> identityFile_;
  std::shared_ptr<AsyncTimer> timer_;
  engine::Task<> syncInProgress_;
  bool deactivated_ = false;
  // The conflict of the running check; resolved once the sync after it ended.
  std::shared_ptr<PlaySessionConflict> pendingPlaySession_;
};

template <class DataT>
class Player : public PlayerBase {
 public:
  using DataFileType = SyncedFile<DataT>;
  using DataConflictHandler = typename SyncedFile<DataT>::ConflictHandler;

  // Called once by the factory right after construction.
  void Initialise(std::shared_ptr<Tessaro::Api> vantu, PlayerOptions options, Files::File<DataT> dataFile,
                  IdentityFileType identityFile) {
    if (!vantu) throw Quorbit::ArgumentNullException("vantu", "vantu can't be null");
    const auto& http = vantu->Options().JsonSettingsForVantuHttp;
    dataFile_ = std::make_shared<SyncedFile<DataT>>(std::move(dataFile),
                                                    http.value_or(ApiOptions::DefaultJsonSettingsForVantuHttp));
    InitialiseBase(std::move(vantu), std::move(options), dataFile_, std::move(identityFile));
  }

  // The data file's content (or the in-memory record of a player without files). Empty when no
  // readable local save existed and nothing was downloaded or written yet. A download replaces
  // the record's value in place.
  bool HasData() const { return Content().has_value(); }
  DataT& Data() {
    auto& content = Content();
    if (!content) throw Quorbit::InvalidOperationException("Player:: no data loaded");
    return *content;
  }
  const DataT& Data() const { return const_cast<Player*>(this)->Data(); }
  // Replaces the content in memory; nothing is saved.
  void SetData(std::optional<DataT> data) { Content() = std::move(data); }

  void SetDataConflictAction(DataConflictHandler action) {
    if (dataFile_) dataFile_->OnDataConflict = std::move(action);
  }
  SyncedFile<DataT>* DataFile() const { return dataFile_.get(); }

 protected:
  std::optional<DataT>& Content() { return dataFile_ ? dataFile_->Content() : memoryData_; }
  const std::optional<DataT>& Content() const { return dataFile_ ? dataFile_->Content() : memoryData_; }
  void SaveDataFile() override {
    if (dataFile_) dataFile_->Save();
  }

  std::optional<DataT> memoryData_;

 private:
  std::shared_ptr<SyncedFile<DataT>> dataFile_;
};

}  // namespace Tessaro::Players
