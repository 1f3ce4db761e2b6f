/*
 * Sends the friend, friend setting and social network requests and reads their replies, adding
 * ReadReply overloads for the friend types so that the shared member and list readers can handle
 * them. Enum arguments that travel by name are translated before a message is built, and a value
 * without a name ends in a failed task instead of a request. Several Receive methods are written
 * out because their replies nest the flag, consist of a bare flag, or make one member depend on
 * another.
 */
#include "src/backend/endpoints/SocialEndpoints.h"

#include <string>

#include "src/backend/endpoints/EndpointDefinitions.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace {

using P = const Text&;

// Starting from Json::object() makes an empty state serialise as {}; a default Json would be null.
// Names keep the map's insertion order.
Json GameStateJson(const GameStateValues& values) {
  Json out = Json::object();
  for (const auto& [name, value] : values) out[name] = value;
  return out;
}

}  // namespace

// Gives null for a number cast to the enum that matches neither setting, so callers must test the
// result before using it as text.
const char* FriendSettingName(FriendSetting value) {
  switch (value) {
    case FriendSetting::on: return "on";
    case FriendSetting::off: return "off";
  }
  return nullptr;
}

// Names match exactly, so "On" is refused. Text that is neither name fails with the two accepted
// names in the message and is not tried as a number.
void ReadReply(const Json& value, const JsonPath& path, FriendSetting& out) {
  // The service names settings as the client sends them; a plain number is read as well.
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text == "on" || text == "off") {
      out = text == "on" ? FriendSetting::on : FriendSetting::off;
      return;
    }
    Quorbit::OrderedJson::ThrowTypeError(path, "\"on\" or \"off\"", value);
  }
  Quorbit::OrderedJson::Read(value, path, out);
}

// Read as a number only, in line with Friends_Update, which sends the status as its integer value.
void ReadReply(const Json& value, const JsonPath& path, FriendStatus& out) { Quorbit::OrderedJson::Read(value, path, out); }

// The wire name of the friend's id differs from the field: "txapiID" fills VantuID, just as the
// requests send theirs as "friendtxapiID".
void ReadReply(const Json& value, const JsonPath& path, FriendModel& out) {
  const Json& o = Quorbit::OrderedJson::RequireObject(value, path);
  ReadReplyMember(o, path, "txapiID", out.VantuID);
  ReadReplyMember(o, path, "status", out.Status);
  ReadReplyMember(o, path, "displayName", out.DisplayName);
  ReadReplyMember(o, path, "gameState", out.GameState);
}

void ReadReply(const Json& value, const JsonPath& path, FriendsListResponse& out) {
  const Json& o = Quorbit::OrderedJson::RequireObject(value, path);
  ReadReplyMember(o, path, "friendsList", out.Friends);
  ReadReplyMember(o, path, "settings", out.Settings);
}

// The four calls share one argument and differ in path alone. The path need not follow the method
// name: Friends_Cancel posts to "/friends/reject".
#define TESSARO_FRIEND_CALL(Name, Path) \
  TESSARO_CALL(Name, #Name, Path, (P vantuID), {{"friendtxapiID", Arg(vantuID)}})
TESSARO_FRIEND_CALL(Friends_Request, "/friends/request")
TESSARO_FRIEND_CALL(Friends_Accept, "/friends/accept")
TESSARO_FRIEND_CALL(Friends_Cancel, "/friends/reject")
TESSARO_FRIEND_CALL(Friends_Block, "/friends/block")
#undef TESSARO_FRIEND_CALL

TESSARO_CALL_EMPTY(Friends_List, "Friends_List", "/friends/list")
TESSARO_CALL(Friends_Update, "Friends_Update", "/friends/update", (P friendVantuID, FriendStatus newStatus),
             {{"friendtxapiID", Arg(friendVantuID)}, {"status", static_cast<std::int32_t>(newStatus)}})
TESSARO_CALL(Friends_SetGameState, "Friends_SetGameState", "/friends/status",
             (const GameStateValues& ownGameState, std::optional<Quorbit::TimeSpan> expiresIn),
             {{"status", GameStateJson(ownGameState)},
              {"expiresIn", expiresIn ? WholeMilliseconds(*expiresIn) : std::int64_t{120'000}}})
TESSARO_CALL_EMPTY(Social_Status, "Social_Status", "/social/status")
TESSARO_CALL(Social_GetLeaderboard, "Social_GetLeaderboard", "/social/leaderboard/get", (P type, P name),
             {{"type", Arg(type)}, {"leaderboard", Arg(name)}})

engine::Task<bool> Friends_Settings::Call(P settingName, FriendSetting value) {
  const char* name = FriendSettingName(value);
  // The error is carried by the returned task, so it surfaces where the task is awaited. A value
  // cast from 7 yields "undefined setting: 7".
  if (!name) {
    return engine::Task<bool>::FromException(std::make_exception_ptr(Quorbit::ArgumentOutOfRangeException(
        "value", "Friends_Settings:: undefined setting: " + std::to_string(static_cast<std::int32_t>(value)))));
  }
  return SendMessage(
      Message("Friends_Settings", "/friends/settings", Serialise(Json{{"setting", Arg(settingName)}, {"value", name}})));
}

engine::Task<bool> Social_Reconnect::Call(SocialLeaderboardProvider provider, P token) {
  // These codes must stay equal to the keys under which the OauthTokensModel reader finds the
  // tokens.
  const char* code = provider == SocialLeaderboardProvider::FACEBOOK  ? "fb"
                     : provider == SocialLeaderboardProvider::TWITCH ? "tw"
                                                                      : nullptr;
  if (!code) {
    return engine::Task<bool>::FromException(std::make_exception_ptr(Quorbit::ArgumentException(
        "Social_Reconnect:: undefined provider: " + std::to_string(static_cast<std::int32_t>(provider)))));
  }
  return SendMessage(
      Message("Social_Reconnect", "/social/reconnect", Serialise(Json{{"provider", code}, {"accessToken", Arg(token)}})));
}

TESSARO_RECEIVE_FIELD(Friends_Request, "success")
TESSARO_RECEIVE_FIELD(Friends_Accept, "success")
TESSARO_RECEIVE_FIELD(Friends_Cancel, "success")
TESSARO_RECEIVE_FIELD(Friends_Block, "success")
TESSARO_RECEIVE_DATA(Friends_List)
TESSARO_RECEIVE_FIELD(Friends_Update, "success")
TESSARO_RECEIVE_FIELD(Friends_SetGameState, "success")
TESSARO_RECEIVE_DATA(Social_Status)

bool Friends_Settings::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  bool success = false;
  // The flag sits one level down: {"success":{"success":true}} gives true, while {} and
  // {"success":null} give false. A bare {"success":true} fails, since the outer member must be an
  // object.
  if (const auto it = data.find("success"); it != data.end() && !it->is_null())
    ReadReplyMember(Quorbit::OrderedJson::RequireObject(*it, root.Member("success")), root.Member("success"), "success",
                    success);
  return success;
}

bool Social_Reconnect::Receive(const std::string& json) {
  // The data is a bare true or false, which ParseReplyObject would refuse, so the text is parsed
  // directly.
  const Json data = Json::parse(json);
  bool result = false;
  ReadReply(data, JsonPath::Root(), result);
  return result;
}

std::vector<ScoreModel> Social_GetLeaderboard::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  bool loaded = false;
  // Optional so that a null "scores" reads as absent; a plain vector would demand an array. The
  // list is flat here, without the above/equal/below split of the leaderboard replies.
  std::optional<std::vector<ScoreModel>> scores;
  ReadReplyMember(data, root, "loaded", loaded);
  ReadReplyMember(data, root, "scores", scores);
  // Tested after both members are read, so malformed scores fail the call even when "loaded" is
  // false. Otherwise {"loaded":false} gives an empty list, whatever scores came with it.
  if (!loaded) return {};
  return scores.value_or(std::vector<ScoreModel>{});
}

}  // namespace Tessaro
