/*
 * Turns reply JSON into the endpoints' model records. A record overload demands an object, then
 * hands each field with its wire name to ReadReplyMember, which looks the name up and calls the
 * ReadReply overload for the field's C++ type, so nested records, lists and maps recurse through
 * the same overload set. The path grows by one step per level and serves only error messages.
 * Fields are written in place as they are read, so an exception part way leaves the earlier ones
 * filled.
 */
#include "src/backend/endpoints/ReplyReading.h"

#include <stdexcept>

namespace Tessaro {

namespace OJ = Quorbit::OrderedJson;

// Malformed or empty text throws from the parser; a valid array or bare value is refused by the
// object check. Returned by value because the callers keep the document alive while they read
// references into it.
Json ParseReplyObject(const std::string& text) {
  Json data = Json::parse(text);
  OJ::RequireObject(data, JsonPath::Root());
  return data;
}

// The result refers into `object`, not to a copy, so the caller must hold the parsed document for
// as long as it uses the wrapper.
const Json& RequireWrapper(const Json& object, const JsonPath& path, const char* key) {
  const auto it = object.find(key);
  // Null counts as missing: {"user":null} and {} both fail with the same "has no" message under
  // the key "user". 403 is the JSON library's own id for a key that was not found.
  if (it == object.end() || it->is_null())
    throw nlohmann::json::out_of_range::create(403, path.Member(key).ToString() + ": the reply has no \"" + key + "\"",
                                               nullptr);
  return OJ::RequireObject(*it, path.Member(key));
}

void ReadReply(const Json& value, const JsonPath& path, bool& out) { OJ::Read(value, path, out); }
void ReadReply(const Json& value, const JsonPath& path, std::int32_t& out) { OJ::Read(value, path, out); }
void ReadReply(const Json& value, const JsonPath& path, std::int64_t& out) { OJ::Read(value, path, out); }

// The type is tested before the conversion so that the error carries the path, which the library's
// own get would not know. Null gets here only for a plain string field; an optional one is reset
// before this overload is called.
void ReadReply(const Json& value, const JsonPath& path, std::string& out) {
  if (!value.is_string()) OJ::ThrowTypeError(path, "text", value);
  out = value.get<std::string>();
}

// Takes the value unread, null included, so it has no error to report and needs no path.
void ReadReply(const Json& value, const JsonPath&, Json& out) { out = value; }

void ReadReply(const Json& value, const JsonPath& path, UserModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "txapiID", out.txapiID);
  ReadReplyMember(o, path, "displayName", out.displayName);
  ReadReplyMember(o, path, "email", out.email);
  ReadReplyMember(o, path, "age", out.age);
  ReadReplyMember(o, path, "clan", out.clan);
  ReadReplyMember(o, path, "country", out.country);
  ReadReplyMember(o, path, "continent", out.continent);
  ReadReplyMember(o, path, "avatar", out.avatar);
  ReadReplyMember(o, path, "online", out.online);
  ReadReplyMember(o, path, "onlineApp", out.onlineApp);
  ReadReplyMember(o, path, "providersAvailable", out.providersAvailable);
  ReadReplyMember(o, path, "access", out.access);
  ReadReplyMember(o, path, "shortcode", out.shortcode);
}

void ReadReply(const Json& value, const JsonPath& path, SessionModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "sessionID", out.sessionID);
  ReadReplyMember(o, path, "expires", out.expires);
}

// Shows how paths build up: a wrongly typed age in the user record is reported under "user", then
// "age", because each level passes on its own extended path.
void ReadReply(const Json& value, const JsonPath& path, LoginResponseModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "user", out.user);
  ReadReplyMember(o, path, "session", out.session);
}

void ReadReply(const Json& value, const JsonPath& path, StorageOptionsModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "metadata", out.metadata);
  ReadReplyMember(o, path, "isPublic", out.isPublic);
  ReadReplyMember(o, path, "compress", out.compress);
  ReadReplyMember(o, path, "decode", out.decode);
  ReadReplyMember(o, path, "reducedRedundancy", out.reducedRedundancy);
  ReadReplyMember(o, path, "dorvek", out.dorvek);
  ReadReplyMember(o, path, "expiresIn", out.expiresIn);
  ReadReplyMember(o, path, "render", out.render);
  ReadReplyMember(o, path, "contentType", out.contentType);
}

void ReadReply(const Json& value, const JsonPath& path, StorageModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "success", out.success);
  ReadReplyMember(o, path, "filename", out.filename);
  ReadReplyMember(o, path, "data", out.data);
  ReadReplyMember(o, path, "url", out.url);
  ReadReplyMember(o, path, "etag", out.etag);
  ReadReplyMember(o, path, "storageOptions", out.storageOptions);
}

// A wallet without "currencies" is accepted here; the bank endpoints turn the absent value into an
// empty set of balances.
void ReadReply(const Json& value, const JsonPath& path, WalletModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "currencies", out.currencies);
}

void ReadReply(const Json& value, const JsonPath& path, ScoreModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "userID", out.userID);
  ReadReplyMember(o, path, "score", out.score);
  ReadReplyMember(o, path, "isNew", out.isNew);
  ReadReplyMember(o, path, "metadata", out.metadata);
}

void ReadReply(const Json& value, const JsonPath& path, ScoreListModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "above", out.above);
  ReadReplyMember(o, path, "equal", out.equal);
  ReadReplyMember(o, path, "below", out.below);
}

void ReadReply(const Json& value, const JsonPath& path, LeaderboardModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "leaderboardID", out.leaderboardID);
  ReadReplyMember(o, path, "scores", out.scores);
}

void ReadReply(const Json& value, const JsonPath& path, RankModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "leaderboardID", out.leaderboardID);
  ReadReplyMember(o, path, "userID", out.userID);
  ReadReplyMember(o, path, "rank", out.rank);
  ReadReplyMember(o, path, "total", out.total);
  ReadReplyMember(o, path, "score", out.score);
}

// The wire uses the short codes "fb" and "tw", the same ones Social_Reconnect sends as its
// provider.
void ReadReply(const Json& value, const JsonPath& path, OauthTokensModel& out) {
  const Json& o = OJ::RequireObject(value, path);
  ReadReplyMember(o, path, "fb", out.Facebook);
  ReadReplyMember(o, path, "tw", out.Twitch);
}

// Integer division drops the remainder: 1.9 ms gives 1, -1.9 ms gives -1, and a span shorter than
// a millisecond gives 0.
std::int64_t WholeMilliseconds(Quorbit::TimeSpan value) {
  return value.Ticks() / Quorbit::TimeSpan::TicksPerMillisecond;
}

}  // namespace Tessaro
