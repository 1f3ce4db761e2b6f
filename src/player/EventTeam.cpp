/*
 * Finds the player a team, writes the player's score and reads the team's scores back. Joining
 * turns a lobby into a membership whose TeamId later names the matchmaking group. A score read
 * first asks for that group's members, then for their entries on the event's leaderboard. The
 * public methods check the client and pass copies to the coroutines above them, which do the
 * waiting. Writing and reading share the leaderboard id and the metadata format, so these must
 * change together.
 */
#include "src/player/EventTeam.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/MatchmakingEndpoints.h"
#include "src/backend/endpoints/ScoresEndpoints.h"
#include "src/backend/lobbies/MatchMakingParameters.h"
#include "src/backend/lobbies/VantuLobby.h"
#include "src/foundation/Exceptions.h"
#include "src/player/RuzavevArededUdedur.h"

namespace Quorbit {

namespace {

// The own user sent with a score read; the service does not need it.
constexpr const char* kOwnUserForReads = "not needed";

// Parameters are taken by value because the coroutine's frame must own them while it waits;
// references could outlive what they point to.
engine::Task<std::vector<std::string>> MembersOf(std::shared_ptr<Tessaro::Api> vantu, std::string teamId) {
  auto getting = vantu->Matchmaking->GetGroups->Call(std::vector<std::string>{teamId});  // named first: see Task.h
  const std::vector<Tessaro::MatchmakingGroup> groups = co_await getting;
  // The id is optional in the reply, so it is tested before it is compared.
  for (const Tessaro::MatchmakingGroup& group : groups)
    if (group.ID && *group.ID == teamId) co_return group.Players;
  co_return std::vector<std::string>{};
}

// Only the presence of a time-out travels here, as `timed`; the length is that of ReadTimeout().
engine::Task<std::vector<EventTeam::TeamScore>> ScoresOf(std::shared_ptr<Tessaro::Api> vantu, std::string eventId,
                                                        std::string teamId, bool timed) {
  if (timed) vantu->SetTimeoutForNextRequest(EventTeam::ReadTimeout());
  auto members = MembersOf(vantu, teamId);  // named first: see Task.h
  std::vector<std::string> ids = co_await members;
  // The setting covers just the next request, and the member read has used up the first one, so it
  // is set again.
  if (timed) vantu->SetTimeoutForNextRequest(EventTeam::ReadTimeout());
  auto reading = vantu->Scores_GetScores->Call(EventTeam::GetLeaderboardIdForEvent(eventId), std::move(ids),
                                               std::string(kOwnUserForReads));  // named first: see Task.h
  std::vector<Tessaro::ScoreModel> entries = co_await reading;
  // Stable, so equal scores keep the order received: A 5, B 9, C 5 becomes B, A, C.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Tessaro::ScoreModel& a, const Tessaro::ScoreModel& b) { return a.score > b.score; });
  std::vector<EventTeam::TeamScore> scores;
  for (const Tessaro::ScoreModel& entry : entries) {
    // Members at 0 or below are left out, so the result can be shorter than the member list.
    if (entry.score <= 0) continue;
    scores.push_back({entry.userID.value_or(""), EventTeam::ReadMetadata(entry.metadata).DisplayName, entry.score});
  }
  co_return scores;
}

// A score of 0 is still sent from here, though ScoresOf would not list it.
engine::Task<> Submit(std::shared_ptr<Tessaro::Api> vantu, std::string eventId, std::int32_t score,
                      std::string displayName) {
  auto setting = vantu->Scores_Set->Call(EventTeam::GetLeaderboardIdForEvent(eventId), score,
                                         EventTeam::WriteMetadata(displayName), std::string(EventTeam::SetModifier),
                                         EventTeam::ScoreExpiryTime(), vantu->NoVantuID());  // named first: see Task.h
  co_await setting;
}

}  // namespace

EventTeam::EventTeam(std::string eventId, std::string teamId, std::shared_ptr<Tessaro::Api> vantu)
    : EventId(std::move(eventId)), TeamId(std::move(teamId)), Vantu(std::move(vantu)) {}

engine::Task<std::shared_ptr<EventTeam>> EventTeam::JoinTeam(std::shared_ptr<RuzavevArededUdedur> player,
                                                             std::string eventId,
                                                             engine::CancellationToken canceller) {
  if (!player || !player->Vantu()) throw ArgumentNullException("player", "the player has no backend client");
  auto vantu = player->Vantu();
  auto parameters = std::make_shared<Tessaro::MatchMakingParameters>();
  parameters->ExpiresIn = LobbyExpiryTime();
  parameters->MaxPlayers = PlayersPerTeam;
  parameters->AlsoJoinMatchmakingGroup = true;
  // A player without loaded data counts as not in the promotion.
  const bool promo = player->HasData() && player->Data().promoId.general;
  parameters->SetBucket(GetBucketName(eventId, promo));
  auto finding = Tessaro::VantuLobby::FindOrCreate(*vantu, parameters, canceller);  // named first: see Task.h
  auto lobby = co_await finding;
  // With no lobby or no lobby id in the reply, the membership is still made, with an empty TeamId.
  co_return std::make_shared<EventTeam>(std::move(eventId), lobby && lobby->ID() ? *lobby->ID() : std::string(),
                                        std::move(vantu));
}

// Not a coroutine itself: a missing client throws at the call, before a task exists, and the task
// holds copies instead of this object.
engine::Task<> EventTeam::SubmitScore(std::int32_t score, std::string displayName) const {
  if (!Vantu) throw ArgumentNullException("Vantu", "the team has no backend client");
  return Submit(Vantu, EventId, score, std::move(displayName));
}

engine::Task<std::vector<EventTeam::TeamScore>> EventTeam::LoadTeamScores(std::optional<TimeSpan> timeout) const {
  if (!Vantu) throw ArgumentNullException("Vantu", "the team has no backend client");
  return ScoresOf(Vantu, EventId, TeamId, timeout.has_value());
}

engine::Task<std::vector<std::string>> EventTeam::GetTeamMembersIDs() const {
  if (!Vantu) throw ArgumentNullException("Vantu", "the team has no backend client");
  return MembersOf(Vantu, TeamId);
}

// Event "e7" gives "quorbit:teams:e7", or "quorbit:teams:e7:1" for promotion players, so the two
// groups are never matched into one team. The leaderboard id has no such split.
std::string EventTeam::GetBucketName(std::string_view eventId, bool isPromo) {
  return "quorbit:teams:" + std::string(eventId) + (isPromo ? ":1" : "");
}

std::string EventTeam::GetLeaderboardIdForEvent(std::string_view eventId) {
  return "team:event:" + std::string(eventId);
}

std::string EventTeam::WriteMetadata(const std::string& displayName) {
  nlohmann::ordered_json j;
  j["DisplayName"] = displayName;
  // Names from other devices may hold anything: invalid UTF-8 becomes U+FFFD rather than failing.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

EventTeam::LeaderboardMetadata EventTeam::ReadMetadata(const std::optional<std::string>& json) {
  if (!json || json->empty()) return {};
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the next test catches it along with valid texts such as [1].
  const nlohmann::json parsed = nlohmann::json::parse(*json, nullptr, false);
  if (!parsed.is_object()) return {"JSON error"};
  const auto it = parsed.find("DisplayName");
  if (it == parsed.end() || it->is_null()) return {};
  // A number, as in {"DisplayName":5}, ends here, while a null name has already returned as empty.
  if (!it->is_string()) return {"JSON error"};
  return {it->get<std::string>()};
}

}  // namespace Quorbit
