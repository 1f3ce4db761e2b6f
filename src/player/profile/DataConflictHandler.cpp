#include "src/player/profile/DataConflictHandler.h"

#include <exception>
#include <fstream>
#include <utility>

#include "engine/log/ExceptionText.h"
#include "engine/log/Log.h"
#include "src/backend/endpoints/StorageEndpoints.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/files/FileSaveStrategy.h"
#include "src/player/profile/IPlayerUi.h"
#include "src/player/service/PlayerService.h"

namespace Quorbit {

namespace {

// The local copy beside the save file, so a failed cloud backup loses nothing.
void KeepBesideTheSave(const RuzavevArededUdedur& player, const std::string& name, const std::string& text) {
  const auto* file = player.GetDataFile();
  if (!file) return;
  const auto path = file->SaveStrategy().MainPath().parent_path() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) engine::Debug::LogError("DataConflictHandler:: the local copy could not be kept as \"" + path.string() + "\"");
}

}  // namespace

void DataConflictHandler::HandleConflict(engine::Ref<PlayerService> service, std::shared_ptr<Conflict> dataConflict,
                                         LocalBinary getLocalDataBinary) {
  if (!dataConflict) return;
  if (PlayerCanChoose(*dataConflict)) {
    PlayerService* s = service.Get();
    HandleConflictWithUi(s ? s->ui : nullptr, std::move(dataConflict), std::move(getLocalDataBinary));
  } else {
    UseRemote(std::move(service), std::move(dataConflict), std::move(getLocalDataBinary)).Forget();
  }
}

bool DataConflictHandler::PlayerCanChoose(const Conflict&) {
  const auto sku = SkuSettings::Instance();
  return sku ? sku->settings.conflictScreen : Sku().settings.conflictScreen;
}

void DataConflictHandler::HandleConflictWithUi(IPlayerUi* ui, std::shared_ptr<Conflict> dataConflict,
                                               LocalBinary getLocalDataBinary) {
  if (!ui) {
    // Nobody to ask: the sync must not wait for ever.
    engine::Debug::LogWarning("DataConflictHandler:: no conflict screen, the cloud copy is taken");
    dataConflict->UseRemote().Forget();
    return;
  }
  ui->ShowDataConflict(std::move(dataConflict), std::move(getLocalDataBinary));
}

engine::Task<> DataConflictHandler::Backup(std::shared_ptr<RuzavevArededUdedur> player, std::string name,
                                           std::string text) {
  auto account = player ? player->VantuAccount() : nullptr;
  if (!account) co_return;
  std::exception_ptr failure;
  try {
    // Private, like the save itself: the backup holds the whole profile.
    auto saving = account->Storage_Save->Call(name, text, std::nullopt, true, false);  // named first: see Task.h
    co_await saving;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    engine::Debug::LogError("DataConflictHandler:: the backup \"" + name +
                            "\" could not be stored: " + engine::ExceptionText(failure, "unknown error"));
    KeepBesideTheSave(*player, name, text);
  }
}

engine::Task<> DataConflictHandler::UseRemote(engine::Ref<PlayerService> service, std::shared_ptr<Conflict> dataConflict,
                                              LocalBinary getLocalDataBinary) {
  PlayerService* s = service.Get();
  const std::string name = (s ? s->Options().PlayerDataFileName : std::string(PlayerService::PLAYER_SAVE_FILE_NAME)) +
                           STOMPED_SUFFIX;
  const std::string text = getLocalDataBinary ? getLocalDataBinary() : std::string();
  std::shared_ptr<RuzavevArededUdedur> player = s ? s->LoadedPlayer() : nullptr;
  if (player) {
    auto backing = Backup(player, name, text);  // named first: see Task.h
    co_await backing;
    auto choosing = dataConflict->UseRemote();  // named first: see Task.h
    co_await choosing;
    co_return;
  }
  auto choosing = dataConflict->UseRemote();  // named first: see Task.h
  co_await choosing;
  s = service.Get();
  if (!s) co_return;
  auto waiting = s->WaitForPlayer();  // named first: see Task.h
  player = co_await waiting;
  auto backing = Backup(player, name, text);  // named first: see Task.h
  co_await backing;
}

}  // namespace Quorbit
