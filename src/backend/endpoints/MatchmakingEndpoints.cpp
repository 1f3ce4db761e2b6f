#include "src/backend/endpoints/MatchmakingEndpoints.h"

#include "src/backend/endpoints/EndpointDefinitions.h"

namespace Tessaro {

namespace {

using P = const Text&;

Json Rules(const std::vector<MatchMakingRule>& rules) {
  Json list = Json::array();
  for (const MatchMakingRule& r : rules)
    list.push_back(Json{{"parameter", r.ParameterName}, {"excludedValues", r.MustNotMatch}, {"allowedValues", r.MustMatch}});
  return list;
}

Json Metadata(const std::map<std::string, std::string>& values) {
  Json object = Json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object;
}

// The optional quick-match keys, each only when it applies.
void AddQuickOptions(Json& args, const TextList& restrictions, const MatchFilter* filter, std::int32_t maxPlayers,
                     P faction) {
  if (restrictions) args["restrictions"] = *restrictions;
  if (filter && *filter) {
    Json object = Json::object();
    for (const auto& [key, values] : **filter) object[key] = values;
    args["filter"] = std::move(object);
  }
  if (maxPlayers > 0) args["maxPlayers"] = maxPlayers;
  if (faction) args["faction"] = *faction;
}

std::vector<std::string> One(const std::string& value) { return {value}; }

}  // namespace

::engine::Task<Matchmaking_Create::ResultType> Matchmaking_Create::Call(const MatchMakingParameters& p) {
  const Json args{{"maxPlayers", p.MaxPlayers},
                  {"bucket", Arg(p.Bucket)},
                  {"metadata", Metadata(p.LobbyParameters)},
                  {"expiresIn", Arg(p.ExpiresIn)},
                  {"unique", p.Unique},
                  {"prettyName", p.PrettyName},
                  {"enforcePlayerCount", p.EnforceCreatedMaxPlayers},
                  {"onCellConnection", p.OnMobileData},
                  {"joinGroup", p.AlsoJoinMatchmakingGroup}};
  return SendMessage(Message("Matchmaking_Create", HasVantuAccount() ? "/matchmaking/create" : "/matchmaking/anon/create",
                             Serialise(args)));
}

::engine::Task<Matchmaking_Create::ResultType> Matchmaking_Create::Call(const std::string& bucket,
                                                                         std::int32_t maxPlayers,
                                                                         Quorbit::TimeSpan expiresIn) {
  MatchMakingParameters p;
  p.MaxPlayers = maxPlayers;
  p.ExpiresIn = expiresIn;
  p.SetBucket(bucket);
  return Call(p);
}

::engine::Task<Matchmaking_Find::ResultType> Matchmaking_Find::Call(MatchMakingParameters& p, P userID) {
  if (p.MaxAttempts <= 0) p.MaxAttempts = 1;
  Json args{{"buckets", p.SearchBuckets},
            {"maxPlayers", p.MaxPlayers},
            {"maxRetries", p.MaxAttempts - 1},
            {"retryDelay", Arg(p.RetryDelay)},
            {"excludeMatches", p.ExcludeLobbyIDs},
            {"metadataFilter", Rules(p.SearchRules)}};
  if (userID && !HasVantuAccount()) args["userID"] = *userID;
  return SendMessage(Message("Matchmaking_Find", "/matchmaking/find", Serialise(args)));
}

::engine::Task<Matchmaking_Find::ResultType> Matchmaking_Find::Call(const std::vector<std::string>& buckets,
                                                                     std::int32_t maxPlayers) {
  MatchMakingParameters p;
  p.MaxPlayers = maxPlayers;
  p.AddSearchBuckets(buckets);
  return Call(p);
}

TESSARO_CALL_EMPTY(Matchmaking_FindLocal, "Matchmaking_FindLocal", "/matchmaking/find/local")

::engine::Task<Matchmaking_Join::ResultType> Matchmaking_Join::Call(P lobbyID, const MatchMakingParameters& p) {
  const Json args{{"matchID", Arg(lobbyID)},
                  {"maxPlayers", p.MaxPlayers},
                  {"expiresIn", Arg(p.ExpiresIn)},
                  {"leaveMatchIn", Arg(p.CanBePurgedAfter)},
                  {"joinGroup", p.AlsoJoinMatchmakingGroup}};
  return SendMessage(
      Message("Matchmaking_Join", HasVantuAccount() ? "/matchmaking/join" : "/matchmaking/anon/join", Serialise(args)));
}

::engine::Task<Matchmaking_Join::ResultType> Matchmaking_Join::Call(P lobbyID, std::int32_t maxPlayers) {
  MatchMakingParameters p;
  p.MaxPlayers = maxPlayers;
  return Call(lobbyID, p);
}

// An explicit player id names someone the session may not be: always the anonymous path then.
::engine::Task<Matchmaking_Leave::ResultType> Matchmaking_Leave::Call(P lobbyID, P playerGlobalID) {
  const bool loggedInPath = !playerGlobalID && HasVantuAccount();
  const Json args{{"matchID", Arg(lobbyID)}, {"playerGlobalID", playerGlobalID.value_or(NoVantuID())}};
  return SendMessage(
      Message("Matchmaking_Leave", loggedInPath ? "/matchmaking/leave" : "/matchmaking/anon/leave", Serialise(args)));
}

TESSARO_CALL(Matchmaking_Purge, "Matchmaking_Purge", "/matchmaking/purge", (P lobbyID), {{"matchID", Arg(lobbyID)}})
TESSARO_CALL(Matchmaking_Migrate, "Matchmaking_Migrate", "/matchmaking/migrate",
             (P lobbyID, P currentBucket, P newBucket),
             {{"matchID", Arg(lobbyID)}, {"previousBucket", Arg(currentBucket)}, {"newBucket", Arg(newBucket)}})
TESSARO_CALL_EMPTY(Matchmaking_Region, "Matchmaking_Region", "/matchmaking/region")
TESSARO_CALL(Matchmaking_Delete, "Matchmaking_Remove", "/matchmaking/remove", (P lobbyID), {{"matchID", Arg(lobbyID)}})
TESSARO_CALL(Matchmaking_GetInfo, "Matchmaking_GetInfo", "/matchmaking/get", (P lobbyID), {{"matchID", Arg(lobbyID)}})
TESSARO_CALL(Matchmaking_GetGroups, "Matchmaking_GetGroup", "/matchmaking/group/get",
             (const std::vector<std::string>& groupIDs), {{"groups", groupIDs}})

// The wire name is taken before the message is built, so an undefined type sends nothing.
::engine::Task<Matchmaking_SendInvites::ResultType> Matchmaking_SendInvites::Call(
    P lobbyID, P inviteMetadata, const std::vector<std::string>& recipients, InviteType lobbyType,
    std::optional<Quorbit::TimeSpan> expiry) {
  const std::string type = LobbyInviteTypeExtensions::ToStringOverride(lobbyType);
  const Json args{{"matchID", Arg(lobbyID)},
                  {"providerIds", recipients},
                  {"type", type},
                  {"metadata", Arg(inviteMetadata)},
                  {"expiresIn", Arg(expiry.value_or(Quorbit::TimeSpan::FromMinutes(5)))}};
  return SendMessage(Message("Matchmaking_SendInvites", "/matchmaking/invite/set", Serialise(args)));
}

::engine::Task<Matchmaking_SendInvites::ResultType> Matchmaking_SendInvites::Call(
    P lobbyID, P inviteMetadata, const std::string& recipient, InviteType lobbyType,
    std::optional<Quorbit::TimeSpan> expiry) {
  return Call(lobbyID, inviteMetadata, One(recipient), lobbyType, expiry);
}

::engine::Task<Matchmaking_GetInvites::ResultType> Matchmaking_GetInvites::Call(
    const std::vector<std::string>& recipientIDs, InviteType lobbyType) {
  const std::string type = LobbyInviteTypeExtensions::ToStringOverride(lobbyType);
  const Json args{{"providerIds", recipientIDs}, {"type", type}};
  return SendMessage(Message("Matchmaking_GetInvites", "/matchmaking/invite/get", Serialise(args)));
}

::engine::Task<Matchmaking_GetInvites::ResultType> Matchmaking_GetInvites::Call(const std::string& recipientID,
                                                                               InviteType lobbyType) {
  return Call(One(recipientID), lobbyType);
}

::engine::Task<Matchmaking_RemoveInvites::ResultType> Matchmaking_RemoveInvites::Call(P lobbyID, P recipientID,
                                                                                     InviteType lobbyType) {
  const std::string type = LobbyInviteTypeExtensions::ToStringOverride(lobbyType);
  const Json args{{"matchID", Arg(lobbyID)}, {"providerId", Arg(recipientID)}, {"type", type}};
  return SendMessage(Message("Matchmaking_RemoveInvites", "/matchmaking/invite/remove", Serialise(args)));
}

::engine::Task<Matchmaking_Play::ResultType> Matchmaking_Play::Call(P bucket, std::int32_t score, P playerID,
                                                                     const TextList& restrictions,
                                                                     const MatchFilter& filter,
                                                                     std::int32_t maxPlayers, P faction) {
  Json args{{"bucket", Arg(bucket)}, {"score", score}, {"identifier", Arg(playerID)}};
  AddQuickOptions(args, restrictions, &filter, maxPlayers, faction);
  return SendMessage(Message("Matchmaking_Play", "/matchmaking/play", Serialise(args)));
}

::engine::Task<Matchmaking_Cancel::ResultType> Matchmaking_Cancel::Call(P bucket, P playerID,
                                                                         const TextList& restrictions,
                                                                         std::int32_t maxPlayers, P faction) {
  Json args{{"bucket", Arg(bucket)}, {"identifier", Arg(playerID)}};
  AddQuickOptions(args, restrictions, nullptr, maxPlayers, faction);
  return SendMessage(Message("Matchmaking_Cancel", "/matchmaking/play/cancel", Serialise(args)));
}

::engine::Task<Matchmaking_Play_LoggedIn::ResultType> Matchmaking_Play_LoggedIn::Call(
    P bucket, std::int32_t score, const TextList& restrictions, const MatchFilter& filter, std::int32_t maxPlayers,
    P faction) {
  Json args{{"bucket", Arg(bucket)}, {"score", score}};
  AddQuickOptions(args, restrictions, &filter, maxPlayers, faction);
  return SendMessage(Message("Matchmaking_Play_LoggedIn", "/matchmaking/play", Serialise(args)));
}

::engine::Task<Matchmaking_Cancel_LoggedIn::ResultType> Matchmaking_Cancel_LoggedIn::Call(
    P bucket, const TextList& restrictions, std::int32_t maxPlayers, P faction) {
  Json args{{"bucket", Arg(bucket)}};
  AddQuickOptions(args, restrictions, nullptr, maxPlayers, faction);
  return SendMessage(Message("Matchmaking_Cancel_LoggedIn", "/matchmaking/play/cancel", Serialise(args)));
}

TESSARO_RECEIVE_DATA(Matchmaking_Create)
TESSARO_RECEIVE_DATA(Matchmaking_Find)
TESSARO_RECEIVE_DATA(Matchmaking_Join)
TESSARO_RECEIVE_FIELD(Matchmaking_Leave, "leftMatch")
TESSARO_RECEIVE_FIELD(Matchmaking_Purge, "removed")
TESSARO_RECEIVE_FIELD(Matchmaking_Migrate, "success")
TESSARO_RECEIVE_FIELD(Matchmaking_Region, "region")
TESSARO_RECEIVE_FIELD(Matchmaking_Delete, "removed_match")
TESSARO_RECEIVE_FIELD(Matchmaking_GetInfo, "match")
TESSARO_RECEIVE_FIELD(Matchmaking_GetGroups, "groups")
TESSARO_RECEIVE_DATA(Matchmaking_Play)
TESSARO_RECEIVE_FIELD(Matchmaking_Cancel, "canceled")
TESSARO_RECEIVE_DATA(Matchmaking_Play_LoggedIn)
TESSARO_RECEIVE_FIELD(Matchmaking_Cancel_LoggedIn, "canceled")

Matchmaking_FindLocal::ResultType Matchmaking_FindLocal::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  ResultType result;
  const auto it = data.find("matches");
  if (it == data.end() || it->is_null()) return result;
  const JsonPath path = JsonPath::Root().Member("matches");
  std::size_t i = 0;
  for (const Json& entry : Quorbit::OrderedJson::RequireArray(*it, path))
    result.push_back(ReadLocalNetworkLobby(entry, path.Element(i++)));
  return result;
}

#define TESSARO_RECEIVE_INVITES(Name)                           \
  Name::ResultType Name::Receive(const std::string& json) {     \
    return LobbyInviteModel::DeserialiseVantuResponse(json);    \
  }
TESSARO_RECEIVE_INVITES(Matchmaking_SendInvites)
TESSARO_RECEIVE_INVITES(Matchmaking_GetInvites)
TESSARO_RECEIVE_INVITES(Matchmaking_RemoveInvites)
#undef TESSARO_RECEIVE_INVITES

}  // namespace Tessaro
