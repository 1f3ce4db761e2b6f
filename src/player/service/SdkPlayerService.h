#pragma once
// The SDK's player service: owns the player factory, loads the current player, keeps it, hands it
// to waiters, installs the game's conflict handlers on it, and clears, logs out or deletes all
// local player data. One load at a time: a new Load clears (cancels) the previous one first.
//
// Clear cancels a running load (the player it is making is deactivated at once, so nothing it
// started writes over the files the next load reads), cancels the wait source that WaitForPlayer
// handed out (its waiters end canceled) and lets the player go. A load drops its canceller on
// every way out, so Clear never touches a released one. The component may be destroyed while a
// load awaits: the load then ends canceled without touching it.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/backend/endpoints/Identity.h"
#include "src/player/sdk/ConflictRecords.h"
#include "src/player/sdk/Notification.h"
#include "src/player/sdk/PlayerFactory.h"
#include "src/player/service/PlayerServiceComponent.h"

namespace Tessaro::Players {

template <class PlayerT, class DataT>
class PlayerService : public PlayerServiceComponent {
 public:
  using PlayerPtr = std::shared_ptr<PlayerT>;
  using DataConflictHandler = typename SyncedFile<DataT>::ConflictHandler;
  using PlaySessionHandler = std::function<void(std::shared_ptr<PlaySessionConflict>)>;
  using DataInvalidHandler = std::function<void(std::shared_ptr<DataInvalid>)>;

  PlayerService() = default;
  PlayerService(const PlayerService& other) : PlayerServiceComponent(other) {}
  ~PlayerService() override {
    *alive_ = false;
    Clear();
  }

  // Receives the current player's ErrorEvent.
  Notification<std::exception_ptr> ErrorEvent;

  const PlayerPtr& LoadedPlayer() const { return player_; }
  PlayerFactory<PlayerT, DataT>* Factory() const { return factory_.get(); }
  bool LoadHasBegun() const { return loadHasBegun_; }
  bool LoadInProgress() const { return static_cast<bool>(loadCanceller_); }

  engine::Task<PlayerPtr> Load(std::shared_ptr<const AuthenticationProviderToken> token) {
    EnsureCreated();
    auto alive = alive_;
    if (loadHasBegun_) Clear();
    loadHasBegun_ = true;
    auto canceller = std::make_shared<engine::CancellationTokenSource>();
    loadCanceller_ = canceller;
    engine::TaskCompletionSource<PlayerPtr> waitSource = waitSource_;
    std::exception_ptr failure;
    PlayerPtr player;
    try {
      auto loading = LoadPlayer(std::move(token), canceller->Token());  // named first: see Task.h
      player = co_await loading;
    } catch (...) {
      failure = std::current_exception();
    }
    if (*alive && loadCanceller_ == canceller) loadCanceller_.reset();
    canceller->Dispose();
    if (failure) std::rethrow_exception(failure);
    if (!*alive) throw engine::OperationCanceledException();
    player_ = player;
    waitSource.TrySetResult(player);
    co_return player;
  }

  // Completes with the player once a load has set it; canceled by a Clear before that.
  engine::Task<PlayerPtr> WaitForPlayer() const { return waitSource_.Task(); }

  void Clear() {
    if (auto canceller = std::move(loadCanceller_)) canceller->Cancel();
    loadCanceller_.reset();
    auto replaced = std::exchange(waitSource_, engine::TaskCompletionSource<PlayerPtr>());
    replaced.TrySetCanceled();
    loadHasBegun_ = false;
    if (auto player = std::exchange(player_, nullptr)) player->Deactivate();
  }

  void DeleteAllData() {
    EnsureCreated();
    factory_->DeleteAllData();
    Clear();
  }
  void LogOut() {
    EnsureCreated();
    factory_->LogOut();
  }
  std::optional<Identity> GetCurrentPlayerIdentity() {
    EnsureCreated();
    return factory_->GetCurrentPlayerIdentity();
  }

  void SetPlaySessionConflictAction(PlaySessionHandler handler) {
    onPlaySessionConflict_ = std::move(handler);
    if (player_) player_->PlaySessionConflictAction = onPlaySessionConflict_;
  }
  void SetDataConflictAction(DataConflictHandler handler) {
    onDataConflict_ = std::move(handler);
    if (player_) player_->SetDataConflictAction(onDataConflict_);
  }
  void SetDataInvalidAction(DataInvalidHandler handler) {
    onDataInvalid_ = std::move(handler);
    if (player_) player_->SetDataInvalidAction(onDataInvalid_);
  }

 protected:
  void Create() override {
    PlayerServiceComponent::Create();
    factory_ = std::make_shared<PlayerFactory<PlayerT, DataT>>(Vantu(), EnvironmentName(Environment()), Options());
    factory_->Logger->SetParent(Logger);
  }
  void Destroyed() override { Clear(); }

 private:
  engine::Task<PlayerPtr> LoadPlayer(std::shared_ptr<const AuthenticationProviderToken> token,
                                     engine::CancellationToken canceller) {
    auto alive = alive_;
    auto factory = factory_;
    auto creating = factory->CreatePlayer(std::move(token), canceller);  // named first: see Task.h
    PlayerPtr player = co_await creating;
    if (!*alive || canceller.IsCancellationRequested()) {
      player->Deactivate();
      throw engine::OperationCanceledException(canceller);
    }
    // A Clear from here on lets this player go at once, before its first sync goes on.
    std::weak_ptr<PlayerT> weak = player;
    auto registration = canceller.Register([weak] {
      if (auto p = weak.lock()) p->Deactivate();
    });
    player->ErrorEvent.Add([this, alive](std::exception_ptr error) {
      if (*alive && ErrorEvent.HasHandlers()) ErrorEvent.Raise(error);
    });
    player->PlaySessionConflictAction = onPlaySessionConflict_;
    player->SetDataConflictAction(onDataConflict_);
    player->SetDataInvalidAction(onDataInvalid_);
    auto syncing = player->FirstSync(canceller);  // named first: see Task.h
    co_await syncing;
    if (!*alive || canceller.IsCancellationRequested()) {
      player->Deactivate();
      throw engine::OperationCanceledException(canceller);
    }
    co_return player;
  }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<PlayerFactory<PlayerT, DataT>> factory_;
  PlayerPtr player_;
  std::shared_ptr<engine::CancellationTokenSource> loadCanceller_;
  engine::TaskCompletionSource<PlayerPtr> waitSource_;
  bool loadHasBegun_ = false;
  PlaySessionHandler onPlaySessionConflict_;
  DataConflictHandler onDataConflict_;
  DataInvalidHandler onDataInvalid_;
};

}  // namespace Tessaro::Players
