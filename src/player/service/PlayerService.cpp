#include "src/player/service/PlayerService.h"

#include <cstdint>
#include <utility>

#include "engine/app/Application.h"
#include "engine/async/Cancellation.h"
#include "src/foundation/Guid.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/sdk/PlayerIndex.h"

namespace Quorbit {

namespace fs = std::filesystem;
using Tessaro::Players::PlayerIndex;
using Tessaro::Players::PlayerOptions;
namespace Files = Tessaro::Players::Files;

namespace {

struct Config {
  PlayerService::PlayerSource source;
  fs::path root;
  bool memoryOnly = false;
};
Config& Settings() {
  static Config config;
  return config;
}

PlayerOptions GameOptions() {
  PlayerOptions options;
  options.PlayerDataFileName = PlayerService::PLAYER_SAVE_FILE_NAME;
  // New files are written with the generator's latest password version (2); the configured
  // highest version, 255, lowers nothing.
  options.PasswordGeneratorForPlayerSaves = std::make_shared<Files::PlayerSavePasswordGenerator>();
  options.PlayerDataSaveStrategy = Files::SaveStrategy::ReplaceOnDispose;
  options.IgnoreUnreadableFiles = true;
  return options;
}

}  // namespace

struct PlayerService::State {
  std::shared_ptr<RuzavevArededUdedur> current;
  // Players the service made itself; a player source answers for its own.
  bool ownsCurrent = false;
  // Moves on at every load and clear, so a load that finds it moved was overtaken.
  std::uint64_t generation = 0;
  PlayerOptions options = GameOptions();
  std::unique_ptr<PlayerIndex> index;

  void Clear() {
    ++generation;
    if (current && ownsCurrent) current->Deactivate();
    current.reset();
    ownsCurrent = false;
  }

  static fs::path DataRoot() {
    return Settings().root.empty() ? fs::path(engine::Application::persistentDataPath()) : Settings().root;
  }

  std::shared_ptr<RuzavevArededUdedur> LoadLocalPlayer() {
    const fs::path root = DataRoot();
    const fs::path storageRoot = root / FOLDER_NAME;
    if (!index || options.PlayerDataRootPath != root.string()) {
      index.reset();
      options.PlayerDataRootPath = root.string();
      index = std::make_unique<PlayerIndex>(ENVIRONMENT, storageRoot, options);
    }
    const Guid fileID = index->GetFileID(PlayerIndex::CURRENT);
    auto file = std::make_unique<RuzavevArededUdedur::DataFile>(Files::FileStorage::Load<PlayerProfileData>(
        storageRoot / fileID.ToString() / options.PlayerDataFileName, options.PasswordGeneratorForPlayerSaves,
        options.JsonSettingsForPlayerDataAndFileStorage, options.PlayerDataSaveStrategy, options.IgnoreUnreadableFiles));
    auto player = std::make_shared<RuzavevArededUdedur>(std::move(file));
    // Written at every load (the storage may have been deleted since the index was read), so the
    // next start opens this folder again.
    index->IndexCurrent(fileID);
    return player;
  }
};

namespace {

// A free coroutine over the shared state: the component may be gone when an awaited source ends.
engine::Task<std::shared_ptr<RuzavevArededUdedur>> Load(std::shared_ptr<PlayerService::State> state) {
  state->Clear();
  const std::uint64_t generation = state->generation;
  std::shared_ptr<RuzavevArededUdedur> player;
  bool made = true;
  if (PlayerService::PlayerSource source = Settings().source) {
    auto loading = source();  // named first: see Task.h
    player = co_await loading;
    made = !player;
  } else if (!Settings().memoryOnly) {
    player = state->LoadLocalPlayer();
  }
  if (!player) player = std::make_shared<RuzavevArededUdedur>();
  if (state->generation != generation) {
    if (made) player->Deactivate();
    throw engine::OperationCanceledException();
  }
  state->current = player;
  state->ownsCurrent = made;
  co_return player;
}

}  // namespace

PlayerService::PlayerService() : state_(std::make_shared<State>()) {}
PlayerService::PlayerService(const PlayerService& other)
    : engine::Behaviour(other), ui(other.ui), state_(std::make_shared<State>()) {}
PlayerService::~PlayerService() { state_->Clear(); }

engine::Task<std::shared_ptr<RuzavevArededUdedur>> PlayerService::LoadAndInitializePlayer() { return Load(state_); }

void PlayerService::DeleteAllData() {
  state_->Clear();
  if (Settings().memoryOnly) return;
  // The index read earlier stays: the next load opens the same folder afresh and writes the
  // index again.
  fs::remove_all(State::DataRoot() / FOLDER_NAME);
}

const std::shared_ptr<RuzavevArededUdedur>& PlayerService::CurrentPlayer() const { return state_->current; }

void PlayerService::SetPlayerSource(PlayerSource source) { Settings().source = std::move(source); }

void PlayerService::SetPlayerDataRootPath(fs::path root) {
  Settings().root = std::move(root);
  Settings().memoryOnly = false;
}

void PlayerService::ResetForTests() { Settings() = Config{nullptr, {}, true}; }

}  // namespace Quorbit
