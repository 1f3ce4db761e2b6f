#include "src/player/service/PlayerService.h"

#include <utility>

#include "src/player/RuzavevArededUdedur.h"

namespace Quorbit {

namespace {
PlayerService::PlayerSource& Source() {
  static PlayerService::PlayerSource source;
  return source;
}
}  // namespace

engine::Task<std::shared_ptr<RuzavevArededUdedur>> PlayerService::LoadAndInitializePlayer() {
  std::shared_ptr<RuzavevArededUdedur> player;
  if (PlayerSource source = Source()) {
    auto loading = source();  // named first: see Task.h
    player = co_await loading;
  }
  if (!player) player = std::make_shared<RuzavevArededUdedur>();
  current_ = player;
  co_return player;
}

void PlayerService::DeleteAllData() { current_.reset(); }

void PlayerService::SetPlayerSource(PlayerSource source) { Source() = std::move(source); }
void PlayerService::ResetForTests() { Source() = nullptr; }

}  // namespace Quorbit
