#pragma once
// Strict readers over insertion-ordered JSON (nlohmann::ordered_json), for records whose maps keep
// the order they were stored in. Same rules and error forms as StrictJson.h: a wrong JSON kind or
// a number that does not fit its field throws the JSON library's exception naming the member's
// path. Pulls in the full JSON library: include it only from .cpp files.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "src/foundation/StrictJson.h"

namespace Quorbit::OrderedJson {

using Json = nlohmann::ordered_json;

[[noreturn]] void ThrowTypeError(const JsonPath& path, std::string_view expected, const Json& value);

const Json& RequireObject(const Json& value, const JsonPath& path);
const Json& RequireArray(const Json& value, const JsonPath& path);

void Read(const Json& value, const JsonPath& path, bool& out);
void Read(const Json& value, const JsonPath& path, std::int32_t& out);
void Read(const Json& value, const JsonPath& path, std::int64_t& out);
void Read(const Json& value, const JsonPath& path, std::uint32_t& out);
void Read(const Json& value, const JsonPath& path, float& out);
// Null reads as empty text.
void Read(const Json& value, const JsonPath& path, std::string& out);

// Enumerations are stored as their integer values; a value the enumeration does not name is kept.
template <class E>
  requires std::is_enum_v<E>
void Read(const Json& value, const JsonPath& path, E& out) {
  std::underlying_type_t<E> raw{};
  Read(value, path, raw);
  out = static_cast<E>(raw);
}

// Reads `key` of an object into `out` when present; leaves `out` as it is otherwise.
template <class T>
void ReadMember(const Json& object, const JsonPath& path, const char* key, T& out) {
  const auto it = object.find(key);
  if (it != object.end()) Read(*it, path.Member(key), out);
}

// A decimal integer member name ("5", "-3"), as enum-keyed maps store their keys; anything else
// (blanks, a sign alone, trailing text, out of range) is an error naming the member.
std::int64_t ParseDecimalKey(std::string_view key, const JsonPath& path);

}  // namespace Quorbit::OrderedJson
