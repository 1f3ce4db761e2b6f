/*
 * Builds the leaderboard requests and unpacks their replies. A Call picks its path from the
 * session state at that moment, serialises its arguments as one JSON object and passes both to
 * SendMessage; the matching Receive turns the reply text into the result. The replies differ in
 * shape: a whole board, a wrapped record, a plain member, or the "equal" list inside "scores".
 */
#include "src/backend/endpoints/ScoresEndpoints.h"

#include "src/backend/endpoints/EndpointDefinitions.h"

namespace Tessaro {

namespace {

using P = const Text&;

// "/leaderboard/<name>" with a session, "/leaderboard/anon/<name>" without.
std::string ScorePath(bool loggedIn, const char* name) {
  // With "top" this gives "/leaderboard/top" when logged in and "/leaderboard/anon/top" when not.
  return std::string(loggedIn ? "/leaderboard/" : "/leaderboard/anon/") + name;
}

// The "above" and "below" lists are parsed along with the board although only "equal" is returned,
// so an unreadable entry in either still fails the call.
ScoreList EqualScores(const std::string& json) {
  const LeaderboardModel board = ReadReplyData<LeaderboardModel>(json);
  // A missing and a null "scores" both end here. {"scores":{}} passes and gives an empty list,
  // while {} throws.
  if (!board.scores) throw std::runtime_error("the reply has no \"scores\"");
  return board.scores->equal.value_or(ScoreList{});
}

}  // namespace

// The arguments come last and variadic because braces do not shield commas from the preprocessor;
// __VA_ARGS__ joins the pieces again. Json reads the list of pairs as an object since every pair
// starts with a string.
#define TESSARO_SCORE_CALL(Name, PathName, Params, ...)                                                        \
  ::engine::Task<Name::ResultType> Name::Call Params {                                                         \
    return SendMessage(Message(#Name, ScorePath(HasVantuAccount(), PathName), Serialise(Json __VA_ARGS__))); \
  }

// The own user, absent: the device id of the signing authority.
#define OWN(id) Json(id.value_or(NoVantuID()))

TESSARO_SCORE_CALL(Scores_GetNeighbours, "neighbours", (P leaderboardID, std::int32_t limit, P userID),
                   {{"leaderboardID", Arg(leaderboardID)}, {"limit", limit}, {"userID", OWN(userID)}})
TESSARO_SCORE_CALL(Scores_GetRank, "rank", (P leaderboardID, P userID),
                   {{"leaderboardID", Arg(leaderboardID)}, {"userID", OWN(userID)}})
TESSARO_SCORE_CALL(Scores_GetRanks, "ranks", (P leaderboardID, const TextList& userIDs),
                   {{"leaderboardID", Arg(leaderboardID)}, {"userIDs", Arg(userIDs)}})
TESSARO_SCORE_CALL(Scores_GetScores, "scores", (P leaderboardID, const TextList& userIDs, P ownUserID),
                   {{"leaderboardID", Arg(leaderboardID)}, {"userIDs", Arg(userIDs)}, {"userID", OWN(ownUserID)}})
TESSARO_SCORE_CALL(Scores_GetTopX, "top", (P leaderboardID, std::int32_t limit),
                   {{"leaderboardID", Arg(leaderboardID)}, {"limit", limit}})
TESSARO_SCORE_CALL(Scores_Set, "set",
                   (P leaderboardID, std::int32_t score, P metadata, P setModifier, Quorbit::TimeSpan expiresIn,
                    P userID),
                   {{"leaderboardID", Arg(leaderboardID)},
                    {"score", score},
                    {"metadata", Arg(metadata)},
                    {"setModifier", Arg(setModifier)},
                    {"expiresIn", Arg(expiresIn)},
                    {"userID", OWN(userID)}})

#undef OWN
#undef TESSARO_SCORE_CALL

TESSARO_RECEIVE_DATA(Scores_GetNeighbours)
TESSARO_RECEIVE_WRAPPED(Scores_GetRank, "rank")
TESSARO_RECEIVE_FIELD(Scores_GetRanks, "ranks")
TESSARO_RECEIVE_WRAPPED(Scores_Set, "score")

ScoreList Scores_GetScores::Receive(const std::string& json) { return EqualScores(json); }
// Top scores arrive in the "equal" list too, hence the shared reader.
ScoreList Scores_GetTopX::Receive(const std::string& json) { return EqualScores(json); }

}  // namespace Tessaro
