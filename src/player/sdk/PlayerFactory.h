#pragma once
// Decides which local player folder to open and builds the player over it. A load without a
// login token opens "current"; a token is first resolved to its account (created or logged into)
// and opens that account's folder. A folder whose stored identity belongs to another account than
// the token's refuses the load ("player file ID clash!"). Made with std::make_shared by the player
// service, once, in its creation step. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "src/backend/endpoints/AuthenticationProviderToken.h"
#include "src/backend/endpoints/Identity.h"
#include "src/backend/transport/Logger.h"
#include "src/foundation/Guid.h"
#include "src/player/files/FileStorage.h"
#include "src/player/sdk/IdentityJson.h"
#include "src/player/sdk/PlayerIndex.h"
#include "src/player/sdk/PlayerOptions.h"

namespace Tessaro {
class Api;
}

namespace Tessaro::Players {

class PlayerFactoryBase : public std::enable_shared_from_this<PlayerFactoryBase> {
 public:
  static constexpr const char* FOLDER_NAME = "vantu";

  // ArgumentNullException "vantu can't be null" for a missing client.
  PlayerFactoryBase(std::shared_ptr<Tessaro::Api> vantu, const std::string& environment, PlayerOptions options);
  virtual ~PlayerFactoryBase();
  PlayerFactoryBase(const PlayerFactoryBase&) = delete;
  PlayerFactoryBase& operator=(const PlayerFactoryBase&) = delete;

  const std::shared_ptr<Tessaro::Logger> Logger = std::make_shared<Tessaro::Logger>();
  const std::shared_ptr<Tessaro::Api>& Vantu() const { return vantu_; }
  Players::PlayerIndex& PlayerIndex() { return *index_; }
  const PlayerOptions& Options() const { return options_; }
  const std::filesystem::path& StoragePath() const { return storagePath_; }

  // The identity stored for the current folder (creating the "current" entry when missing).
  std::optional<Identity> GetCurrentPlayerIdentity();
  // Deletes the storage root with everything in it; the index in memory stays.
  void DeleteAllData();
  void LogOut();

 protected:
  struct Opened {
    Quorbit::Guid fileID;
    Files::File<Identity> identityFile;
  };
  engine::Task<std::optional<Identity>> ResolveIdentity(std::shared_ptr<const AuthenticationProviderToken> token,
                                                        engine::CancellationToken canceller);
  // The folder for the identity (or "current"), its data file path and its reconciled identity file.
  Opened OpenFolder(const std::optional<Identity>& identityToLoad, std::filesystem::path& dataPath);
  // The players' folder held by this process for its life; FolderInUseException otherwise.
  void HoldStorage() const;

  std::shared_ptr<Tessaro::Api> vantu_;
  PlayerOptions options_;
  std::filesystem::path storagePath_;
  std::unique_ptr<Players::PlayerIndex> index_;
};

template <class PlayerT, class DataT>
class PlayerFactory final : public PlayerFactoryBase {
 public:
  using PlayerFactoryBase::PlayerFactoryBase;

  engine::Task<std::shared_ptr<PlayerT>> CreatePlayer(std::shared_ptr<const AuthenticationProviderToken> token,
                                                      engine::CancellationToken canceller) {
    auto self = shared_from_this();
    auto resolving = ResolveIdentity(std::move(token), canceller);  // named first: see Task.h
    const std::optional<Identity> identity = co_await resolving;
    co_return CreatePlayer(identity);
  }

  std::shared_ptr<PlayerT> CreatePlayer(const std::optional<Identity>& identityToLoad) {
    std::filesystem::path dataPath;
    Opened opened = OpenFolder(identityToLoad, dataPath);
    Files::File<DataT> dataFile =
        Files::FileStorage::Load<DataT>(dataPath, options_.PasswordGeneratorForPlayerSaves,
                                        options_.JsonSettingsForPlayerDataAndFileStorage, options_.PlayerDataSaveStrategy,
                                        options_.IgnoreUnreadableFiles);
    auto player = std::make_shared<PlayerT>();
    player->Initialise(vantu_, options_, std::move(dataFile), std::move(opened.identityFile));
    player->SyncDoneEvent.Add(index_->GetIndexingAction(player, opened.fileID));
    player->Logger->SetParent(Logger);
    return player;
  }
};

}  // namespace Tessaro::Players
