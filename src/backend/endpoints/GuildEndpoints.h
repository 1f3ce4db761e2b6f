#pragma once
// Guilds ("/guild/..."): the five reads on Api, the ten changes on VantuAccount (signed with the
// account's session). Nothing in the game calls them; they complete the client's catalogue.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/backend/endpoints/EndpointTable.h"
#include "src/backend/transport/PagedCollection.h"

namespace Tessaro {

using Text = OptionalText;

// No value 0; a record without a status id reads 0, which every rule below lets through.
enum class GuildStatus : std::int32_t { OPEN = 1, FILTERED = 2, CLOSED = 3, DISBANDED = 4 };

struct GuildStatusExtensions {
  static bool isActive(GuildStatus s) { return static_cast<std::int32_t>(s) < 4; }
  static bool canJoin(GuildStatus s) { return static_cast<std::int32_t>(s) < 3; }
  static bool canAutoJoin(GuildStatus s) { return static_cast<std::int32_t>(s) < 2; }
  // "OPEN", "FILTERED", "CLOSED", "DISBANDED"; another value is an argument error.
  static const char* Name(GuildStatus s);
};

enum class GuildNameAvailability : std::int32_t { AVAILABLE = 0, TAKEN = 1, PROFANE = 2 };

enum class GuildMembershipState : std::int32_t {
  NONE = 0,
  JOIN_REJECTED = 1,
  JOIN_BLOCKED = 2,
  JOIN_PENDING = 4,
  IS_MEMBER = 8,
  CAN_ACCEPT_PENDING_MEMBERS = 16,
  CAN_REMOVE_MEMBERS = 32,
  STATE_IS_LOCKED = 64,
  CAN_REVOKE_MEMBER_PERMISSIONS = 128,
  CAN_GRANT_MEMBER_PERMISSIONS = 256,
  CAN_MODIFY_GUILD_INFO = 512,
};

struct GuildMembershipStateExtensions {
  static GuildMembershipState plus(GuildMembershipState state, GuildMembershipState toAdd) {
    return static_cast<GuildMembershipState>(static_cast<std::int32_t>(state) | static_cast<std::int32_t>(toAdd));
  }
  // Exclusive-or, as the service's own client defines it: a flag of toRemove that is clear in
  // state becomes set.
  static GuildMembershipState minus(GuildMembershipState state, GuildMembershipState toRemove) {
    return static_cast<GuildMembershipState>(static_cast<std::int32_t>(state) ^ static_cast<std::int32_t>(toRemove));
  }
  // One flag of toTest suffices.
  static bool includes(GuildMembershipState state, GuildMembershipState toTest) {
    return (static_cast<std::int32_t>(state) & static_cast<std::int32_t>(toTest)) != 0;
  }
};

struct GuildModel {
  Text guildID;
  Text name;
  Text owner;
  std::int32_t numMembers = 0;
  std::int32_t numMembersPending = 0;
  bool full = false;
  std::int32_t maxMembers = 0;
  Text tagline;
  GuildStatus status{};
};

struct GuildMemberModel {
  Text txapiID;
  GuildMembershipState permissions = GuildMembershipState::NONE;
  const Text& VantuID() const { return txapiID; }
};

struct GuildAndScore {
  GuildModel Guild;
  std::int64_t Score = 0;
};

using GuildList = std::vector<GuildModel>;

// "guilds"; the second form asks for one guild.
TESSARO_ENDPOINT_MORE(Guild_GetInfo, GuildList, (const std::vector<std::string>& guildIDs),
                      ::engine::Task<ResultType> Call(const std::string& guildID);)
// "guild".
TESSARO_ENDPOINT(Guild_GetInfoByName, GuildModel, (const Text& guildName))
// "guilds" with the "scores" at the same positions; fewer scores than guilds fails the reply.
TESSARO_ENDPOINT(Guild_ListAll, std::vector<GuildAndScore>,
                 (const std::vector<GuildStatus>& statusFilter, bool includeFullGuilds, std::int32_t maxResults))
TESSARO_ENDPOINT(Guild_Search, GuildList, (const Text& searchQuery, std::int32_t limit, std::int32_t offset))
// PROFANE before AVAILABLE / TAKEN.
TESSARO_ENDPOINT(Guild_CheckName, GuildNameAvailability, (const Text& guildName))

// "guild". Statuses travel by name.
TESSARO_ENDPOINT(Guild_Create, GuildModel,
                 (const Text& name, GuildStatus status, std::int32_t maxMembers, const Text& tagLine))
TESSARO_ENDPOINT(Guild_Update, GuildModel,
                 (const Text& guildID, const Text& newName, GuildStatus newStatus, std::int32_t newMaxMembers,
                  const Text& newTagLine))
// "joinStatus" (NONE when absent).
TESSARO_ENDPOINT(Guild_Join, GuildMembershipState, (const Text& guildID))
TESSARO_ENDPOINT(Guild_AcceptMember, bool, (const Text& guildID, const Text& memberVantuID, bool accept))
TESSARO_ENDPOINT(Guild_RemoveMember, bool, (const Text& guildID, const Text& memberVantuID))
// The "members" object's values in the reply's order.
TESSARO_ENDPOINT(Guild_FindMembers, std::vector<GuildMemberModel>,
                 (const Text& guildID, const std::vector<std::string>& vantuIDs))
// One page; the next offset is "offset" + "limit". The second form filters by permissions.
TESSARO_ENDPOINT_MORE(Guild_ListMembers, PagedCollection<GuildMemberModel>,
                      (const Text& guildID, std::int32_t limit, std::int32_t offset),
                      ::engine::Task<ResultType> Call(const Text& guildID, std::int32_t limit, std::int32_t offset,
                                                      GuildMembershipState minimumPermissions,
                                                      GuildMembershipState maximumPermissions);)
// "newPermission" when "success"; otherwise "Vantu couldnt change guild permissions.".
TESSARO_ENDPOINT(Guild_UpdatePermissions, GuildMembershipState,
                 (const Text& guildID, const Text& memberVantuID, GuildMembershipState permissionsToAdd))
TESSARO_ENDPOINT(Guild_Member_AddPermissions, GuildMembershipState,
                 (const Text& guildID, const Text& memberVantuID, GuildMembershipState permissionsToAdd))
TESSARO_ENDPOINT(Guild_Member_RemovePermissions, GuildMembershipState,
                 (const Text& guildID, const Text& memberVantuID, GuildMembershipState permissionsToRemove))

}  // namespace Tessaro
