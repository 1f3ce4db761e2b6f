#include "src/player/EventTeam.h"

#include <utility>

#include "src/backend/endpoints/Api.h"
#include "src/backend/lobbies/MatchMakingParameters.h"
#include "src/backend/lobbies/VantuLobby.h"
#include "src/foundation/Exceptions.h"
#include "src/player/RuzavevArededUdedur.h"

namespace Quorbit {

EventTeam::EventTeam(std::string eventId, std::string teamId, std::shared_ptr<Tessaro::Api> vantu)
    : EventId(std::move(eventId)), TeamId(std::move(teamId)), Vantu(std::move(vantu)) {}

engine::Task<std::shared_ptr<EventTeam>> EventTeam::JoinTeam(std::shared_ptr<RuzavevArededUdedur> player,
                                                             std::string eventId,
                                                             engine::CancellationToken canceller) {
  if (!player || !player->Vantu()) throw ArgumentNullException("player", "the player has no backend client");
  auto vantu = player->Vantu();
  auto parameters = std::make_shared<Tessaro::MatchMakingParameters>();
  parameters->ExpiresIn = TimeSpan::FromHours(8);
  parameters->MaxPlayers = PlayersPerTeam;
  parameters->AlsoJoinMatchmakingGroup = true;
  const bool promo = player->HasData() && player->Data().promoId.general;
  parameters->SetBucket("quorbit:teams:" + eventId + (promo ? ":1" : ""));
  auto finding = Tessaro::VantuLobby::FindOrCreate(*vantu, parameters, canceller);  // named first: see Task.h
  auto lobby = co_await finding;
  co_return std::make_shared<EventTeam>(std::move(eventId), lobby && lobby->ID() ? *lobby->ID() : std::string(),
                                        std::move(vantu));
}

}  // namespace Quorbit
