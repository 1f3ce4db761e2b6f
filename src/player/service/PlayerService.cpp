#include "src/player/service/PlayerService.h"

#include <cstdint>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/log/Log.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/player/accounts/PlatformLogins.h"
#include "src/player/accounts/VantuAccountController.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/files/SaveWorker.h"
#include "src/player/profile/DataConflictHandler.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/TXAnalytics.h"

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

// The new-account handler: report the merge, copy the device wallet, mark the login gift.
void OnNewAccount(const std::weak_ptr<RuzavevArededUdedur>& weak, const std::shared_ptr<Tessaro::VantuAccount>& account) {
  auto player = weak.lock();
  if (!player || player->Deactivated()) return;
  AnalyticsManager::MergedAccount(account ? account->ID : std::nullopt);
  player->MigrateWalletFromNoVantuToVantuID(RuzavevArededUdedur::WALLET_NAME).Forget();
  PlayerService::AwardLoginGift(*player);
}

// The steps after the load that make the game player ready.
engine::Task<std::shared_ptr<RuzavevArededUdedur>> Initialise(engine::Task<std::shared_ptr<RuzavevArededUdedur>> loading,
                                                               std::shared_ptr<PlayerService::State> state,
                                                               std::shared_ptr<Tessaro::MultiLevelLogger> logger) {
  const std::uint64_t generation = state->generation;
  std::shared_ptr<RuzavevArededUdedur> player = co_await loading;
  const auto& account = player->VantuAccount();
  TXAnalytics::OnPlayerLoaded(account ? account->ID : std::nullopt);
  if (!player->HasData()) player->SetData(PlayerProfileData());
  player->InitialiseEventTeam();
  if (const auto& controller = player->VantuAccountController()) {
    PlatformLogins::AttachAuthProviders(*controller, logger);
    std::weak_ptr<RuzavevArededUdedur> weak = player;
    controller->NewVantuAccountEvent.Add(
        [weak](std::shared_ptr<Tessaro::VantuAccount> newAccount) { OnNewAccount(weak, newAccount); });
  }
  auto checking = player->CheckPromoStatus();  // named first: see Task.h
  co_await checking;
  // A newer load or a clear while the flags were read let this player go.
  if (state->generation != generation) throw engine::OperationCanceledException();
  co_return player;
}

}  // namespace

engine::Task<std::shared_ptr<RuzavevArededUdedur>> PlayerService::LoadAndInitializePlayer() {
  state_->Clear();
  // The previous player goes before anything is read, whichever path loaded it.
  Base::Clear();
  auto loading = (Settings().source || Settings().memoryOnly) ? LoadStandIn(state_, Settings().source)
                                                              : LoadFromFiles(*this, state_);
  return Initialise(std::move(loading), state_, Logger);
}

void PlayerService::Start() {
  engine::Ref<PlayerService> self(this);
  SetDataConflictAction([self](std::shared_ptr<Tessaro::Players::DataConflict<PlayerProfileData>> conflict,
                               std::function<std::string()> getLocal) {
    Quorbit::DataConflictHandler::HandleConflict(self, std::move(conflict), std::move(getLocal));
  });
  SetDataInvalidAction([self](std::shared_ptr<Tessaro::Players::DataInvalid> invalid) {
    if (PlayerService* service = self.Get()) {
      service->InvalidData(std::move(invalid));
    } else if (invalid) {
      invalid->Proceed().Forget();
    }
  });
  SetPlaySessionConflictAction([self](std::shared_ptr<Tessaro::Players::PlaySessionConflict> conflict) {
    if (PlayerService* service = self.Get()) {
      service->SessionConflict(std::move(conflict));
    } else if (conflict) {
      conflict->PlayHere().Forget();
    }
  });
}

std::unique_ptr<Tessaro::SkuSettingsHelper> PlayerService::CreateSkuSettingsHelper() {
  const auto& backend = Tessaro::BackendSettings::Current();
  return std::make_unique<Tessaro::SkuSettingsHelper>(backend.appID, backend.skuID, backend.skuSignature,
                                                      Tessaro::Environments::PRODUCTION, TimeSpan::Zero);
}

namespace {

// Back to the title after the data-invalid notice's "QuitTitle". The operator's copy still wins:
// Proceed is given once "+Title" is reached (no screen holds the profile any more), before the
// curtain lifts, so no sync is left waiting.
engine::Task<> QuitToTitle(IPlayerUi* ui, std::shared_ptr<Tessaro::Players::DataInvalid> invalid) {
  std::exception_ptr failure;
  try {
    auto covering = ui->OnLoadIn();  // named first: see Task.h
    co_await covering;
    ui->UnloadLevel();
    auto navigating = ui->GotoAddress("+Title", false);  // named first: see Task.h
    co_await navigating;
  } catch (...) {
    failure = std::current_exception();
  }
  invalid->Proceed().Forget();
  auto uncovering = ui->OnLoadOut();  // named first: see Task.h
  co_await uncovering;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void PlayerService::InvalidData(std::shared_ptr<Tessaro::Players::DataInvalid> invalid) {
  if (!invalid) return;
  IPlayerUi* shown = ui;
  if (!shown) {
    engine::Debug::LogWarning("PlayerService:: no screen for the data-invalid notice, the service's copy is taken");
    invalid->Proceed().Forget();
    return;
  }
  shown->InitSessionIssuePopup(
      shown->GetText("DataInvalidTitle"), shown->GetText("DataInvalidDescription"), shown->GetText("Proceed"),
      shown->GetText("QuitTitle"), [invalid] { invalid->Proceed().Forget(); },
      [shown, invalid] { QuitToTitle(shown, invalid).Forget(); });
}

void PlayerService::SessionConflict(std::shared_ptr<Tessaro::Players::PlaySessionConflict> conflict) {
  if (!conflict) return;
  IPlayerUi* shown = ui;
  if (!shown) {
    engine::Debug::LogWarning("PlayerService:: no screen for the session notice, this device plays on");
    conflict->PlayHere().Forget();
    return;
  }
  shown->InitSessionIssuePopup(shown->GetText("SessionConflictTitle"), shown->GetText("SessionConflictDescription"),
                               shown->GetText("Proceed"), [conflict] { conflict->PlayHere().Forget(); });
}

void PlayerService::AwardLoginGift(RuzavevArededUdedur& player) {
  if (!player.HasData() || player.Data().seenLoginReward) return;
  player.Data().seenLoginReward = true;
  player.Data().giveLoginReward = true;
  player.Save();
}

void PlayerService::DeleteAllData() {
  state_->Clear();
  if (Settings().memoryOnly) {
    Base::Clear();
    return;
  }
  // A save still being written would put the player's files back after the folder went.
  FlushSaves();
  Tessaro::Players::Files::SaveWorker::WaitUntilIdle();
  // The index read earlier stays: the next load opens the same folder afresh and writes the
  // index again.
  Base::DeleteAllData();
}

void PlayerService::FlushSaves() {
  if (const auto& player = CurrentPlayer()) player->FlushSaves();
  if (const auto& player = LoadedPlayer()) player->FlushSaves();
}

void PlayerService::OnApplicationQuit() { FlushSaves(); }

void PlayerService::OnApplicationPause(bool paused) {
  if (paused) FlushSaves();
}

const std::shared_ptr<RuzavevArededUdedur>& PlayerService::CurrentPlayer() const { return state_->current; }

void PlayerService::SetPlayerSource(PlayerSource source) { Settings().source = std::move(source); }

void PlayerService::SetPlayerDataRootPath(fs::path root) {
  Settings().root = std::move(root);
  Settings().memoryOnly = false;
}

void PlayerService::ResetForTests() { Settings() = Config{nullptr, {}, true}; }

}  // namespace Quorbit
