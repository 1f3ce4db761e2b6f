#pragma once
// The player's membership in the team of one team event: the event, the team's lobby (also the id
// of its matchmaking group) and the player's backend client; and the only code that talks to the
// backend about teams. A team is a lobby found or created in a bucket named after the event; each
// member's progress is one entry, under the member's device-level id, on a leaderboard named after
// the event, with the display name in a small JSON text. Made by the player at load from the
// profile's saved membership, or by a join. Main thread only.
//
// The requests fail with the backend's exceptions (cancellation included) and catch nothing: the
// callers decide. Each request keeps what it needs, so a membership dropped while one waits is
// never touched again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "src/foundation/TimeSpan.h"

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
  // The JSON text written with a score: {"DisplayName": ...}.
  struct LeaderboardMetadata {
    std::string DisplayName;
    bool operator==(const LeaderboardMetadata&) const = default;
  };

  // The lobby's player limit.
  static constexpr std::int32_t PlayersPerTeam = 10;
  // The lobby's expiry.
  static TimeSpan LobbyExpiryTime() { return TimeSpan::FromHours(8); }
  // The stored score is never lowered.
  static constexpr const char* SetModifier = "NO_DECREASE";
  static TimeSpan ScoreExpiryTime() { return TimeSpan::FromDays(7); }
  // The time-out of each request of a score read that asks for one.
  static TimeSpan ReadTimeout() { return TimeSpan::FromSeconds(5); }

  // Stores the three fields; makes no request.
  EventTeam(std::string eventId, std::string teamId, std::shared_ptr<Tessaro::Api> vantu);

  // Finds or creates a lobby of the player's team for the event (the promotion bucket for a
  // promotion player) and gives the membership. Fails with the backend's exceptions; a cancelled
  // token ends it with OperationCanceledException.
  static engine::Task<std::shared_ptr<EventTeam>> JoinTeam(std::shared_ptr<RuzavevArededUdedur> player,
                                                           std::string eventId,
                                                           engine::CancellationToken canceller = {});

  // Writes the player's entry (device-level id, kept 7 days, never lowered).
  engine::Task<> SubmitScore(std::int32_t score, std::string displayName) const;
  // The team's scores above 0, highest first (the service's order among equals), each with the
  // name its metadata gives. With a time-out, each of its two requests gets 5 s (the length
  // given is not consulted); a request that runs out fails the read.
  engine::Task<std::vector<TeamScore>> LoadTeamScores(std::optional<TimeSpan> timeout = std::nullopt) const;
  // The members of the team's group; none when the service has no such group.
  engine::Task<std::vector<std::string>> GetTeamMembersIDs() const;

  // "quorbit:teams:" + event id, with ":1" for promotion players.
  static std::string GetBucketName(std::string_view eventId, bool isPromo);
  // "team:event:" + event id.
  static std::string GetLeaderboardIdForEvent(std::string_view eventId);
  // {"DisplayName":"..."}; the name as given (an empty name is written empty, never null).
  static std::string WriteMetadata(const std::string& displayName);
  // Other players write these texts: absent or empty reads an empty name; anything that is not an
  // object whose "DisplayName" is text (or missing, or null: an empty name) reads "JSON error".
  // Names come back as written; screens show them with markup off.
  static LeaderboardMetadata ReadMetadata(const std::optional<std::string>& json);

  std::string EventId;
  std::string TeamId;
  std::shared_ptr<Tessaro::Api> Vantu;
};

}  // namespace Quorbit
