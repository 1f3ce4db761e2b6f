#pragma once
// One local save file kept in step with the cloud storage of the logged-in account. Each side
// carries a device GUID (the local file's header, the cloud file's "deviceID" metadata); a sync
// compares them and does nothing, uploads, downloads, takes an administrator's copy after the
// owner lets it, or hands a conflict to the game. Without an account a sync does nothing.
//
// Once deactivated (its player was let go) a running sync stops at its next step: nothing more is
// written locally or uploaded, so a newer player over the same files never loses a download to
// it. The sync then ends with OperationCanceledException. A choice still pending is cancelled.
//
// Made with std::make_shared: a running sync keeps its file alive. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/async/Task.h"
#include "src/backend/endpoints/DataModels.h"
#include "src/backend/transport/Logger.h"
#include "src/foundation/Guid.h"
#include "src/foundation/JsonSettings.h"
#include "src/foundation/TimeSpan.h"
#include "src/player/files/File.h"
#include "src/player/sdk/ConflictRecords.h"
#include "src/player/sdk/Notification.h"

namespace Tessaro {
class Api;
class VantuAccount;
}  // namespace Tessaro

namespace Tessaro::Players {

class SyncedFileBase : public std::enable_shared_from_this<SyncedFileBase> {
 public:
  enum class SyncOutcome : std::int32_t { NOTHING = 0, UPLOAD = 1, DOWNLOAD = 2, OVERWRITE = 3, CONFLICT = 4 };
  static const char* OutcomeName(SyncOutcome outcome);

  // Marks saves the cloud has not received yet. The token lets an upload clear the mark only
  // when no save happened while it ran.
  class Flag {
   public:
    std::optional<std::string> CurrentID;
    void Set() { CurrentID = Quorbit::Guid::NewGuid().ToString(); }
    bool IsSet() const { return CurrentID.has_value(); }
    void ClearIfIdMatches(const std::optional<std::string>& id) {
      if (CurrentID == id) CurrentID.reset();
    }
  };

  // The device GUID the service's administration tools write into a copy they store
  // (docs/backend.md).
  static const Quorbit::Guid ADMIN_GUID;

  // The outcome table, complete for every case.
  static SyncOutcome ChooseOutcome(const std::optional<Quorbit::Guid>& local, const std::optional<Quorbit::Guid>& remote,
                                   bool modifiedSinceSync, bool firstSync);
  // The cloud device GUID the metadata names. JSON metadata names it in "deviceID" (a value that is
  // no GUID names none); metadata that is not JSON counts as the administrators' when it holds
  // ADMIN_GUID's text, else as none.
  static std::optional<Quorbit::Guid> DeviceIDFromMetadata(const OptionalText& metadata);
  // {"deviceID":"<guid>"}, or an empty "deviceID" for a file without GUID.
  static std::string MetadataFor(const std::optional<Quorbit::Guid>& guid);

  explicit SyncedFileBase(Quorbit::JsonSettings jsonSettings);
  virtual ~SyncedFileBase();
  SyncedFileBase(const SyncedFileBase&) = delete;
  SyncedFileBase& operator=(const SyncedFileBase&) = delete;

  Quorbit::JsonSettings JsonSettings;
  std::shared_ptr<Tessaro::VantuAccount> VantuAccount;
  Flag ModifiedSinceSync;
  bool FirstSyncDone = false;
  const std::shared_ptr<Tessaro::Logger> Logger = std::make_shared<Tessaro::Logger>();
  Notification<> CheckingEtagEvent;
  Notification<> SyncingDataEvent;
  std::function<void(std::shared_ptr<DataInvalid>)> OnDataInvalid;

  // One synchronisation; `parentTask` (the owner's task for the whole sync) goes to the records
  // handed to the game. Errors of the storage endpoints end it with that error.
  engine::Task<> Sync(engine::Task<bool> parentTask);
  engine::Task<SyncOutcome> FindSyncOutcome(bool firstSync);
  engine::Task<std::optional<Quorbit::Guid>> GetRemoteDeviceID();
  engine::Task<> SendToRemote();
  engine::Task<StorageModel> LoadFromRemote();
  // Takes the cloud copy into the local file (its GUID and created date stay). A copy without
  // content is refused: it would empty the player's save.
  void SaveToLocal(const StorageModel& storageModel);
  engine::Task<> ResolveInvalidData(engine::Task<bool> parentTask);
  // A temporary cloud copy of the file's binary under `id`.
  engine::Task<bool> UploadBinary(Tessaro::Api& api, const std::string& id, std::optional<Quorbit::TimeSpan> timeToKeep);

  // Drops the listeners and the handlers, stops a running sync at its next step and cancels a
  // pending choice.
  virtual void Deactivate();
  bool Deactivated() const { return deactivated_; }

  virtual Files::FileBase& BaseFile() = 0;

 protected:
  // true: take the cloud copy.
  virtual engine::Task<bool> ResolveSyncConflict(StorageModel remoteStorageModel, engine::Task<bool> parentTask) = 0;
  virtual void ReloadFromBinary(std::string_view base64) = 0;
  // OperationCanceledException once deactivated.
  void ThrowIfStopped() const;
  // Cancels the choice the running sync waits for (set while it waits).
  std::function<void()> cancelPendingChoice_;

 private:
  bool deactivated_ = false;
};

template <class T>
class SyncedFile final : public SyncedFileBase {
 public:
  using ConflictHandler = std::function<void(std::shared_ptr<DataConflict<T>>, std::function<std::string()>)>;

  SyncedFile(Files::File<T> file, Quorbit::JsonSettings jsonSettings)
      : SyncedFileBase(jsonSettings), File(std::move(file)) {}

  Files::File<T> File;
  // Asked to settle a conflict, with a function giving the local file's binary.
  ConflictHandler OnDataConflict;

  std::optional<T>& Content() { return File.Content; }
  const std::optional<T>& Content() const { return File.Content; }
  // A failed save leaves the flag as it was.
  void Save() {
    File.Save();
    ModifiedSinceSync.Set();
  }
  void SetContentAndSave(std::optional<T> newContent) {
    File.SetContentAndSave(std::move(newContent));
    ModifiedSinceSync.Set();
  }

  void Deactivate() override {
    OnDataConflict = nullptr;
    SyncedFileBase::Deactivate();
  }
  Files::FileBase& BaseFile() override { return File; }

 protected:
  void ReloadFromBinary(std::string_view base64) override { File.ReloadFromBinary(base64); }

  engine::Task<bool> ResolveSyncConflict(StorageModel remote, engine::Task<bool> parentTask) override {
    auto self = shared_from_this();
    Logger->Log(LogLevel::INFO, "SyncedFile:: -> sync produced data conflict");
    std::optional<T> cloud;
    if (remote.data && !remote.data->empty()) {
      try {
        cloud = File.DecodeContent(*remote.data);
      } catch (const std::exception&) {
        cloud.reset();  // shown as no cloud content; choosing it fails the local write later
      }
    }
    if (!OnDataConflict) co_return false;
    Logger->Log(LogLevel::TRACE, "SyncedFile:: -> emitting data conflict event to client");
    auto record = std::make_shared<DataConflict<T>>(File.Content, std::move(cloud), std::move(parentTask));
    cancelPendingChoice_ = [weak = std::weak_ptr<DataConflict<T>>(record)] {
      if (auto r = weak.lock()) r->DataChoiceTaskCompletionSource.TrySetCanceled();
    };
    std::weak_ptr<SyncedFileBase> weakSelf = self;
    auto handler = OnDataConflict;  // the handler may deactivate the player, which drops it
    handler(record, [weakSelf]() -> std::string {
      auto file = weakSelf.lock();
      return file ? file->BaseFile().GetBinary() : std::string();
    });
    auto choosing = record->LocalOrRemoteChoice();  // named first: see Task.h
    const bool useRemote = co_await choosing;
    cancelPendingChoice_ = nullptr;
    Logger->Log(LogLevel::INFO, useRemote ? "SyncedFile:: -> resolving data conflict with remote data"
                                          : "SyncedFile:: -> resolving data conflict with local data");
    co_return useRemote;
  }
};

}  // namespace Tessaro::Players
