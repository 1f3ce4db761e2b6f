/*
 * Turns one JSON object of the settings into a live event. Read runs the base class's ReadJson on
 * a shared converter: it requires an object, lets Create pick the class from "type", then has
 * Populate fill the common members and the metadata of that class. Errors leave as exceptions, so
 * a caller gets a complete event or none.
 */
#include "src/backend/settings/GameEventConverter.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "src/foundation/StrictJson.h"

namespace Quorbit {

namespace {

// Changes ASCII letters only, so the result doesn't depend on the locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Only a missing key gives the fallback; null, a string or a fraction such as 1.5 is a type error.
DateTime ReadUnixMilliseconds(const nlohmann::json& object, const JsonPath& path, const char* key, DateTime fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  const JsonPath at = path.Member(key);
  if (!it->is_number_integer()) ThrowJsonTypeError(at, "an integer", *it);
  // Checked before the signed read, where 18446744073709551615 would turn into -1 and pass as a
  // moment just before 1970.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
    ThrowJsonRangeError(at, "is beyond the date range");
  const std::int64_t ms = it->get<std::int64_t>();
  // Bounds of DateTime: year 1 to year 9999, as milliseconds from the Unix epoch.
  constexpr std::int64_t kMinMs = -62'135'596'800'000;
  constexpr std::int64_t kMaxMs = 253'402'300'799'999;
  if (ms < kMinMs || ms > kMaxMs) ThrowJsonRangeError(at, "is beyond the date range");
  // The cast is exact, as both bounds lie far below 2^53.
  return DateTime::UnixEpoch.AddMilliseconds(static_cast<double>(ms));
}

void ReadCommon(const nlohmann::json& object, const JsonPath& path, BaseGameEvent& event) {
  ReadJsonMember(object, path, "id", event.id);
  event.startDate = ReadUnixMilliseconds(object, path, "start", event.startDate);
  event.endDate = ReadUnixMilliseconds(object, path, "end", event.endDate);
}

// Missing or null metadata gives nullptr and the event keeps its defaults, such as a multiplier of
// 0; any other non-object throws. The pointer refers into the given object and is valid only as
// long as that is.
const nlohmann::json* Metadata(const nlohmann::json& object, const JsonPath& path) {
  const auto it = object.find("metadata");
  if (it == object.end() || it->is_null()) return nullptr;
  return &RequireJsonObject(*it, path.Member("metadata"));
}

}  // namespace

const nlohmann::json& ClassCreation::RequireObject(const nlohmann::json& value, const JsonPath& path) {
  return RequireJsonObject(value, path);
}

std::shared_ptr<BaseGameEvent> GameEventConverter::Create(const nlohmann::json& jObject) const {
  // A missing or non-string "type" is no error and falls through to UnknownEvent; "TeamGoal"
  // matches as "teamgoal".
  if (const auto it = jObject.find("type"); it != jObject.end() && it->is_string()) {
    const std::string type = Lower(it->get<std::string>());
    if (type == "teamgoal") return std::make_shared<TeamGoal>();
    if (type == "rewardmultiplier") return std::make_shared<RewardsMultiplier>();
  }
  return std::make_shared<UnknownEvent>();
}

void GameEventConverter::Populate(BaseGameEvent& target, const nlohmann::json& object, const JsonPath& path) const {
  ReadCommon(object, path, target);
  // Goes by the class of the instance, so "type" is interpreted in Create alone. A new event class
  // needs a branch in both places, or its metadata stays at the defaults.
  if (auto* team = dynamic_cast<TeamGoal*>(&target)) {
    if (const auto* m = Metadata(object, path)) ReadJsonMember(*m, path.Member("metadata"), "flavor", team->metadata.flavor);
  } else if (auto* boost = dynamic_cast<RewardsMultiplier*>(&target)) {
    if (const auto* m = Metadata(object, path))
      ReadJsonMember(*m, path.Member("metadata"), "multiplier", boost->metadata.multiplier);
  }
  // An UnknownEvent's metadata is ignored, whatever it holds.
}

std::shared_ptr<const BaseGameEvent> GameEventConverter::Read(const nlohmann::json& value, const JsonPath& path) {
  static const GameEventConverter converter;
  return converter.ReadJson(value, path);
}

}  // namespace Quorbit
