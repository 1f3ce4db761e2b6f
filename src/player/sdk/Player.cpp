#include "src/player/sdk/Player.h"

#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/UserEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/InternetException.h"
#include "src/player/accounts/VantuAccountController.h"

namespace Tessaro::Players {

namespace {
constexpr const char* kDeactivated = "Player:: already deactivated";
// The game state the play-session claim reports.
constexpr const char* kGameState = "test";
}  // namespace

PlayerBase::PlayerBase() = default;
PlayerBase::~PlayerBase() {
  if (timer_) timer_->Stop();
}

void PlayerBase::InitialiseBase(std::shared_ptr<Tessaro::Api> vantu, PlayerOptions options,
                                std::shared_ptr<SyncedFileBase> dataFile, IdentityFileType identityFile) {
  Logger->Log(LogLevel::TRACE, "Player:: Initialise()...");
  vantu_ = std::move(vantu);
  options_ = std::move(options);
  dataFileBase_ = std::move(dataFile);
  dataFileBase_->Logger->SetParent(Logger);
  std::weak_ptr<PlayerBase> weak = weak_from_this();
  dataFileBase_->CheckingEtagEvent.Add([weak] {
    if (auto p = weak.lock()) p->TriggerEvent(p->CheckingEtagEvent);
  });
  dataFileBase_->SyncingDataEvent.Add([weak] {
    if (auto p = weak.lock()) p->TriggerEvent(p->SyncingDataEvent);
  });

  identityFile_ = std::make_unique<IdentityFileType>(std::move(identityFile));
  if (identityFile_->Content) {
    const Identity& stored = *identityFile_->Content;
    Logger->Log(LogLevel::DEBUG, "Player:: initialising new player with Identity - name: \"{0}\", ID: \"{1}\"",
                stored.DisplayName.value_or(""), stored.VantuID.value_or(""));
    LoadVantuAccount(std::shared_ptr<Tessaro::VantuAccount>(vantu_->CreateVantuAccount(stored)));
  } else {
    Logger->Log(LogLevel::DEBUG, "Player:: initialising new player with no Identity");
  }

  controller_ = std::make_shared<Players::VantuAccountController>(vantu_, account_);
  controller_->Logger->SetParent(Logger);
  controller_->loadNewVantuAccountEvent = [weak](std::shared_ptr<Tessaro::VantuAccount> account) -> engine::Task<> {
    auto player = weak.lock();
    if (!player) return engine::Task<>::FromCanceled();
    player->LoadVantuAccount(std::move(account));
    player->Logger->Log(LogLevel::DEBUG, "Player:: syncing with new Vantu Account...");
    return player->Sync();
  };
  controller_->IdentityUpdatedEvent.Add([weak](const Identity& identity) {
    auto player = weak.lock();
    if (!player || player->deactivated_) return;
    player->identityFile_->SetContentAndSave(identity);
    player->Logger->Log(LogLevel::TRACE, "Player:: -> saved new Identity");
  });
}

std::string PlayerBase::ID() const {
  if (account_ && account_->ID) return *account_->ID;
  return NoVantuID();
}

std::string PlayerBase::NoVantuID() const { return vantu_ ? vantu_->NoVantuID() : std::string(); }

void PlayerBase::SetDataInvalidAction(std::function<void(std::shared_ptr<DataInvalid>)> action) {
  if (dataFileBase_) dataFileBase_->OnDataInvalid = std::move(action);
}

void PlayerBase::ThrowExceptionIfDeactivated() const {
  if (deactivated_) throw Quorbit::InvalidOperationException(kDeactivated);
}

bool PlayerBase::Save() {
  ThrowExceptionIfDeactivated();
  Logger->Log(LogLevel::TRACE, "Player:: saving...");
  SaveDataFile();
  Logger->Log(LogLevel::TRACE, "Player:: -> saved Data");
  if (!account_ || !identityFile_) return true;
  Identity identity = Identity::CreateNew(*account_);
  if (identityFile_->Content && identity.Equals(*identityFile_->Content)) return true;
  identityFile_->SetContentAndSave(std::move(identity));
  Logger->Log(LogLevel::TRACE, "Player:: -> saved VantuToken");
  return true;
}

engine::Task<> PlayerBase::Sync() {
  auto self = shared_from_this();
  ThrowExceptionIfDeactivated();
  while (syncInProgress_ && !syncInProgress_.IsCompleted()) {
    auto running = syncInProgress_;
    try {
      co_await running;
    } catch (...) {
      // The earlier sync's failure was its own caller's.
    }
  }
  ThrowExceptionIfDeactivated();
  syncInProgress_ = PauseTimerWhileSyncing();
  auto mine = syncInProgress_;
  co_await mine;
}

engine::Task<> PlayerBase::PauseTimerWhileSyncing() {
  auto self = shared_from_this();
  if (timer_) {
    timer_->Stop();
    timer_->ResetCounter();
  }
  std::exception_ptr failure;
  try {
    auto syncing = SyncData();
    co_await syncing;
  } catch (...) {
    failure = std::current_exception();
  }
  if (timer_) timer_->Start(static_cast<float>(options_.AutoCheckPlaySessionPeriodSeconds));
  if (failure) std::rethrow_exception(failure);
}

engine::Task<> PlayerBase::SyncIfNoneInProgress() {
  if (!syncInProgress_ || syncInProgress_.IsCompleted()) syncInProgress_ = SyncData();
  return syncInProgress_;
}

engine::Task<> PlayerBase::SyncData() {
  auto self = shared_from_this();
  if (deactivated_) co_return;
  // The parent task of this sync: the conflict records hand it to the game, which may wait for
  // it, so it ends on every way out.
  engine::TaskCompletionSource<bool> parent;
  std::exception_ptr failure;
  try {
    if (account_) {
      auto syncing = dataFileBase_->Sync(parent.Task());
      co_await syncing;
      if (deactivated_) throw engine::OperationCanceledException();
      auto claiming = CheckPlaySession(true);
      co_await claiming;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    parent.TrySetResult(false);
    std::rethrow_exception(failure);
  }
  TriggerEvent(SyncDoneEvent);
  parent.TrySetResult(true);
}

engine::Task<> PlayerBase::FirstSync(engine::CancellationToken canceller) {
  auto self = shared_from_this();
  std::optional<std::string> ignored;
  try {
    auto syncing = Sync();
    co_await syncing;
  } catch (const InternetException& e) {
    ignored = e.what();
  }
  if (ignored) Logger->Log(LogLevel::INFO, "PlayerFactory:: ignoring error in first sync: " + *ignored);
  Logger->Log(LogLevel::DEBUG, "PlayerFactory:: first sync complete, player loaded ok");
  if (canceller.IsCancellationRequested()) {
    Deactivate();
    throw engine::OperationCanceledException(canceller);
  }
  StartAutoSyncing();
  if (controller_) controller_->UpdateVantuAccountDetails();
}

engine::Task<bool> PlayerBase::UploadDataBackup(const std::string& id, std::optional<Quorbit::TimeSpan> timeToKeep) {
  ThrowExceptionIfDeactivated();
  return dataFileBase_->UploadBinary(*vantu_, id, timeToKeep);
}

void PlayerBase::StartAutoSyncing() {
  ThrowExceptionIfDeactivated();
  if (timer_) return;
  timer_ = std::make_shared<AsyncTimer>();
  std::weak_ptr<PlayerBase> weak = weak_from_this();
  timer_->TimeUpEvent.Add([weak] {
    if (auto p = weak.lock()) p->ScheduledCheckAndSync().Forget();
  });
  timer_->Start(static_cast<float>(options_.AutoCheckPlaySessionPeriodSeconds));
}

std::int32_t PlayerBase::ChecksPerSync() const {
  const std::int64_t check = options_.AutoCheckPlaySessionPeriodSeconds;
  const std::int64_t sync = options_.AutoSyncPeriodSeconds;
  if (check <= 0) return 1;  // refused by the service; never a division by zero here
  return static_cast<std::int32_t>(std::max<std::int64_t>((sync + check - 1) / check, 1));
}

engine::Task<> PlayerBase::ScheduledCheckAndSync() {
  auto self = shared_from_this();
  const std::int32_t every = ChecksPerSync();
  const std::int32_t counter = timer_ ? timer_->Counter : 0;
  const bool sync = counter % every == 0;
  Logger->Log(LogLevel::TRACE, "Player:: -> scheduled check #{0}, sync={1}, (every {2})", std::to_string(counter),
              sync ? "True" : "False", std::to_string(every));
  std::exception_ptr failure;
  std::shared_ptr<PlaySessionConflict> conflict;
  try {
    if (timer_) timer_->Stop();
    auto checking = CheckWhetherPlayingOnAnotherDevice();
    const bool conflicted = co_await checking;
    conflict = std::move(pendingPlaySession_);
    if (sync || conflicted) {
      auto syncing = SyncIfNoneInProgress();
      co_await syncing;
    }
    Logger->Log(LogLevel::TRACE, "Player:: -> scheduled check #{0} done", std::to_string(counter));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!conflict) conflict = std::move(pendingPlaySession_);
  if (conflict) conflict->SetResolved();
  if (failure && !deactivated_) {
    try {
      std::rethrow_exception(failure);
    } catch (const NetworkException&) {
      // Offline: the next check tries again.
    } catch (const std::exception& e) {
      Logger->Log(LogLevel::INFO, "Player:: -> error during autoCheckAndSync: {0}", e.what());
      ReportError(failure);
    } catch (...) {
      ReportError(failure);
    }
  }
  if (timer_ && !deactivated_) timer_->Start(static_cast<float>(options_.AutoCheckPlaySessionPeriodSeconds));
}

engine::Task<bool> PlayerBase::CheckWhetherPlayingOnAnotherDevice() {
  auto self = shared_from_this();
  Logger->Log(LogLevel::TRACE, "Player:: Checking play session...");
  if (!account_) {
    Logger->Log(LogLevel::TRACE, "Player:: -> no Vantu Account, check success");
    co_return false;
  }
  TriggerEvent(CheckingPlaySessionEvent);
  auto checking = CheckPlaySession(false);
  const SetPlaySessionResponse reply = co_await checking;
  if (deactivated_) throw engine::OperationCanceledException();
  TriggerEvent(CheckPlaySessionDoneEvent);
  if (reply.Success) {
    Logger->Log(LogLevel::TRACE, "Player:: -> play session set ok");
    co_return false;
  }
  // Sessions are credentials: only their redacted form reaches the log.
  const std::string local = Redact(account_->SessionID());
  const std::string remote = Redact(reply.OtherSession ? reply.OtherSession->SessionID : std::nullopt);
  Logger->Log(LogLevel::DEBUG, "Player:: -> play session conflict (local = \"{0}\", remote = \"{1}\")", local, remote);
  if (auto action = PlaySessionConflictAction) {
    Logger->Log(LogLevel::TRACE, "Player:: -> emitting data conflict event to client");
    auto record = std::make_shared<PlaySessionConflict>();
    pendingPlaySession_ = record;
    action(record);
    auto choosing = record->PlayHereChoice();  // named first: see Task.h
    co_await choosing;
    if (deactivated_) throw engine::OperationCanceledException();
  } else {
    Logger->Log(LogLevel::INFO, "Player:: unhandled play session conflict (local = \"{0}\", remote = \"{1}\")", local,
                remote);
  }
  Logger->Log(LogLevel::TRACE, "Player:: -> play session check complete.");
  co_return true;
}

engine::Task<SetPlaySessionResponse> PlayerBase::CheckPlaySession(bool overrideRemote) {
  const std::int64_t seconds = static_cast<std::int64_t>(options_.AutoCheckPlaySessionPeriodSeconds) + 30;
  Logger->Log(LogLevel::TRACE, "Player:: -> setting play session online for {0}s...", std::to_string(seconds));
  return account_->User_CheckAndSetPlaySession->Call(seconds, std::string(kGameState), overrideRemote);
}

void PlayerBase::TriggerEvent(const Notification<>& notification) {
  if (!notification.HasHandlers()) return;
  try {
    notification.Raise();
  } catch (...) {
    ReportError(std::current_exception());
  }
}

void PlayerBase::ReportError(std::exception_ptr error) {
  if (!ErrorEvent.HasHandlers()) return;
  try {
    ErrorEvent.Raise(error);
  } catch (...) {
    // A failing error handler is dropped.
  }
}

void PlayerBase::Deactivate() {
  if (deactivated_) return;
  Logger->Log(LogLevel::INFO, "Player:: deactivating!");
  Logger->SetParent(nullptr);
  deactivated_ = true;
  if (timer_) {
    timer_->TimeUpEvent.Clear();
    timer_->Stop();
    timer_.reset();
  }
  CheckingPlaySessionEvent.Clear();
  CheckingEtagEvent.Clear();
  SyncingDataEvent.Clear();
  SyncDoneEvent.Clear();
  CheckPlaySessionDoneEvent.Clear();
  PlaySessionConflictAction = nullptr;
  ErrorEvent.Clear();
  if (controller_) controller_->Deactivate();
  if (dataFileBase_) dataFileBase_->Deactivate();
  // A check waiting for the play-here choice ends now.
  if (auto pending = pendingPlaySession_) pending->playHereTaskCompletionSource.TrySetCanceled();
}

void PlayerBase::LoadVantuAccount(std::shared_ptr<Tessaro::VantuAccount> newVantuAccount) {
  if (!newVantuAccount)
    throw Quorbit::ArgumentNullException("newVantuAccount", "Player::loadVantuAccount - account cannot be null");
  if (account_) throw Quorbit::InvalidOperationException("Player::loadVantuAccount - vantuAccount is already defined");
  Logger->Log(LogLevel::DEBUG, "Player:: loading Vantu Account...");
  account_ = newVantuAccount;
  if (dataFileBase_) dataFileBase_->VantuAccount = newVantuAccount;
  if (identityFile_) identityFile_->SetContentAndSave(Identity::CreateNew(*newVantuAccount));
}

}  // namespace Tessaro::Players
