#pragma once
// The service's lobby record. Its "metadata" object splits into the relay address (three flat
// keys plus the "relay" details) and the lobby's own parameters. Pulls in the full JSON library;
// only lobby code includes it.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "src/foundation/OrderedJsonRead.h"

namespace Tessaro {

// major.minor[.build[.revision]]; parts not given are absent.
struct BinaryVersionNumber {
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::optional<std::int32_t> Build;
  std::optional<std::int32_t> Revision;

  // Absent unless two to four dot-separated non-negative whole numbers.
  static std::optional<BinaryVersionNumber> Parse(const std::string& text);
  bool operator==(const BinaryVersionNumber&) const = default;
};

class RelayDetails {
 public:
  std::optional<std::string> Ip;             // "ip"
  std::int32_t Port = 0;                     // "port"
  std::optional<std::string> Region;         // "region"
  std::int64_t ExpiresAt = 0;                // "expiresAt"
  std::int32_t Load = 0;                     // "load"
  bool Draining = false;                     // "draining"
  bool DnsResolved = false;                  // "dnsResolved"
  bool IsBackup = false;                     // "isBackup"
  std::optional<std::string> RedisSetKey;    // "redisSetKey"
  std::optional<std::string> RedisRelayKey;  // "redisRelayKey"
  bool Loaded = false;                       // "loaded"
  // From the JSON text under "metadata", less the three keys taken out below.
  std::optional<nlohmann::ordered_json> Metadata;
  std::optional<BinaryVersionNumber> BinaryVersion;  // "binaryVersion" of that text
  std::optional<std::int32_t> PlayerCount;           // "playerCount" of that text
  std::optional<std::string> HostName;               // "hostname" of that text
};

class RelayInfo {
 public:
  std::optional<RelayDetails> Details;
  std::optional<std::string> Ip;        // "relay_server_ip"
  std::int32_t Port = 0;                // "relay_server_port"
  std::optional<std::string> Protocol;  // "relay_server_protocol"
};

class LobbyModel {
 public:
  std::optional<std::string> ID;              // "matchID"
  std::optional<std::string> Name;            // "matchName"
  std::int32_t PlayerCount = 0;               // "playerCount"
  std::int32_t MaxPlayers = 0;                // "maxPlayers"
  std::optional<std::string> PlayerGlobalID;  // "playerGlobalID"
  std::int32_t PlayerLocalID = 0;             // "playerLocalID"
  // Unset when the record had no "metadata" or the relay keys could not be read.
  std::optional<Tessaro::RelayInfo> RelayInfo;
  // The metadata without the relay keys; unset when the record had none.
  std::optional<nlohmann::ordered_json> Metadata;

  // Splits a "metadata" object (anything else is an error).
  void SetRawMetadata(const nlohmann::ordered_json& metadata, const Quorbit::JsonPath& path);
};

void ReadReply(const nlohmann::ordered_json& value, const Quorbit::JsonPath& path, LobbyModel& out);

}  // namespace Tessaro
