#pragma once
// The player's membership in the team of one team event: the event, the team's lobby (also the id
// of its matchmaking group) and the player's backend client. Made by the player at load from the
// profile's saved membership, or by a join. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Tessaro {
class Api;
}

namespace Quorbit {

class RuzavevArededUdedur;

class EventTeam {
 public:
  // One row of the team's leaderboard.
  struct TeamScore {
    std::string userID;
    std::string name;
    std::int32_t score = 0;
    bool operator==(const TeamScore&) const = default;
  };

  static constexpr std::int32_t PlayersPerTeam = 10;

  // Stores the three fields; makes no request.
  EventTeam(std::string eventId, std::string teamId, std::shared_ptr<Tessaro::Api> vantu);

  // Finds or creates a lobby of the player's team for the event and gives the membership. Fails
  // with the backend's exceptions; a cancelled token ends it with OperationCanceledException.
  static engine::Task<std::shared_ptr<EventTeam>> JoinTeam(std::shared_ptr<RuzavevArededUdedur> player,
                                                           std::string eventId,
                                                           engine::CancellationToken canceller = {});

  std::string EventId;
  std::string TeamId;
  std::shared_ptr<Tessaro::Api> Vantu;
};

}  // namespace Quorbit
