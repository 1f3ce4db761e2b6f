#include "src/player/sdk/PlayerFactory.h"

#include <system_error>

#include "engine/core/FolderLock.h"
#include "src/backend/endpoints/Api.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro::Players {

namespace fs = std::filesystem;
using Quorbit::Guid;

PlayerFactoryBase::PlayerFactoryBase(std::shared_ptr<Tessaro::Api> vantu, const std::string& environment,
                                     PlayerOptions options)
    : vantu_(std::move(vantu)), options_(std::move(options)) {
  if (!vantu_) throw Quorbit::ArgumentNullException("vantu", "vantu can't be null");
  storagePath_ = fs::path(options_.PlayerDataRootPath) / FOLDER_NAME;
  // Before the index, which is rewritten when unreadable. A first start (no folder yet) takes
  // the lock when it opens a player's folder: looking up the current identity creates nothing.
  std::error_code ec;
  if (fs::exists(storagePath_, ec)) HoldStorage();
  auto indexLogger = std::make_shared<Tessaro::Logger>();
  indexLogger->SetParent(Logger);
  index_ = std::make_unique<Players::PlayerIndex>(environment, storagePath_, options_, std::move(indexLogger));
  Logger->Log(LogLevel::TRACE, "PlayerFactory::instantiated - save file \"{0}\"", options_.PlayerDataFileName);
}

PlayerFactoryBase::~PlayerFactoryBase() = default;

void PlayerFactoryBase::HoldStorage() const {
  // One process at a time writes the players' files: a second copy of the game is refused
  // before it reads anything it could later write over.
  std::string lockError;
  if (!engine::FolderLock::HoldForProcess(storagePath_, &lockError)) throw engine::FolderInUseException(lockError);
}

engine::Task<std::optional<Identity>> PlayerFactoryBase::ResolveIdentity(std::shared_ptr<const AuthenticationProviderToken> token,
                                                                          engine::CancellationToken canceller) {
  auto self = shared_from_this();
  std::optional<Identity> identity;
  if (!token) {
    Logger->Log(LogLevel::INFO, "PlayerFactory:: loading previous player");
  } else {
    // The token's text form names its kind and display name, never its credential.
    Logger->Log(LogLevel::INFO, "PlayerFactory:: loading player with {0} for \"{1}\", valid: {2}", token->ToString(),
                token->DisplayName.value_or(""), token->IsValid() ? "True" : "False");
    auto api = vantu_;
    auto resolving = api->GetIdentity(token);  // named first: see Task.h
    identity = co_await resolving;
    Logger->Log(LogLevel::DEBUG, "PlayerFactory:: auth provider resolved to Vantu ID {0}", identity->VantuID.value_or(""));
  }
  if (canceller.IsCancellationRequested()) throw engine::OperationCanceledException(canceller);
  co_return identity;
}

PlayerFactoryBase::Opened PlayerFactoryBase::OpenFolder(const std::optional<Identity>& identityToLoad, fs::path& dataPath) {
  HoldStorage();
  const std::string key = identityToLoad ? identityToLoad->VantuID.value_or("") : Players::PlayerIndex::CURRENT;
  const Guid fileID = index_->GetFileID(key);
  Logger->Log(LogLevel::INFO, "PlayerFactory:: loading local storage for player using identifier: \"{0}\" and fileID: \"{1}\"",
              key, fileID.ToString());
  const fs::path folder = storagePath_ / fileID.ToString();
  dataPath = folder / options_.PlayerDataFileName;
  Files::File<Identity> identityFile = Files::FileStorage::Load<Identity>(
      folder / Players::PlayerIndex::IDENTITY_FILE_NAME, options_.PasswordGeneratorForPlayerSaves,
      options_.JsonSettingsForPlayerDataAndFileStorage, options_.PlayerDataSaveStrategy, options_.IgnoreUnreadableFiles);
  if (identityFile.Content && identityFile.Content->IsValid()) {
    Logger->Log(LogLevel::DEBUG, "PlayerFactory:: Vantu token {0} found in local storage",
                identityFile.Content->VantuID.value_or(""));
    if (identityToLoad && identityToLoad->VantuID != identityFile.Content->VantuID)
      throw Quorbit::InvalidOperationException("player file ID clash!");
  } else {
    if (identityFile.Content) {
      Logger->Log(LogLevel::INFO, "INVALID IDENTITY LOADED! OVERWRITING IT");
      identityFile.Content.reset();
    } else {
      Logger->Log(LogLevel::DEBUG, "PlayerFactory:: no Vantu token found in local storage");
    }
    if (identityToLoad) identityFile.Content = identityToLoad;
  }
  return Opened{fileID, std::move(identityFile)};
}

std::optional<Identity> PlayerFactoryBase::GetCurrentPlayerIdentity() {
  // A look-up: no id is made (and nothing written) for a player not yet indexed.
  const Guid fileID = index_->GetCurrentFileID();
  if (fileID == Guid::Empty) return std::nullopt;
  Files::File<Identity> file = Files::FileStorage::Load<Identity>(
      storagePath_ / fileID.ToString() / Players::PlayerIndex::IDENTITY_FILE_NAME, options_.PasswordGeneratorForPlayerSaves,
      options_.JsonSettingsForPlayerDataAndFileStorage, options_.PlayerDataSaveStrategy, true);
  return file.Content;
}

void PlayerFactoryBase::DeleteAllData() {
  HoldStorage();
  std::error_code ec;
  if (fs::exists(storagePath_, ec)) fs::remove_all(storagePath_);
}

void PlayerFactoryBase::LogOut() {
  HoldStorage();
  index_->LogOut();
}

}  // namespace Tessaro::Players
