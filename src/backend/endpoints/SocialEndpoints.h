#pragma once
// Friends, social-network links and social leaderboards (all on VantuAccount). Pulls in the full
// JSON library through the friend records' game states.
#include <cstdint>
#include <optional>
#include <string>

#include "src/backend/endpoints/DataModels.h"
#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/endpoints/JsonModels.h"

namespace Tessaro {

using Text = OptionalText;
using GameStateValues = tsl::ordered_map<std::string, nlohmann::ordered_json>;

// The reply's "success".
TESSARO_ENDPOINT(Friends_Request, bool, (const Text& vantuID))
TESSARO_ENDPOINT(Friends_Accept, bool, (const Text& vantuID))
TESSARO_ENDPOINT(Friends_Cancel, bool, (const Text& vantuID))
TESSARO_ENDPOINT(Friends_Block, bool, (const Text& vantuID))
// The whole data.
TESSARO_ENDPOINT(Friends_List, FriendsListResponse, ())
TESSARO_ENDPOINT(Friends_Update, bool, (const Text& friendVantuID, FriendStatus newStatus))
// `expiresIn` absent is two minutes.
TESSARO_ENDPOINT(Friends_SetGameState, bool,
                 (const GameStateValues& ownGameState, std::optional<Quorbit::TimeSpan> expiresIn = std::nullopt))
// The value goes by name ("on", "off"); the reply's "success" object's own "success".
TESSARO_ENDPOINT(Friends_Settings, bool, (const Text& settingName, FriendSetting value))

// The tokens the service holds for the user's networks; the data text is exactly "{}".
TESSARO_ENDPOINT(Social_Status, OauthTokensModel, ())
// FACEBOOK as "fb", TWITCH as "tw"; any other value fails before a request. The data is a flag.
TESSARO_ENDPOINT(Social_Reconnect, bool, (SocialLeaderboardProvider provider, const Text& token))
// The reply's "scores" when its "loaded" is true, else none.
TESSARO_ENDPOINT(Social_GetLeaderboard, std::vector<ScoreModel>, (const Text& type, const Text& name))

}  // namespace Tessaro
