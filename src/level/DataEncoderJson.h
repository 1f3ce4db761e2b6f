#pragma once
// The strict readers and writers behind DataEncoder. This header pulls in the full JSON library:
// include it only from .cpp files that encode records (the level records, and tools that encode
// their own records with DataEncoder).
//
// The reading rules are those of src/foundation/StrictJson.h.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/foundation/StrictJson.h"
#include "src/level/DataEncoder.h"

namespace Quorbit {

// The level records' readers; their writers are the to_json functions beside each record.
void ReadJson(const nlohmann::json& value, const JsonPath& path, PombleAnimationAxisData& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, AnimationDefinition& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, PombleData& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, PositionableObstacleData& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelMetaData& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelData& out);
void ReadJson(const nlohmann::json& value, const JsonPath& path, RedererImageFormat& out);

template <class T>
std::optional<T> DataEncoder::Decode(std::string_view text) {
  if (IsBlank(text)) return std::nullopt;
  const nlohmann::json document = nlohmann::json::parse(text.data(), text.data() + text.size());
  if (document.is_null()) return std::nullopt;
  T record{};
  ReadJson(document, JsonPath::Root(), record);
  return record;
}

template <class T>
std::string DataEncoder::Encode(const T& record) {
  (void)TakeEncodeError();
  const nlohmann::ordered_json document = record;
  if (auto error = TakeEncodeError()) throw nlohmann::ordered_json::out_of_range::create(406, *error, nullptr);
  return document.dump();
}

}  // namespace Quorbit
