/*
 * Turns the JSON replies of the matchmaking, invite and channel endpoints into typed records. The
 * readers first require an object, then copy its members into the record. Times arrive as
 * milliseconds since 1970 and go through FromEpochMs, spans through MillisecondTicks, and both
 * throw on a count that does not fit. Invites are read from the whole reply text, while the
 * ReadReply overloads and ReadLocalNetworkLobby take an already parsed value together with its
 * path.
 */
#include "src/backend/endpoints/MatchmakingModels.h"

#include <limits>
#include <stdexcept>

#include "src/backend/endpoints/ReplyReading.h"
#include "src/foundation/Exceptions.h"

namespace Tessaro {

namespace OJ = Quorbit::OrderedJson;
using Quorbit::DateTime;
using Quorbit::DateTimeKind;
using Quorbit::TimeSpan;

// Marks the same instant as Jan1970 but with a different kind. FromEpochMs copies the kind of its
// epoch into the result, so the choice of epoch decides whether a date counts as UTC.
const DateTime LocalNetworkLobby::UnixEpoch = DateTime(1970, 1, 1);
const DateTime LobbyInviteModel::Jan1970 = DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);

namespace {

// Milliseconds as ticks; a count no date or span can hold is a reply error, not an overflow.
std::int64_t MillisecondTicks(std::int64_t ms) {
  // Integer division rounds toward zero, so any count within plus or minus kLimit can be
  // multiplied without overflow. The check has to come before the multiplication, because signed
  // overflow is undefined behaviour.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond;
  if (ms > kLimit || ms < -kLimit) throw std::out_of_range("milliseconds out of range");
  return ms * TimeSpan::TicksPerMillisecond;
}

// Shifts an epoch by a signed count, so dates before 1970 work too.
DateTime FromEpochMs(const DateTime& epoch, std::int64_t ms) {
  const std::int64_t ticks = MillisecondTicks(ms);
  // Both bounds are compared without forming the sum, which could itself overflow. The lower bound
  // keeps the total from going negative: with an epoch at 100 ticks, -100 is accepted and gives 0,
  // while -101 throws.
  if (ticks > DateTime::MaxValue.Ticks() - epoch.Ticks() || ticks < -epoch.Ticks())
    throw std::out_of_range("date out of range");
  return DateTime(epoch.Ticks() + ticks, epoch.Kind());
}

// Records without declared names: the exact member first, else the first that differs only in
// ASCII case.
const Json* FindLoose(const Json& object, const std::string& name) {
  // An exact match wins even when a key differing only in case stands earlier in the object.
  if (auto it = object.find(name); it != object.end()) return &*it;
  // Folds only A to Z, independent of locale; other bytes, including those of multi-byte UTF-8
  // characters, must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    // Equal length is what makes indexing name with key's positions valid in the loop below.
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < key.size(); ++i) same = lower(key[i]) == lower(name[i]);
    if (same) return &it.value();
  }
  return nullptr;
}

// Leaves out untouched when no key matches, so the caller's earlier value stands. The path is
// built from the requested name, not from the spelling found in the reply.
template <class T>
void ReadLoose(const Json& object, const JsonPath& path, const char* name, T& out) {
  if (const Json* v = FindLoose(object, name)) ReadReply(*v, path.Member(name), out);
}

}  // namespace

// Converts the raw millisecond counts while initialising, so an unrepresentable createdAt or
// fromNow throws and no object comes into being.
LocalNetworkLobby::LocalNetworkLobby(std::optional<std::string> id, std::optional<std::string> displayName,
                                     std::int64_t createdAt, std::int64_t fromNow,
                                     std::optional<nlohmann::ordered_json> metadata)
    : ID(std::move(id)),
      CreatorName(std::move(displayName)),
      CreatedAt(FromEpochMs(UnixEpoch, createdAt)),
      AgeWhenFound(TimeSpan::FromTicks(MillisecondTicks(fromNow))),
      Metadata(std::move(metadata)) {}

// Collects the members in locals first, because the class has no default constructor and takes its
// times as raw milliseconds.
LocalNetworkLobby ReadLocalNetworkLobby(const Json& value, const JsonPath& path) {
  const Json& o = OJ::RequireObject(value, path);
  std::optional<std::string> id, name;
  std::int64_t createdAt = 0, fromNow = 0;
  std::optional<Json> metadata;
  ReadReplyMember(o, path, "id", id);
  ReadReplyMember(o, path, "displayName", name);
  ReadReplyMember(o, path, "createdAt", createdAt);
  ReadReplyMember(o, path, "fromNow", fromNow);
  ReadReplyMember(o, path, "metadata", metadata);
  // Free-form metadata may be absent, but if it was read it has to be an object. Checking before
  // the move below keeps the value intact for the check.
  if (metadata) OJ::RequireObject(*metadata, path.Member("metadata"));
  return LocalNetworkLobby(std::move(id), std::move(name), createdAt, fromNow, std::move(metadata));
}

// The switch has no default, so an integer cast to the enum without a matching name reaches the
// throw: 7 gives invalid invite type: "7".
std::string LobbyInviteTypeExtensions::ToStringOverride(LobbyInviteModel::InviteType type) {
  switch (type) {
    case LobbyInviteModel::InviteType::PRIVATE:
      return PRIVATE;
    case LobbyInviteModel::InviteType::PUBLIC:
      return PUBLIC;
  }
  throw Quorbit::ArgumentException("invalid invite type: \"" + std::to_string(static_cast<std::int32_t>(type)) +
                                   "\"");
}

// Inverse of ToStringOverride. The comparison is case-sensitive, so "Private" is refused, and so
// is an empty text.
LobbyInviteModel::InviteType LobbyInviteTypeExtensions::ToLobbyInviteType(const std::string& rawString) {
  if (rawString == PRIVATE) return LobbyInviteModel::InviteType::PRIVATE;
  if (rawString == PUBLIC) return LobbyInviteModel::InviteType::PUBLIC;
  throw Quorbit::ArgumentException("invalid invite type: \"" + rawString + "\"");
}

// Flattens two levels: the outer "invites" array holds one entry per provider and type, and each
// entry has its own "invites" array. Two entries with two and one inner invites give three models.
// An exception in any entry abandons the whole result, so callers get no partial list.
std::vector<LobbyInviteModel> LobbyInviteModel::DeserialiseVantuResponse(const std::string& data) {
  const Json reply = ParseReplyObject(data);
  const JsonPath& root = JsonPath::Root();
  const auto outer = reply.find("invites");
  if (outer == reply.end()) throw std::runtime_error("the reply has no \"invites\"");
  // Kept in a named local because a path points to its parent; the element paths made in the loop
  // need this one alive.
  const JsonPath outerPath = root.Member("invites");
  std::vector<LobbyInviteModel> result;
  std::size_t i = 0;
  for (const Json& provider : OJ::RequireArray(*outer, outerPath)) {
    const JsonPath at = outerPath.Element(i++);
    const Json& p = OJ::RequireObject(provider, at);
    std::optional<std::string> providerId;
    std::string type;
    ReadReplyMember(p, at, "providerId", providerId);
    ReadReplyMember(p, at, "type", type);
    // Converted once per entry and before the inner list is looked at, so an unknown type fails
    // the reply even if that entry has no invites.
    const InviteType kind = LobbyInviteTypeExtensions::ToLobbyInviteType(type);
    const auto inner = p.find("invites");
    if (inner == p.end()) throw std::runtime_error("an invite entry has no \"invites\"");
    const JsonPath innerPath = at.Member("invites");
    std::size_t j = 0;
    for (const Json& invite : OJ::RequireArray(*inner, innerPath)) {
      const JsonPath ip = innerPath.Element(j++);
      const Json& o = OJ::RequireObject(invite, ip);
      LobbyInviteModel model;
      // Copied rather than moved, since the following invites of this entry need the same provider
      // id.
      model.RecipientProviderID = providerId;
      model.Type = kind;
      std::int64_t createdAt = 0;
      ReadReplyMember(o, ip, "createdAt", createdAt);
      model.CreatedAt = FromEpochMs(Jan1970, createdAt);
      // A missing or null "memberData" is accepted and leaves LobbyID and Metadata empty; the
      // invite is still returned.
      if (auto m = o.find("memberData"); m != o.end() && !m->is_null()) {
        const JsonPath mp = ip.Member("memberData");
        const Json& member = OJ::RequireObject(*m, mp);
        ReadReplyMember(member, mp, "matchID", model.LobbyID);
        ReadReplyMember(member, mp, "metadata", model.Metadata);
      }
      result.push_back(std::move(model));
    }
  }
  return result;
}

void ReadReply(const Json& value, const JsonPath& path, MatchmakingFindResponse& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "foundMatch", out.Success);
  ReadReplyMember(o, path, "matchID", out.LobbyID);
}

// Uses the case-insensitive lookup, so "players" is accepted for "Players". Without a list,
// Players becomes empty instead of keeping what out held before, whereas ID keeps its old value
// when its key is missing.
void ReadReply(const Json& value, const JsonPath& path, MatchmakingGroup& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadLoose(o, path, "ID", out.ID);
  std::optional<std::vector<std::string>> players;
  ReadLoose(o, path, "Players", players);
  out.Players = players.value_or(std::vector<std::string>{});
}

void ReadReply(const Json& value, const JsonPath& path, PubSubMessageModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "id", out.Id);
  ReadReplyMember(o, path, "sender", out.Sender);
  // Read as optionals so that an absent time leaves the model's field alone instead of turning
  // into 1970.
  std::optional<std::int64_t> createdAt, expiresAt;
  ReadReplyMember(o, path, "createdAt", createdAt);
  ReadReplyMember(o, path, "expiresAt", expiresAt);
  // Takes the ticks of the shared epoch but states the kind explicitly, so both dates come out as
  // UTC.
  const DateTime epoch(DateTime::UnixEpoch.Ticks(), DateTimeKind::Utc);
  if (createdAt) out.CreatedAt = FromEpochMs(epoch, *createdAt);
  if (expiresAt) out.ExpiresAt = FromEpochMs(epoch, *expiresAt);
  // Unlike the two dates, the span has no absent state in the model: zero milliseconds is the
  // starting value.
  std::int64_t expiresIn = 0;
  ReadReplyMember(o, path, "expiresIn", expiresIn);
  out.ExpiresIn = TimeSpan::FromTicks(MillisecondTicks(expiresIn));
  ReadReplyMember(o, path, "isPublic", out.IsPublic);
  ReadReplyMember(o, path, "type", out.Type);
  if (auto m = o.find("messageData"); m != o.end() && !m->is_null()) {
    // A deep copy, because the payload is removed below and value is const.
    Json data = OJ::RequireObject(*m, path.Member("messageData"));
    if (auto p = data.find("payload"); p != data.end()) {
      // The text "hi" is stored without quotes, while the object {"a": 1} becomes {"a":1}. A
      // payload that is JSON null becomes the four-letter text null, so Payload is empty only if
      // the key was missing.
      out.Payload = p->is_string() ? p->get<std::string>() : p->dump();
      // Must follow the line above, since erasing invalidates the iterator. If the payload was the
      // only member, MessageData ends up as an empty object, not as absent.
      data.erase(p);
    }
    out.MessageData = std::move(data);
  }
}

// The two times at the end stay raw integers, unlike the dates inside the messages.
void ReadReply(const Json& value, const JsonPath& path, PubSubChannelModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "channel", out.channel);
  ReadReplyMember(o, path, "accessLevelRequired", out.accessLevelRequired);
  ReadReplyMember(o, path, "messages", out.messages);
  ReadReplyMember(o, path, "latestMessageCreatedAt", out.latestMessageCreatedAt);
  ReadReplyMember(o, path, "serverTime", out.serverTime);
}

}  // namespace Tessaro
