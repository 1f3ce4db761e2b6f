/*
 * Turns the service's JSON reply for a lobby into a LobbyModel. ReadReply reads the flat members
 * and hands a non-null "metadata" object to SetRawMetadata, which works on a copy and takes the
 * relay keys out, so that the lobby's own parameters remain. Exceptions from the top-level members
 * reach the caller, while those raised by relay data are caught and leave the relay parts unset.
 */
#include "src/backend/lobbies/LobbyModel.h"

#include <charconv>

#include "src/backend/endpoints/ReplyReading.h"

namespace Tessaro {

namespace OJ = Quorbit::OrderedJson;

// Each part must start with a digit, which turns away empty parts, signs and a trailing dot;
// from_chars then reports a number too large for 32 bits. "1.2" gives Major 1 and Minor 2 with
// Build unset, which does not equal "1.2.0"; "7", "1.2." and "1.2.3.4.5" give nothing.
std::optional<BinaryVersionNumber> BinaryVersionNumber::Parse(const std::string& text) {
  std::int32_t parts[4] = {};
  int count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (true) {
    if (count == 4 || p == end || *p < '0' || *p > '9') return std::nullopt;
    const auto [next, ec] = std::from_chars(p, end, parts[count]);
    if (ec != std::errc()) return std::nullopt;
    ++count;
    p = next;
    if (p == end) break;
    if (*p != '.') return std::nullopt;
    ++p;
  }
  if (count < 2) return std::nullopt;
  BinaryVersionNumber v;
  v.Major = parts[0];
  v.Minor = parts[1];
  if (count > 2) v.Build = parts[2];
  if (count > 3) v.Revision = parts[3];
  return v;
}

namespace {

// The relay details, or none when anything about them is unusable: the whole record is optional.
std::optional<RelayDetails> ReadDetails(const Json& relay, const JsonPath& path) {
  if (!relay.is_object()) return std::nullopt;
  RelayDetails d;
  std::optional<std::string> raw;
  try {
    ReadReplyMember(relay, path, "ip", d.Ip);
    ReadReplyMember(relay, path, "port", d.Port);
    ReadReplyMember(relay, path, "region", d.Region);
    ReadReplyMember(relay, path, "expiresAt", d.ExpiresAt);
    ReadReplyMember(relay, path, "load", d.Load);
    ReadReplyMember(relay, path, "draining", d.Draining);
    ReadReplyMember(relay, path, "dnsResolved", d.DnsResolved);
    ReadReplyMember(relay, path, "isBackup", d.IsBackup);
    ReadReplyMember(relay, path, "redisSetKey", d.RedisSetKey);
    ReadReplyMember(relay, path, "redisRelayKey", d.RedisRelayKey);
    ReadReplyMember(relay, path, "loaded", d.Loaded);
    ReadReplyMember(relay, path, "metadata", raw);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!raw) return d;
  // The "metadata" member is a string that itself holds JSON. With exceptions turned off,
  // malformed text comes back as a discarded value, which the next line rejects.
  Json meta = Json::parse(*raw, nullptr, false);
  if (meta.is_discarded() || !meta.is_object()) return std::nullopt;
  try {
    if (auto it = meta.find("binaryVersion"); it != meta.end()) {
      if (!it->is_string()) return std::nullopt;
      d.BinaryVersion = BinaryVersionNumber::Parse(it->get<std::string>());
      if (!d.BinaryVersion) return std::nullopt;
      // A key is erased once its value is stored, so Metadata ends up with the rest only. Erasing
      // invalidates iterators of an ordered_json, so the next key needs a fresh lookup.
      meta.erase(it);
    }
    if (auto it = meta.find("playerCount"); it != meta.end()) {
      std::int32_t count = 0;
      ReadReply(*it, path.Member("playerCount"), count);
      d.PlayerCount = count;
      meta.erase(it);
    }
    if (auto it = meta.find("hostname"); it != meta.end()) {
      std::string host;
      ReadReply(*it, path.Member("hostname"), host);
      d.HostName = std::move(host);
      meta.erase(it);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  d.Metadata = std::move(meta);
  return d;
}

}  // namespace

void LobbyModel::SetRawMetadata(const Json& metadata, const JsonPath& path) {
  Json rest = OJ::RequireObject(metadata, path);
  // Reset only after RequireObject has accepted the input, so metadata of the wrong kind throws
  // with the old values intact.
  RelayInfo.reset();
  // A missing address key leaves its field empty; only a value of the wrong kind is unusable.
  Tessaro::RelayInfo relay;
  try {
    ReadReplyMember(rest, path, "relay_server_ip", relay.Ip);
    ReadReplyMember(rest, path, "relay_server_port", relay.Port);
    ReadReplyMember(rest, path, "relay_server_protocol", relay.Protocol);
    RelayInfo = std::move(relay);
  } catch (const std::exception&) {
  }
  // These go even when reading them failed, so the flat relay keys do not show up among the
  // lobby's parameters.
  rest.erase("relay_server_ip");
  rest.erase("relay_server_port");
  rest.erase("relay_server_protocol");
  if (auto it = rest.find("relay"); it != rest.end()) {
    if (RelayInfo) RelayInfo->Details = ReadDetails(*it, path.Member("relay"));
    rest.erase("relay");
  }
  Metadata = std::move(rest);
}

void ReadReply(const Json& value, const JsonPath& path, LobbyModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "matchID", out.ID);
  ReadReplyMember(o, path, "matchName", out.Name);
  ReadReplyMember(o, path, "playerCount", out.PlayerCount);
  ReadReplyMember(o, path, "maxPlayers", out.MaxPlayers);
  ReadReplyMember(o, path, "playerGlobalID", out.PlayerGlobalID);
  ReadReplyMember(o, path, "playerLocalID", out.PlayerLocalID);
  // A null counts as missing; RelayInfo and Metadata then keep what the model held before, so pass
  // a fresh one.
  if (auto it = o.find("metadata"); it != o.end() && !it->is_null()) out.SetRawMetadata(*it, path.Member("metadata"));
}

}  // namespace Tessaro
