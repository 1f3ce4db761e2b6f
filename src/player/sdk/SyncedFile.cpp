#include "src/player/sdk/SyncedFile.h"

#include <nlohmann/json.hpp>

#include "engine/async/Cancellation.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro::Players {

using Quorbit::Guid;
using Outcome = SyncedFileBase::SyncOutcome;

// Chosen once for this game; docs/backend.md records it for the administration tools.
const Guid SyncedFileBase::ADMIN_GUID = Guid::Parse("5a0d3c1e-7b42-4f19-9e6a-c0ffee5a11ad");

const char* SyncedFileBase::OutcomeName(SyncOutcome outcome) {
  switch (outcome) {
    case Outcome::NOTHING: return "NOTHING";
    case Outcome::UPLOAD: return "UPLOAD";
    case Outcome::DOWNLOAD: return "DOWNLOAD";
    case Outcome::OVERWRITE: return "OVERWRITE";
    case Outcome::CONFLICT: return "CONFLICT";
  }
  return "UNKNOWN";
}

Outcome SyncedFileBase::ChooseOutcome(const std::optional<Guid>& local, const std::optional<Guid>& remote,
                                      bool modifiedSinceSync, bool firstSync) {
  if (!local) {
    if (!remote) return modifiedSinceSync ? Outcome::UPLOAD : Outcome::NOTHING;
    return Outcome::DOWNLOAD;
  }
  if (!remote) return Outcome::UPLOAD;
  if (*remote == *local) return (modifiedSinceSync || firstSync) ? Outcome::UPLOAD : Outcome::NOTHING;
  if (*remote == ADMIN_GUID) return firstSync ? Outcome::DOWNLOAD : Outcome::OVERWRITE;
  return Outcome::CONFLICT;
}

std::optional<Guid> SyncedFileBase::DeviceIDFromMetadata(const OptionalText& metadata) {
  if (!metadata || metadata->empty()) return std::nullopt;
  // Metadata that is not a record with a GUID (administration tools write the GUID's text in
  // other shapes too) marks an administrator's copy when it names the administrators' GUID.
  const auto adminOrNone = [&metadata]() -> std::optional<Guid> {
    if (metadata->find(ADMIN_GUID.ToString()) != std::string::npos) return ADMIN_GUID;
    return std::nullopt;
  };
  const nlohmann::json j = nlohmann::json::parse(*metadata, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return adminOrNone();
  const auto it = j.find("deviceID");
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) return adminOrNone();
  const std::string text = it->get<std::string>();
  if (text.empty()) return std::nullopt;
  Guid id;
  if (!Guid::TryParse(text, id)) return adminOrNone();
  return id;
}

std::string SyncedFileBase::MetadataFor(const std::optional<Guid>& guid) {
  nlohmann::ordered_json j;
  j["deviceID"] = guid ? guid->ToString() : std::string();
  return j.dump();
}

SyncedFileBase::SyncedFileBase(Quorbit::JsonSettings jsonSettings) : JsonSettings(jsonSettings) {}
SyncedFileBase::~SyncedFileBase() = default;

void SyncedFileBase::ThrowIfStopped() const {
  if (deactivated_) throw engine::OperationCanceledException();
}

void SyncedFileBase::Deactivate() {
  deactivated_ = true;
  CheckingEtagEvent.Clear();
  SyncingDataEvent.Clear();
  OnDataInvalid = nullptr;
  if (auto cancel = std::move(cancelPendingChoice_)) cancel();
}

engine::Task<> SyncedFileBase::Sync(engine::Task<bool> parentTask) {
  auto self = shared_from_this();
  const bool firstSync = !FirstSyncDone;
  FirstSyncDone = true;
  Logger->Log(LogLevel::TRACE, "SyncedFile:: Syncing {0}...", firstSync ? "(first)" : "");
  if (!VantuAccount) {
    Logger->Log(LogLevel::TRACE, "SyncedFile:: -> no Vantu account, sync done.");
    co_return;
  }
  ThrowIfStopped();
  auto finding = FindSyncOutcome(firstSync);  // named first: see Task.h
  const Outcome outcome = co_await finding;
  ThrowIfStopped();
  Logger->Log(LogLevel::INFO, "SyncedFile:: -> sync will {0}", OutcomeName(outcome));
  bool download = false;
  bool upload = false;
  StorageModel remote;
  switch (outcome) {
    case Outcome::NOTHING: break;
    case Outcome::UPLOAD: upload = true; break;
    case Outcome::DOWNLOAD: download = upload = true; break;
    case Outcome::OVERWRITE: {
      auto resolving = ResolveInvalidData(parentTask);
      co_await resolving;
      ThrowIfStopped();
      download = upload = true;
      break;
    }
    case Outcome::CONFLICT: {
      auto loading = LoadFromRemote();
      remote = co_await loading;
      ThrowIfStopped();
      auto resolving = ResolveSyncConflict(remote, parentTask);
      const bool useRemote = co_await resolving;
      ThrowIfStopped();
      if (useRemote) SaveToLocal(remote);
      upload = true;
      break;
    }
  }
  if (download) {
    auto loading = LoadFromRemote();
    remote = co_await loading;
    ThrowIfStopped();
    SaveToLocal(remote);
  }
  if (upload) {
    auto sending = SendToRemote();
    co_await sending;
  }
  Logger->Log(LogLevel::TRACE, "SyncedFile:: -> sync done, completing now...");
  Logger->Log(LogLevel::TRACE, "SyncedFile:: -> sync complete");
}

engine::Task<Outcome> SyncedFileBase::FindSyncOutcome(bool firstSync) {
  auto self = shared_from_this();
  auto finding = GetRemoteDeviceID();
  const std::optional<Guid> remote = co_await finding;
  const std::optional<Guid> local = BaseFile().Guid();
  Logger->Log(LogLevel::INFO, "SyncedFile:: -> comparing device IDs - remote {0}, local {1}",
              remote ? remote->ToString() : "", local ? local->ToString() : "");
  co_return ChooseOutcome(local, remote, ModifiedSinceSync.IsSet(), firstSync);
}

engine::Task<std::optional<Guid>> SyncedFileBase::GetRemoteDeviceID() {
  auto self = shared_from_this();
  CheckingEtagEvent.Raise();
  auto account = VantuAccount;
  if (!account) throw Quorbit::InvalidOperationException("SyncedFile:: no Vantu account");
  auto loading = account->Storage_Load->Call(BaseFile().Name(), account->ID, true);
  const StorageModel reply = co_await loading;
  co_return DeviceIDFromMetadata(reply.storageOptions ? reply.storageOptions->metadata : std::nullopt);
}

engine::Task<> SyncedFileBase::SendToRemote() {
  auto self = shared_from_this();
  ThrowIfStopped();
  SyncingDataEvent.Raise();
  auto account = VantuAccount;
  if (!account) throw Quorbit::InvalidOperationException("SyncedFile:: no Vantu account");
  const std::optional<std::string> before = ModifiedSinceSync.CurrentID;
  const std::string binary = BaseFile().GetBinary();
  // The save is the player's own: uploaded private, loaded back by its owner (docs/backend.md).
  auto saving = account->Storage_Save->Call(BaseFile().Name(), binary, MetadataFor(BaseFile().Guid()), true, false, false,
                                            false, false, std::nullopt, std::string("plain"), std::string("text/plain"),
                                            false);
  bool identical = false;
  try {
    const StorageModel reply = co_await saving;
    ModifiedSinceSync.ClearIfIdMatches(before);
    Logger->Log(LogLevel::TRACE, "SyncedFile:: -> uploaded, etag is now {0}", reply.etag.value_or(""));
  } catch (const InvalidRequestException& e) {
    if (e.Type != std::optional<std::string>("ERR_STORAGE_FILE_IDENTICAL")) throw;
    identical = true;
  }
  if (identical) Logger->Log(LogLevel::DEBUG, "SyncedFile:: -> uploaded, but remote was already identical");
}

engine::Task<StorageModel> SyncedFileBase::LoadFromRemote() {
  Logger->Log(LogLevel::TRACE, "SyncedFile:: -> loading from remote...");
  auto account = VantuAccount;
  if (!account) throw Quorbit::InvalidOperationException("SyncedFile:: no Vantu account");
  return account->Storage_Load->Call(BaseFile().Name(), account->ID, false);
}

void SyncedFileBase::SaveToLocal(const StorageModel& storageModel) {
  const std::string data = storageModel.data.value_or("");
  Logger->Log(LogLevel::DEBUG, "SyncedFile:: -> saving {0} bytes to local with etag {1}...", std::to_string(data.size()),
              storageModel.etag.value_or(""));
  if (data.empty()) throw std::runtime_error("SyncedFile:: the cloud copy has no content; the local file is kept");
  ReloadFromBinary(data);
  Logger->Log(LogLevel::TRACE, "SyncedFile:: -> deserialised remote data & saved to local storage");
}

engine::Task<> SyncedFileBase::ResolveInvalidData(engine::Task<bool> parentTask) {
  auto self = shared_from_this();
  if (!OnDataInvalid) co_return;
  auto record = std::make_shared<DataInvalid>(std::move(parentTask));
  cancelPendingChoice_ = [weak = std::weak_ptr<DataInvalid>(record)] {
    if (auto r = weak.lock()) r->proceedTaskCompletionSource.TrySetCanceled();
  };
  auto handler = OnDataInvalid;
  handler(record);
  auto proceeding = record->CanProceed();  // named first: see Task.h
  co_await proceeding;
  cancelPendingChoice_ = nullptr;
}

engine::Task<bool> SyncedFileBase::UploadBinary(Tessaro::Api& api, const std::string& id,
                                                std::optional<Quorbit::TimeSpan> timeToKeep) {
  return api.Storage_SaveTemp->Call(id, BaseFile().Name(), BaseFile().GetBinary(), timeToKeep);
}

}  // namespace Tessaro::Players
