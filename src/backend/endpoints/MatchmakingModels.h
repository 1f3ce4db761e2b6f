#pragma once
// Records of the matchmaking and channel endpoints. Pulls in the full JSON library (free-form
// metadata); only code using these endpoints includes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/backend/lobbies/LobbyModel.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro {

struct MatchmakingFindResponse {
  bool Success = false;                // "foundMatch"
  std::optional<std::string> LobbyID;  // "matchID"
};

// A matchmaking group; a lobby's group has the lobby's id.
struct MatchmakingGroup {
  std::optional<std::string> ID;
  std::vector<std::string> Players;
};

// A lobby seen on the local network.
class LocalNetworkLobby {
 public:
  static const Quorbit::DateTime UnixEpoch;  // 1970-01-01, no time zone

  LocalNetworkLobby(std::optional<std::string> id, std::optional<std::string> displayName, std::int64_t createdAt,
                    std::int64_t fromNow, std::optional<nlohmann::ordered_json> metadata);

  std::optional<std::string> ID;
  std::optional<std::string> CreatorName;
  Quorbit::DateTime CreatedAt;
  Quorbit::TimeSpan AgeWhenFound;
  std::optional<nlohmann::ordered_json> Metadata;
};

class LobbyInviteModel {
 public:
  enum class InviteType : std::int32_t { PRIVATE = 0, PUBLIC = 1 };
  static const Quorbit::DateTime Jan1970;  // UTC

  std::optional<std::string> LobbyID;
  std::optional<std::string> Metadata;
  Quorbit::DateTime CreatedAt;
  std::optional<std::string> RecipientProviderID;
  InviteType Type = InviteType::PRIVATE;

  // The shared reply of the three invite endpoints: one model per inner invite, in order.
  static std::vector<LobbyInviteModel> DeserialiseVantuResponse(const std::string& data);
};

// Wire names of the invite types; anything else is an argument error.
struct LobbyInviteTypeExtensions {
  static constexpr const char* PRIVATE = "private";
  static constexpr const char* PUBLIC = "public";
  static std::string ToStringOverride(LobbyInviteModel::InviteType type);
  static LobbyInviteModel::InviteType ToLobbyInviteType(const std::string& rawString);
};

class PubSubMessageModel {
 public:
  std::optional<std::string> Id;      // "id"
  std::optional<std::string> Sender;  // "sender": the gift inbox checks it against its allowed senders
  std::optional<Quorbit::DateTime> CreatedAt;  // "createdAt", ms since 1970 UTC
  std::optional<Quorbit::DateTime> ExpiresAt;  // "expiresAt"
  Quorbit::TimeSpan ExpiresIn;                 // "expiresIn", ms
  bool IsPublic = false;                       // "isPublic"
  std::int32_t Type = 0;                       // "type"
  // From "messageData": its "payload" (a text as itself, any other value as compact JSON) and
  // the rest of the object.
  std::optional<std::string> Payload;
  std::optional<nlohmann::ordered_json> MessageData;
};

struct PubSubChannelModel {
  std::optional<std::string> channel;
  std::int32_t accessLevelRequired = 0;
  std::optional<std::vector<PubSubMessageModel>> messages;
  std::int64_t latestMessageCreatedAt = 0;
  std::int64_t serverTime = 0;
};

void ReadReply(const nlohmann::ordered_json& value, const Quorbit::JsonPath& path, MatchmakingFindResponse& out);
void ReadReply(const nlohmann::ordered_json& value, const Quorbit::JsonPath& path, MatchmakingGroup& out);
void ReadReply(const nlohmann::ordered_json& value, const Quorbit::JsonPath& path, PubSubMessageModel& out);
void ReadReply(const nlohmann::ordered_json& value, const Quorbit::JsonPath& path, PubSubChannelModel& out);
// Through the constructor.
LocalNetworkLobby ReadLocalNetworkLobby(const nlohmann::ordered_json& value, const Quorbit::JsonPath& path);

}  // namespace Tessaro
