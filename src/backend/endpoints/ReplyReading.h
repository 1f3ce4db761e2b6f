#pragma once
// How the endpoints read reply data (and the identity file): members are matched exactly, members
// nobody names are ignored, a missing member leaves the field at absent, 0 or false. Null reads
// absent for texts, lists and records and is an error for numbers and flags; integers must fit
// their field. Errors are the JSON library's exceptions naming the member's path; the reply check
// turns them into InvalidResponseException. Pulls in the full JSON library: .cpp files only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tsl/ordered_map.h>

#include "src/backend/endpoints/DataModels.h"
#include "src/backend/endpoints/UserModels.h"
#include "src/foundation/OrderedJsonRead.h"

namespace Tessaro {

using Json = nlohmann::ordered_json;
using Quorbit::JsonPath;

// The data text as a JSON object, keys in reply order.
Json ParseReplyObject(const std::string& text);
// The member `key`, which must be there and be an object (a wrapper such as "user").
const Json& RequireWrapper(const Json& object, const JsonPath& path, const char* key);

void ReadReply(const Json& value, const JsonPath& path, bool& out);
void ReadReply(const Json& value, const JsonPath& path, std::int32_t& out);
void ReadReply(const Json& value, const JsonPath& path, std::int64_t& out);
void ReadReply(const Json& value, const JsonPath& path, std::string& out);  // null is an error
void ReadReply(const Json& value, const JsonPath& path, Json& out);         // any value
void ReadReply(const Json& value, const JsonPath& path, UserModel& out);
void ReadReply(const Json& value, const JsonPath& path, SessionModel& out);
void ReadReply(const Json& value, const JsonPath& path, LoginResponseModel& out);
void ReadReply(const Json& value, const JsonPath& path, StorageOptionsModel& out);
void ReadReply(const Json& value, const JsonPath& path, StorageModel& out);
void ReadReply(const Json& value, const JsonPath& path, WalletModel& out);
void ReadReply(const Json& value, const JsonPath& path, ScoreModel& out);
void ReadReply(const Json& value, const JsonPath& path, ScoreListModel& out);
void ReadReply(const Json& value, const JsonPath& path, LeaderboardModel& out);
void ReadReply(const Json& value, const JsonPath& path, RankModel& out);
void ReadReply(const Json& value, const JsonPath& path, OauthTokensModel& out);

// The container readers call each other, so all are declared before any is defined.
template <class T>
void ReadReply(const Json& value, const JsonPath& path, std::optional<T>& out);
template <class T>
void ReadReply(const Json& value, const JsonPath& path, std::vector<T>& out);
template <class K, class V>
void ReadReply(const Json& value, const JsonPath& path, tsl::ordered_map<K, V>& out);
template <class K, class V>
void ReadReply(const Json& value, const JsonPath& path, std::map<K, V>& out);

template <class T>
void ReadReply(const Json& value, const JsonPath& path, std::optional<T>& out) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  T item{};
  ReadReply(value, path, item);
  out = std::move(item);
}

template <class T>
void ReadReply(const Json& value, const JsonPath& path, std::vector<T>& out) {
  const Json& array = Quorbit::OrderedJson::RequireArray(value, path);
  std::vector<T> items;
  items.reserve(array.size());
  std::size_t index = 0;
  for (const Json& element : array) {
    T item{};
    ReadReply(element, path.Element(index++), item);
    items.push_back(std::move(item));
  }
  out = std::move(items);
}

// An object read as a map from member name to value; tsl::ordered_map keeps the reply's order.
template <class Map>
void ReadReplyMap(const Json& value, const JsonPath& path, Map& out) {
  const Json& object = Quorbit::OrderedJson::RequireObject(value, path);
  Map items;
  for (auto it = object.begin(); it != object.end(); ++it) {
    typename Map::mapped_type item{};
    ReadReply(it.value(), path.Member(it.key()), item);
    items.emplace(it.key(), std::move(item));
  }
  out = std::move(items);
}

template <class K, class V>
void ReadReply(const Json& value, const JsonPath& path, tsl::ordered_map<K, V>& out) {
  ReadReplyMap(value, path, out);
}

template <class K, class V>
void ReadReply(const Json& value, const JsonPath& path, std::map<K, V>& out) {
  ReadReplyMap(value, path, out);
}

// Reads `key` of an object into `out` when present; leaves `out` as it is otherwise.
template <class T>
void ReadReplyMember(const Json& object, const JsonPath& path, const char* key, T& out) {
  const auto it = object.find(key);
  if (it != object.end()) ReadReply(*it, path.Member(key), out);
}

// The whole data text read as one record.
template <class T>
T ReadReplyData(const std::string& text) {
  const Json data = ParseReplyObject(text);
  T out{};
  ReadReply(data, JsonPath::Root(), out);
  return out;
}

// The wrapper `key` of the data read as one record; a missing wrapper fails.
template <class T>
T ReadWrappedReply(const std::string& text, const char* key) {
  const Json data = ParseReplyObject(text);
  const JsonPath& root = JsonPath::Root();
  T out{};
  ReadReply(RequireWrapper(data, root, key), root.Member(key), out);
  return out;
}

// The member `key` of the data; missing reads as the default.
template <class T>
T ReadReplyField(const std::string& text, const char* key) {
  const Json data = ParseReplyObject(text);
  T out{};
  ReadReplyMember(data, JsonPath::Root(), key, out);
  return out;
}

// Argument writing: an absent value is written as null.
template <class T>
Json ArgOrNull(const std::optional<T>& value) {
  if (!value) return nullptr;
  return Json(*value);
}
// A duration in whole milliseconds, cut toward zero.
std::int64_t WholeMilliseconds(Quorbit::TimeSpan value);

}  // namespace Tessaro
