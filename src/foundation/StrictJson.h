#pragma once
// Strict JSON readers and writers shared by every record the game stores as JSON. This header pulls
// in the full JSON library: include it only from .cpp files.
//
// Reading rules: a missing member leaves the field at its default; a member of the wrong JSON type
// or a number that does not fit its field is an error naming where it sits in the document; null
// is accepted where the field can be empty (a list reads as empty, an optional record or text as
// absent, a text as empty) and is an error for numbers, flags and vectors.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"

namespace Quorbit {

// Where a value sits in the document. Lives on the stack beside the reader and is turned into text
// only when an error is raised.
class JsonPath {
 public:
  static const JsonPath& Root();

  JsonPath Member(std::string_view key) const { return JsonPath(this, key, 0, Kind::Member); }
  JsonPath Element(std::size_t index) const { return JsonPath(this, {}, index, Kind::Element); }

  // "rederer[3].pos.x"; "document" for the root.
  std::string ToString() const;

 private:
  enum class Kind { Root, Member, Element };
  JsonPath() = default;
  JsonPath(const JsonPath* parent, std::string_view key, std::size_t index, Kind kind)
      : parent_(parent), key_(key), index_(index), kind_(kind) {}

  const JsonPath* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  Kind kind_ = Kind::Root;
};

// The reader's errors are the JSON library's own exception types, so a caller sees one family.
[[noreturn]] void ThrowJsonTypeError(const JsonPath& path, std::string_view expected,
                                     const nlohmann::json& value);
[[noreturn]] void ThrowJsonRangeError(const JsonPath& path, const std::string& what);

// The value must be an object; answers it.
const nlohmann::json& RequireJsonObject(const nlohmann::json& value, const JsonPath& path);

void ReadJson(const nlohmann::json& value, const JsonPath& path, bool& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, std::int32_t& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, std::int64_t& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, std::uint32_t& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, float& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, std::string& out);
// An object with the number members x and y; other members are ignored.
void ReadJson(const nlohmann::json& value, const JsonPath& path, engine::Vector2& out);

// Enumerations are stored as their integer values; a value the enumeration does not name is kept.
template <class E>
  requires std::is_enum_v<E>
void ReadJson(const nlohmann::json& value, const JsonPath& path, E& out) {
  std::underlying_type_t<E> raw{};
  ReadJson(value, path, raw);
  out = static_cast<E>(raw);
}

template <class T>
void ReadJson(const nlohmann::json& value, const JsonPath& path, std::vector<T>& out) {
  out.clear();
  if (value.is_null()) return;
  if (!value.is_array()) ThrowJsonTypeError(path, "array", value);
  out.reserve(value.size());
  std::size_t index = 0;
  for (const nlohmann::json& element : value) {
    T item{};
    ReadJson(element, path.Element(index++), item);
    out.push_back(std::move(item));
  }
}

template <class T>
void ReadJson(const nlohmann::json& value, const JsonPath& path, std::optional<T>& out) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  T item{};
  ReadJson(value, path, item);
  out = std::move(item);
}

// Reads `key` of an object into `out` when present; leaves `out` at its default otherwise.
template <class T>
void ReadJsonMember(const nlohmann::json& object, const JsonPath& path, const char* key, T& out) {
  const auto it = object.find(key);
  if (it != object.end()) ReadJson(*it, path.Member(key), out);
}

// A float written with the fewest digits that read back to the same single-precision value
// ("0.1", not the widened double's "0.10000000149011612"). Non-finite values cannot be stored in a
// level document and are refused.
nlohmann::ordered_json JsonFloat(float value);

// Writers report a value that cannot be encoded here instead of throwing: the JSON library leaks
// the half-built value when a conversion throws inside its constructor. The encoder raises the
// first reported error once the document is complete.
void ReportEncodeError(std::string message);
std::optional<std::string> TakeEncodeError();
nlohmann::ordered_json JsonVector2(const engine::Vector2& value);

template <class T>
nlohmann::ordered_json JsonOptional(const std::optional<T>& value) {
  if (!value) return nullptr;
  return nlohmann::ordered_json(*value);
}

}  // namespace Quorbit
