#pragma once
// The user endpoints: account creation and login for every provider (anonymous, on Api), linking
// further providers, the user's own record, presence and single play session (on VantuAccount),
// and the user lookup (on Api). The platform-id forms send the id with its "confirmation", which
// the login tokens make as the MD5 of the id (see docs/backend.md for what the service must check).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "src/backend/endpoints/AuthProviderType.h"
#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/endpoints/UserModels.h"

namespace Tessaro {

using Text = OptionalText;

// Creation: the reply's "user" record.            Call parameters
TESSARO_ENDPOINT(User_CreateApple, UserModel, (const Text& identifier, const Text& confirmation, const Text& displayName))
TESSARO_ENDPOINT(User_CreateFacebook, UserModel, (const Text& accessToken, const Text& displayName))
TESSARO_ENDPOINT(User_CreateGameCentre, UserModel, (const Text& identifier, const Text& confirmation, const Text& displayName))
TESSARO_ENDPOINT(User_CreateGameCircle, UserModel, (const Text& identifier, const Text& confirmation, const Text& displayName))
TESSARO_ENDPOINT(User_CreateGooglePlay, UserModel, (const Text& identifier, const Text& confirmation, const Text& displayName))
TESSARO_ENDPOINT(User_CreateKong, UserModel, (const Text& userID, const Text& gameAuthToken, const Text& displayName))
TESSARO_ENDPOINT(User_CreateVantu, UserModel, (const Text& email, const Text& password, const Text& displayName))
TESSARO_ENDPOINT(User_CreateVuRO, UserModel, (const Text& userID, const Text& token, const Text& displayName))
TESSARO_ENDPOINT(User_CreateSteam, UserModel, (const Text& steamID, const Text& confirmation, const Text& displayName))
TESSARO_ENDPOINT(User_CreateXbox, UserModel, (const Text& xboxID, const Text& confirmation, const Text& displayName))

// Login: the whole data; a reply without its "user" or "session" record is refused.
TESSARO_ENDPOINT(User_LoginApple, LoginResponseModel, (const Text& identifier, const Text& confirmation))
TESSARO_ENDPOINT(User_LoginFacebook, LoginResponseModel, (const Text& accessToken))
TESSARO_ENDPOINT(User_LoginGameCentre, LoginResponseModel, (const Text& identifier, const Text& confirmation))
TESSARO_ENDPOINT(User_LoginGameCircle, LoginResponseModel, (const Text& identifier, const Text& confirmation))
TESSARO_ENDPOINT(User_LoginGooglePlay, LoginResponseModel, (const Text& identifier, const Text& confirmation))
TESSARO_ENDPOINT(User_LoginKong, LoginResponseModel, (const Text& userID, const Text& gameAuthToken))
TESSARO_ENDPOINT(User_LoginVantu, LoginResponseModel, (const Text& email, const Text& password))
TESSARO_ENDPOINT(User_LoginVuRO, LoginResponseModel, (const Text& userID, const Text& token))
TESSARO_ENDPOINT(User_LoginSteam, LoginResponseModel, (const Text& steamID, const Text& confirmation))
TESSARO_ENDPOINT(User_LoginXbox, LoginResponseModel, (const Text& xboxID, const Text& confirmation))

// Linking (logged in): the account's updated record. Only GAMECENTRE, GOOGLEPLAY, STEAM and
// APPLE link through the platform form; any other provider fails before a request.
TESSARO_ENDPOINT(User_LinkEmail, UserModel, (const Text& email, const Text& password))
TESSARO_ENDPOINT(User_LinkFacebook, UserModel, (const Text& accessToken))
TESSARO_ENDPOINT(User_LinkPlatform, UserModel,
                 (AuthProviderType authProvider, const Text& identifier, const Text& confirmation))
// The reply's "done".
TESSARO_ENDPOINT(User_LinkGameCenterPlayerIDs, bool, (const Text& oldID, const Text& newID))

// The user's own record and presence (logged in).
TESSARO_ENDPOINT(User_Current, UserModel, ())
TESSARO_ENDPOINT(User_Update, UserModel,
                 (std::optional<std::int32_t> age = std::nullopt, std::optional<std::int32_t> avatar = std::nullopt,
                  const Text& gender = std::nullopt, const Text& displayName = std::nullopt,
                  const Text& continent = std::nullopt, const Text& country = std::nullopt))
using Gamestates = tsl::ordered_map<std::string, std::int32_t>;
TESSARO_ENDPOINT(User_GetGamestates, Gamestates, ())
TESSARO_ENDPOINT(User_GetOnline, OnlineModel, (const Text& vantuID))
// `duration` is sent in whole milliseconds, the fraction cut off.
TESSARO_ENDPOINT(User_SetOnline, OnlineModel,
                 (const Text& playSession, Quorbit::TimeSpan duration, const Text& gameState = std::nullopt))
// Claims (forceSession) or checks the single play session; `durationSeconds` goes out as
// milliseconds. Success false names the session that holds the account elsewhere.
TESSARO_ENDPOINT(User_CheckAndSetPlaySession, SetPlaySessionResponse,
                 (std::int64_t durationSeconds, const Text& gameState, bool forceSession))

// The user lookup (anonymous): the reply's "users" by key, in reply order.
using UsersByKey = tsl::ordered_map<std::string, UserModel>;
class User_Find : public Endpoint<UsersByKey> {
 public:
  // Sent as "email", "txapiID", "provider", "displayName".
  enum class Method : std::int32_t { EMAIL = 0, Vantu_ID = 1, PROVIDER_ID = 2, DISPLAY_NAME = 3 };
  using ResultType = UsersByKey;
  using Endpoint::Endpoint;
  // A method outside the four fails with "User_Find:: method parameter can't be null", no request.
  engine::Task<UsersByKey> Call(Method method, const std::optional<std::vector<std::string>>& keys,
                                bool includeOnlineStatus = false);

 protected:
  UsersByKey Receive(const std::string& json) override;
};

}  // namespace Tessaro
