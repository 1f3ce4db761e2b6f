#include "src/backend/endpoints/UserEndpoints.h"

#include <string>

#include "src/backend/endpoints/EndpointDefinitions.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace {

using P = const Text&;

// A login reply is only usable with both records: an identity needs the user's id and the session.
LoginResponseModel ReadLogin(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  LoginResponseModel login;
  ReadReply(RequireWrapper(data, root, "user"), root.Member("user"), login.user);
  ReadReply(RequireWrapper(data, root, "session"), root.Member("session"), login.session);
  return login;
}

OnlineModel ReadOnline(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  const JsonPath at = root.Member("online");
  const Json& online = RequireWrapper(data, root, "online");
  OnlineModel model;
  std::int32_t expiresIn = 0;
  ReadReplyMember(online, at, "hasSession", model.IsOnline);
  ReadReplyMember(online, at, "sessionID", model.PlaySession);
  ReadReplyMember(online, at, "expiresIn", expiresIn);
  model.ExpiresIn = Quorbit::TimeSpan::FromTicks(expiresIn * Quorbit::TimeSpan::TicksPerMillisecond);
  return model;
}

const char* LinkProviderCode(AuthProviderType type) {
  switch (type) {
    case AuthProviderType::GAMECENTRE: return "gc";
    case AuthProviderType::GOOGLEPLAY: return "gp";
    case AuthProviderType::STEAM: return "steam";
    case AuthProviderType::APPLE: return "apl";
    default: return nullptr;
  }
}

const char* FindMethodText(User_Find::Method method) {
  switch (method) {
    case User_Find::Method::EMAIL: return "email";
    case User_Find::Method::Vantu_ID: return "txapiID";
    case User_Find::Method::PROVIDER_ID: return "provider";
    case User_Find::Method::DISPLAY_NAME: return "displayName";
  }
  return nullptr;
}

}  // namespace

// class, action name, path, parameters, arguments in the service's key order.
TESSARO_CALL(User_CreateApple, "User_CreateApple", "/user/create/apple", (P identifier, P confirmation, P displayName),
             {{"username", Arg(displayName)}, {"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_CreateFacebook, "User_CreateFacebook", "/user/create/facebook", (P accessToken, P displayName),
             {{"displayName", Arg(displayName)}, {"accessToken", Arg(accessToken)}})
TESSARO_CALL(User_CreateGameCentre, "User_CreateGameCentre", "/user/create/gamecenter",
             (P identifier, P confirmation, P displayName),
             {{"username", Arg(displayName)}, {"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_CreateGameCircle, "User_CreateGameCircle", "/user/create/gamecircle",
             (P identifier, P confirmation, P displayName),
             {{"username", Arg(displayName)}, {"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_CreateGooglePlay, "User_CreateGooglePlay", "/user/create/googleplay",
             (P identifier, P confirmation, P displayName),
             {{"username", Arg(displayName)}, {"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_CreateKong, "User_CreateKong", "/user/create/kongregate", (P userID, P gameAuthToken, P displayName),
             {{"displayName", Arg(displayName)}, {"userid", Arg(userID)}, {"token", Arg(gameAuthToken)}})
TESSARO_CALL(User_CreateVantu, "User_CreateVantu", "/user/create/quillo", (P email, P password, P displayName),
             {{"username", Arg(displayName)}, {"email", Arg(email)}, {"password", Arg(password)}})
TESSARO_CALL(User_CreateVuRO, "User_CreateVuRO", "/user/create/vuro", (P userID, P token, P displayName),
             {{"userid", Arg(userID)}, {"displayName", Arg(displayName)}, {"token", Arg(token)}})
TESSARO_CALL(User_CreateSteam, "User_CreateSteam", "/user/create/steam", (P steamID, P confirmation, P displayName),
             {{"username", Arg(displayName)}, {"identifier", Arg(steamID)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_CreateXbox, "User_CreateXbox", "/user/create/xbox", (P xboxID, P confirmation, P displayName),
             {{"username", Arg(displayName)}, {"identifier", Arg(xboxID)}, {"confirmation", Arg(confirmation)}})

TESSARO_CALL(User_LoginApple, "User_LoginApple", "/user/login/apple", (P identifier, P confirmation),
             {{"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_LoginFacebook, "User_LoginFacebook", "/user/login/facebook", (P accessToken),
             {{"accessToken", Arg(accessToken)}})
TESSARO_CALL(User_LoginGameCentre, "User_LoginGameCentre", "/user/login/gamecenter", (P identifier, P confirmation),
             {{"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_LoginGameCircle, "User_LoginGameCircle", "/user/login/gamecircle", (P identifier, P confirmation),
             {{"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_LoginGooglePlay, "User_LoginGooglePlay", "/user/login/googleplay", (P identifier, P confirmation),
             {{"identifier", Arg(identifier)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_LoginKong, "User_LoginKong", "/user/login/kongregate", (P userID, P gameAuthToken),
             {{"userid", Arg(userID)}, {"token", Arg(gameAuthToken)}})
TESSARO_CALL(User_LoginVantu, "User_LoginVantu", "/user/login/quillo", (P email, P password),
             {{"email", Arg(email)}, {"password", Arg(password)}})
TESSARO_CALL(User_LoginVuRO, "User_LoginVuRO", "/user/login/vuro", (P userID, P token),
             {{"userid", Arg(userID)}, {"token", Arg(token)}})
TESSARO_CALL(User_LoginSteam, "User_LoginGameSteam", "/user/login/steam", (P steamID, P confirmation),
             {{"identifier", Arg(steamID)}, {"confirmation", Arg(confirmation)}})
TESSARO_CALL(User_LoginXbox, "User_LoginXbox", "/user/login/xbox", (P xboxID, P confirmation),
             {{"identifier", Arg(xboxID)}, {"confirmation", Arg(confirmation)}})

TESSARO_CALL(User_LinkEmail, "User_LinkEmail", "/user/link/quillo/session", (P email, P password),
             {{"email", Arg(email)}, {"password", Arg(password)}})
TESSARO_CALL(User_LinkFacebook, "User_LinkFacebook", "/user/link/facebook/session", (P accessToken),
             {{"accessToken", Arg(accessToken)}})
TESSARO_CALL(User_LinkGameCenterPlayerIDs, "User_MergeGameCenterIDs", "/user/link/gamecenter/merge", (P oldID, P newID),
             {{"identifiers", Json::array({Arg(oldID), Arg(newID)})}})

TESSARO_CALL_EMPTY(User_Current, "User_Current", "/user/current")
TESSARO_CALL(User_Update, "User_Update", "/user/update",
             (std::optional<std::int32_t> age, std::optional<std::int32_t> avatar, P gender, P displayName,
              P continent, P country),
             {{"age", Arg(age)}, {"gender", Arg(gender)}, {"country", Arg(country)}, {"displayName", Arg(displayName)},
              {"continent", Arg(continent)}, {"avatar", Arg(avatar)}})
TESSARO_CALL_EMPTY(User_GetGamestates, "User_GetGamestates", "/user/online/gamestate")
TESSARO_CALL(User_GetOnline, "User_GetOnline", "/user/online/check", (P vantuID), {{"txapiID", Arg(vantuID)}})
TESSARO_CALL(User_SetOnline, "User_SetOnline", "/user/online", (P playSession, Quorbit::TimeSpan duration, P gameState),
             {{"sessionID", Arg(playSession)}, {"duration", Arg(duration)}, {"gamestate", Arg(gameState)}})
TESSARO_CALL(User_CheckAndSetPlaySession, "User_CheckAndSetPlaySession", "/user/online/singleSession",
             (std::int64_t durationSeconds, P gameState, bool forceSession),
             {{"duration", durationSeconds * 1000}, {"gamestate", Arg(gameState)}, {"makeCurrent", forceSession}})

engine::Task<UserModel> User_LinkPlatform::Call(AuthProviderType authProvider, P identifier, P confirmation) {
  const char* code = LinkProviderCode(authProvider);
  if (!code) {
    return engine::Task<UserModel>::FromException(std::make_exception_ptr(Quorbit::ArgumentException(
        std::string("invalid auth provider for linking: ") + AuthProviderTypeName(authProvider))));
  }
  return SendMessage(Message("User_LinkPlatform", "/user/link/provider/session",
                             Serialise(Json{{"provider", code}, {"identifier", Arg(identifier)},
                                            {"confirmation", Arg(confirmation)}})));
}

engine::Task<UsersByKey> User_Find::Call(Method method, const std::optional<std::vector<std::string>>& keys,
                                         bool includeOnlineStatus) {
  const char* text = FindMethodText(method);
  if (!text) {
    return engine::Task<UsersByKey>::FromException(
        std::make_exception_ptr(Quorbit::ArgumentNullException("", "User_Find:: method parameter can't be null")));
  }
  return SendMessage(Message("User_Find", "/user/search",
                             Serialise(Json{{"method", text}, {"keys", Arg(keys)},
                                            {"includeOnlineStatus", includeOnlineStatus}})));
}

TESSARO_RECEIVE_WRAPPED(User_CreateApple, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateFacebook, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateGameCentre, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateGameCircle, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateGooglePlay, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateKong, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateVantu, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateVuRO, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateSteam, "user")
TESSARO_RECEIVE_WRAPPED(User_CreateXbox, "user")
TESSARO_RECEIVE_WRAPPED(User_LinkEmail, "user")
TESSARO_RECEIVE_WRAPPED(User_LinkFacebook, "user")
TESSARO_RECEIVE_WRAPPED(User_LinkPlatform, "user")
TESSARO_RECEIVE_WRAPPED(User_Current, "user")
TESSARO_RECEIVE_WRAPPED(User_Update, "user")
TESSARO_RECEIVE_FIELD(User_LinkGameCenterPlayerIDs, "done")
TESSARO_RECEIVE_FIELD(User_GetGamestates, "gamestate")
TESSARO_RECEIVE_FIELD(User_Find, "users")

#define TESSARO_RECEIVE_LOGIN(Name) \
  LoginResponseModel Name::Receive(const std::string& json) { return ReadLogin(json); }
TESSARO_RECEIVE_LOGIN(User_LoginApple)
TESSARO_RECEIVE_LOGIN(User_LoginFacebook)
TESSARO_RECEIVE_LOGIN(User_LoginGameCentre)
TESSARO_RECEIVE_LOGIN(User_LoginGameCircle)
TESSARO_RECEIVE_LOGIN(User_LoginGooglePlay)
TESSARO_RECEIVE_LOGIN(User_LoginKong)
TESSARO_RECEIVE_LOGIN(User_LoginVantu)
TESSARO_RECEIVE_LOGIN(User_LoginVuRO)
TESSARO_RECEIVE_LOGIN(User_LoginSteam)
TESSARO_RECEIVE_LOGIN(User_LoginXbox)
#undef TESSARO_RECEIVE_LOGIN

OnlineModel User_GetOnline::Receive(const std::string& json) { return ReadOnline(json); }
OnlineModel User_SetOnline::Receive(const std::string& json) { return ReadOnline(json); }

SetPlaySessionResponse User_CheckAndSetPlaySession::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  const JsonPath at = root.Member("online");
  const Json& online = RequireWrapper(data, root, "online");
  SetPlaySessionResponse::AnotherSession other;
  bool active = false;
  bool hasSession = false;
  OptionalText gamestate;
  // Every named member is read (and so checked), though only two decide the result.
  ReadReplyMember(online, at, "sessionID", other.SessionID);
  ReadReplyMember(online, at, "expiresIn", other.ExpiresIn);
  ReadReplyMember(online, at, "currentSessionIsActive", active);
  ReadReplyMember(online, at, "hasSession", hasSession);
  ReadReplyMember(online, at, "gamestate", gamestate);
  SetPlaySessionResponse response;
  response.Success = active;
  if (!active) response.OtherSession = std::move(other);
  return response;
}

}  // namespace Tessaro
