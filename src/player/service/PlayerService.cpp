#include "src/player/service/PlayerService.h"

#include <cstdint>
#include <utility>

#include "engine/async/Cancellation.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"

namespace Quorbit {

namespace fs = std::filesystem;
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

}  // namespace

// The player of the stand-ins (a source or memory) and the load generation shared by every path.
struct PlayerService::State {
  std::shared_ptr<RuzavevArededUdedur> current;
  // Players the service made itself; a player source answers for its own.
  bool ownsCurrent = false;
  // Moves on at every load and clear, so a load that finds it moved was overtaken.
  std::uint64_t generation = 0;

  void Clear() {
    ++generation;
    if (current && ownsCurrent) current->Deactivate();
    current.reset();
    ownsCurrent = false;
  }
};

PlayerService::PlayerService() : state_(std::make_shared<State>()) { Configure(); }
PlayerService::PlayerService(const PlayerService& other) : Base(other), ui(other.ui), state_(std::make_shared<State>()) {
  Configure();
}
PlayerService::~PlayerService() { state_->Clear(); }

void PlayerService::Configure() {
  auto& c = Configuration;
  c.Environment = Tessaro::Environments::PRODUCTION;
  c.IgnoreUnreadableFiles = true;
  c.PlayerSaveFileName = PLAYER_SAVE_FILE_NAME;
  // The save files' frozen key id (docs/save-files.md), not the application number: files written
  // before the backend layer stay readable.
  c.PasswordGeneratorForPlayerSaves = std::make_shared<Files::PlayerSavePasswordGenerator>();
}

void PlayerService::Awake() {
  if (Settings().source || Settings().memoryOnly) return;
  Base::Awake();
}

void PlayerService::Create() {
  // The ids and the secret are read when the service is first used, not when it is built, so a
  // root view builds without the backend settings at hand.
  const auto& backend = Tessaro::BackendSettings::Current();
  Configuration.AppID = backend.appID;
  Configuration.SkuID = backend.skuID;
  Configuration.SkuSignature = backend.skuSignature;
  Configuration.PlayerDataRootPath = Settings().root.string();
  Base::Create();
}

namespace {

// A free coroutine over the shared state: the component may be gone when an awaited source ends.
engine::Task<std::shared_ptr<RuzavevArededUdedur>> LoadStandIn(std::shared_ptr<PlayerService::State> state,
                                                                PlayerService::PlayerSource source) {
  const std::uint64_t generation = state->generation;
  std::shared_ptr<RuzavevArededUdedur> player;
  bool made = true;
  if (source) {
    auto loading = source();  // named first: see Task.h
    player = co_await loading;
    made = !player;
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

engine::Task<std::shared_ptr<RuzavevArededUdedur>> LoadFromFiles(PlayerService& service,
                                                                  std::shared_ptr<PlayerService::State> state) {
  const std::uint64_t generation = state->generation;
  auto loading = service.Load(nullptr);  // named first: see Task.h
  std::shared_ptr<RuzavevArededUdedur> player = co_await loading;
  // Load ends canceled when the service went meanwhile, so the service is still here.
  if (state->generation != generation) throw engine::OperationCanceledException();
  if (!player->HasData()) player->SetData(PlayerProfileData());
  state->current = player;
  state->ownsCurrent = false;  // the SDK service lets it go
  co_return player;
}

}  // namespace

engine::Task<std::shared_ptr<RuzavevArededUdedur>> PlayerService::LoadAndInitializePlayer() {
  state_->Clear();
  // The previous player goes before anything is read, whichever path loaded it.
  Base::Clear();
  if (Settings().source || Settings().memoryOnly) return LoadStandIn(state_, Settings().source);
  return LoadFromFiles(*this, state_);
}

void PlayerService::DeleteAllData() {
  state_->Clear();
  if (Settings().memoryOnly) {
    Base::Clear();
    return;
  }
  // The index read earlier stays: the next load opens the same folder afresh and writes the
  // index again.
  Base::DeleteAllData();
}

const std::shared_ptr<RuzavevArededUdedur>& PlayerService::CurrentPlayer() const { return state_->current; }

void PlayerService::SetPlayerSource(PlayerSource source) { Settings().source = std::move(source); }

void PlayerService::SetPlayerDataRootPath(fs::path root) {
  Settings().root = std::move(root);
  Settings().memoryOnly = false;
}

void PlayerService::ResetForTests() { Settings() = Config{nullptr, {}, true}; }

}  // namespace Quorbit
