#include "src/backend/endpoints/GuildEndpoints.h"

#include <limits>
#include <stdexcept>

#include "src/backend/endpoints/EndpointDefinitions.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace OJ = Quorbit::OrderedJson;

const char* GuildStatusExtensions::Name(GuildStatus s) {
  switch (s) {
    case GuildStatus::OPEN:
      return "OPEN";
    case GuildStatus::FILTERED:
      return "FILTERED";
    case GuildStatus::CLOSED:
      return "CLOSED";
    case GuildStatus::DISBANDED:
      return "DISBANDED";
  }
  throw Quorbit::ArgumentException("undefined guild status " + std::to_string(static_cast<std::int32_t>(s)));
}

namespace {

using P = const Text&;

std::int32_t Flags(GuildMembershipState s) { return static_cast<std::int32_t>(s); }

const Json& Member(const Json& object, const JsonPath& path, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) throw std::runtime_error(path.Member(key).ToString() + " is missing");
  return *it;
}

// The guild as the service sends it, handed on as a GuildModel; "statusInfo" is required.
GuildModel ReadGuild(const Json& value, const JsonPath& path) {
  const Json& o = OJ::RequireObject(value, path);
  GuildModel g;
  ReadReplyMember(o, path, "guildID", g.guildID);
  ReadReplyMember(o, path, "name", g.name);
  ReadReplyMember(o, path, "owner", g.owner);
  ReadReplyMember(o, path, "numMembers", g.numMembers);
  ReadReplyMember(o, path, "numMembersPending", g.numMembersPending);
  ReadReplyMember(o, path, "full", g.full);
  ReadReplyMember(o, path, "maximumMembers", g.maxMembers);
  ReadReplyMember(o, path, "tagline", g.tagline);
  const JsonPath sp = path.Member("statusInfo");
  const Json& status = OJ::RequireObject(Member(o, path, "statusInfo"), sp);
  std::int32_t id = 0;
  ReadReplyMember(status, sp, "id", id);
  g.status = static_cast<GuildStatus>(id);
  return g;
}

GuildList ReadGuilds(const Json& data, const JsonPath& root) {
  const JsonPath at = root.Member("guilds");
  GuildList guilds;
  std::size_t i = 0;
  for (const Json& entry : OJ::RequireArray(Member(data, root, "guilds"), at)) guilds.push_back(ReadGuild(entry, at.Element(i++)));
  return guilds;
}

GuildMemberModel ReadMember(const Json& value, const JsonPath& path) {
  const Json& o = OJ::RequireObject(value, path);
  GuildMemberModel m;
  ReadReplyMember(o, path, "txapiID", m.txapiID);
  std::int32_t permissions = 0;
  ReadReplyMember(o, path, "permissions", permissions);
  m.permissions = static_cast<GuildMembershipState>(permissions);
  return m;
}

GuildMembershipState ReadPermissionChange(const std::string& json) {
  const Json data = ParseReplyObject(json);
  bool success = false;
  std::int32_t permission = 0;
  ReadReplyMember(data, JsonPath::Root(), "success", success);
  if (!success) throw std::runtime_error("Vantu couldnt change guild permissions.");
  ReadReplyMember(data, JsonPath::Root(), "newPermission", permission);
  return static_cast<GuildMembershipState>(permission);
}

Json StatusNames(const std::vector<GuildStatus>& statuses) {
  Json names = Json::array();
  for (GuildStatus s : statuses) names.push_back(GuildStatusExtensions::Name(s));
  return names;
}

}  // namespace

TESSARO_CALL(Guild_GetInfo, "Guild_GetInfo", "/guild/get/id/multi", (const std::vector<std::string>& guildIDs),
             {{"guildIDs", guildIDs}})
::engine::Task<Guild_GetInfo::ResultType> Guild_GetInfo::Call(const std::string& guildID) {
  return Call(std::vector<std::string>{guildID});
}
TESSARO_CALL(Guild_GetInfoByName, "Guild_GetInfo", "/guild/get/name", (P guildName), {{"name", Arg(guildName)}})
TESSARO_CALL(Guild_ListAll, "Guild_ListAll", "/guild/list",
             (const std::vector<GuildStatus>& statusFilter, bool includeFullGuilds, std::int32_t maxResults),
             {{"validStatus", StatusNames(statusFilter)}, {"showFull", includeFullGuilds}, {"maximumGuilds", maxResults}})
TESSARO_CALL(Guild_Search, "Guild_Search", "/guild/search", (P searchQuery, std::int32_t limit, std::int32_t offset),
             {{"searchQuery", Arg(searchQuery)}, {"limit", limit}, {"offset", offset}})
TESSARO_CALL(Guild_CheckName, "Guild_CheckName", "/guild/valid/name", (P guildName), {{"name", Arg(guildName)}})
TESSARO_CALL(Guild_Create, "Guild_Create", "/guild/create",
             (P name, GuildStatus status, std::int32_t maxMembers, P tagLine),
             {{"name", Arg(name)},
              {"status", GuildStatusExtensions::Name(status)},
              {"maximumMembers", maxMembers},
              {"tagline", Arg(tagLine)}})
TESSARO_CALL(Guild_Update, "Guild_Update", "/guild/update",
             (P guildID, P newName, GuildStatus newStatus, std::int32_t newMaxMembers, P newTagLine),
             {{"guildID", Arg(guildID)},
              {"name", Arg(newName)},
              {"status", GuildStatusExtensions::Name(newStatus)},
              {"maximumMembers", newMaxMembers},
              {"tagline", Arg(newTagLine)}})
TESSARO_CALL(Guild_Join, "Guild_Join", "/guild/members/join", (P guildID), {{"guildID", Arg(guildID)}})
TESSARO_CALL(Guild_AcceptMember, "Guild_AcceptMember", "/guild/members/accept",
             (P guildID, P memberVantuID, bool accept),
             {{"guildID", Arg(guildID)}, {"txapiID", Arg(memberVantuID)}, {"accept", accept}})
TESSARO_CALL(Guild_RemoveMember, "Guild_RemoveMember", "/guild/members/remove", (P guildID, P memberVantuID),
             {{"guildID", Arg(guildID)}, {"txapiID", Arg(memberVantuID)}})
TESSARO_CALL(Guild_FindMembers, "Guild_FindMembers", "/guild/members/find",
             (P guildID, const std::vector<std::string>& vantuIDs), {{"guildID", Arg(guildID)}, {"txapiIDs", vantuIDs}})
TESSARO_CALL(Guild_ListMembers, "Guild_ListMembers", "/guild/members/list",
             (P guildID, std::int32_t limit, std::int32_t offset),
             {{"guildID", Arg(guildID)}, {"limit", limit}, {"offset", offset}})
::engine::Task<Guild_ListMembers::ResultType> Guild_ListMembers::Call(P guildID, std::int32_t limit,
                                                                        std::int32_t offset,
                                                                        GuildMembershipState minimumPermissions,
                                                                        GuildMembershipState maximumPermissions) {
  const Json args{{"guildID", Arg(guildID)},
                  {"limit", limit},
                  {"offset", offset},
                  {"permissionMin", Flags(minimumPermissions)},
                  {"permissionMax", Flags(maximumPermissions)}};
  return SendMessage(Message("Guild_ListMembers", "/guild/members/list/filter", Serialise(args)));
}
#define TESSARO_PERMISSION_CALL(Name, Path, Param)                                        \
  TESSARO_CALL(Name, "Guild_UpdatePermissions", Path,                                    \
               (P guildID, P memberVantuID, GuildMembershipState Param),                 \
               {{"guildID", Arg(guildID)}, {"txapiID", Arg(memberVantuID)}, {"permissions", Flags(Param)}})
TESSARO_PERMISSION_CALL(Guild_UpdatePermissions, "/guild/members/permissions", permissionsToAdd)
TESSARO_PERMISSION_CALL(Guild_Member_AddPermissions, "/guild/members/permissions/add", permissionsToAdd)
TESSARO_PERMISSION_CALL(Guild_Member_RemovePermissions, "/guild/members/permissions/remove", permissionsToRemove)
#undef TESSARO_PERMISSION_CALL

Guild_GetInfo::ResultType Guild_GetInfo::Receive(const std::string& json) {
  return ReadGuilds(ParseReplyObject(json), JsonPath::Root());
}
Guild_Search::ResultType Guild_Search::Receive(const std::string& json) {
  return ReadGuilds(ParseReplyObject(json), JsonPath::Root());
}

#define TESSARO_RECEIVE_GUILD(Name)                                  \
  Name::ResultType Name::Receive(const std::string& json) {          \
    const Json data = ParseReplyObject(json);                        \
    const JsonPath& root = JsonPath::Root();                         \
    return ReadGuild(Member(data, root, "guild"), root.Member("guild")); \
  }
TESSARO_RECEIVE_GUILD(Guild_GetInfoByName)
TESSARO_RECEIVE_GUILD(Guild_Create)
TESSARO_RECEIVE_GUILD(Guild_Update)
#undef TESSARO_RECEIVE_GUILD

Guild_ListAll::ResultType Guild_ListAll::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  const GuildList guilds = ReadGuilds(data, root);
  std::vector<std::int64_t> scores;
  ReadReplyMember(data, root, "scores", scores);
  if (scores.size() < guilds.size()) throw std::runtime_error("the reply has fewer \"scores\" than \"guilds\"");
  ResultType rows;
  for (std::size_t i = 0; i < guilds.size(); ++i) rows.push_back(GuildAndScore{guilds[i], scores[i]});
  return rows;
}

Guild_CheckName::ResultType Guild_CheckName::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  bool available = false, profane = false;
  ReadReplyMember(data, JsonPath::Root(), "isAvailable", available);
  ReadReplyMember(data, JsonPath::Root(), "isProfane", profane);
  if (profane) return GuildNameAvailability::PROFANE;
  return available ? GuildNameAvailability::AVAILABLE : GuildNameAvailability::TAKEN;
}

Guild_Join::ResultType Guild_Join::Receive(const std::string& json) {
  return static_cast<GuildMembershipState>(ReadReplyField<std::int32_t>(json, "joinStatus"));
}

TESSARO_RECEIVE_FIELD(Guild_AcceptMember, "success")
TESSARO_RECEIVE_FIELD(Guild_RemoveMember, "success")

Guild_FindMembers::ResultType Guild_FindMembers::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  ResultType members;
  const auto it = data.find("members");
  if (it == data.end() || it->is_null()) return members;
  const JsonPath at = JsonPath::Root().Member("members");
  const Json& object = OJ::RequireObject(*it, at);
  for (auto m = object.begin(); m != object.end(); ++m) members.push_back(ReadMember(m.value(), at.Member(m.key())));
  return members;
}

Guild_ListMembers::ResultType Guild_ListMembers::Receive(const std::string& json) {
  const Json data = ParseReplyObject(json);
  const JsonPath& root = JsonPath::Root();
  const JsonPath at = root.Member("result");
  const Json& result = OJ::RequireObject(Member(data, root, "result"), at);
  std::int32_t offset = 0, limit = 0, total = 0;
  ReadReplyMember(result, at, "offset", offset);
  ReadReplyMember(result, at, "limit", limit);
  ReadReplyMember(result, at, "total", total);
  // The service's numbers are not trusted to add up inside 32 bits.
  const std::int64_t next = static_cast<std::int64_t>(offset) + limit;
  if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min())
    throw std::runtime_error("the next offset is out of range");
  std::vector<GuildMemberModel> members;
  if (auto it = result.find("members"); it != result.end() && !it->is_null()) {
    std::size_t i = 0;
    for (const Json& entry : OJ::RequireArray(*it, at.Member("members")))
      members.push_back(ReadMember(entry, at.Member("members").Element(i++)));
  }
  return ResultType(total, static_cast<std::int32_t>(next), limit, std::move(members));
}

Guild_UpdatePermissions::ResultType Guild_UpdatePermissions::Receive(const std::string& json) {
  return ReadPermissionChange(json);
}
Guild_Member_AddPermissions::ResultType Guild_Member_AddPermissions::Receive(const std::string& json) {
  return ReadPermissionChange(json);
}
Guild_Member_RemovePermissions::ResultType Guild_Member_RemovePermissions::Receive(const std::string& json) {
  return ReadPermissionChange(json);
}

}  // namespace Tessaro
