#pragma once
// Leaderboards (all on Api). Each takes its logged-in path while the signing authority carries a
// session and the "anon" path otherwise; a user id left absent is the client's device id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/backend/endpoints/DataModels.h"
#include "src/backend/endpoints/EndpointTable.h"

namespace Tessaro {

using Text = OptionalText;
using TextList = std::optional<std::vector<std::string>>;
using ScoreList = std::vector<ScoreModel>;
using RankList = std::vector<RankModel>;

// The whole data.
TESSARO_ENDPOINT(Scores_GetNeighbours, LeaderboardModel,
                 (const Text& leaderboardID, std::int32_t limit, const Text& userID = std::nullopt))
// The reply's "rank" record; a reply without it is refused.
TESSARO_ENDPOINT(Scores_GetRank, RankModel, (const Text& leaderboardID, const Text& userID = std::nullopt))
// The reply's "ranks".
TESSARO_ENDPOINT(Scores_GetRanks, RankList, (const Text& leaderboardID, const TextList& userIDs))
// The "equal" list of the reply's "scores" (refused without "scores"; empty without "equal").
TESSARO_ENDPOINT(Scores_GetScores, ScoreList,
                 (const Text& leaderboardID, const TextList& userIDs, const Text& ownUserID = std::nullopt))
TESSARO_ENDPOINT(Scores_GetTopX, ScoreList, (const Text& leaderboardID, std::int32_t limit))
// The reply's "score" record; a reply without it is refused. `expiresIn` in whole milliseconds.
TESSARO_ENDPOINT(Scores_Set, ScoreModel,
                 (const Text& leaderboardID, std::int32_t score, const Text& metadata, const Text& setModifier,
                  Quorbit::TimeSpan expiresIn, const Text& userID = std::nullopt))

}  // namespace Tessaro
