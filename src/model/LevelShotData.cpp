/*
 * Looks up per-level shot counts and converts them between an integer-keyed map and a JSON object,
 * whose member names must be strings. Writing turns each level into decimal text, and reading
 * parses it back strictly.
 */
#include "src/model/LevelShotData.h"

#include <charconv>
#include <string>

#include "src/foundation/StrictJson.h"

namespace Quorbit {

std::optional<std::int32_t> LevelShotData::GetShotCount(std::int32_t levelIndex) const {
  const auto it = shotCounts.find(levelIndex);
  if (it == shotCounts.end()) return std::nullopt;
  return it->second;
}

void to_json(nlohmann::ordered_json& j, const LevelShotData& shots) {
  j = nlohmann::ordered_json::object();
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
  // The map iterates numerically and ordered_json keeps that order, so level 2 is written before
  // level 10.
  for (const auto& [level, count] : shots.shotCounts) counts[std::to_string(level)] = count;
  j["shotCounts"] = std::move(counts);
}

namespace {

// A member name must be a decimal integer in the 32-bit range, optionally negative; no spaces,
// no plus sign, nothing after the digits.
std::int32_t ParseLevelKey(const std::string& key, const JsonPath& path) {
  std::int32_t level = 0;
  const char* first = key.data();
  const char* last = key.data() + key.size();
  const auto [end, ec] = std::from_chars(first, last, level);
  // from_chars stops at the first character it cannot use: "12a" parses as 12 but leaves end
  // before last, so it is rejected too.
  if (ec != std::errc() || end != last || key.empty())
    ThrowJsonRangeError(path, "\"" + key + "\" is not a level index");
  return level;
}

}  // namespace

void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelShotData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  LevelShotData shots;
  // A missing or null member means no replacements, and the result is an empty map.
  if (const auto it = object.find("shotCounts"); it != object.end() && !it->is_null()) {
    const JsonPath countsPath = path.Member("shotCounts");
    const nlohmann::json& counts = RequireJsonObject(*it, countsPath);
    for (const auto& [key, count] : counts.items()) {
      const JsonPath entryPath = countsPath.Member(key);
      std::int32_t shotCount = 0;
      ReadJson(count, entryPath, shotCount);
      // Different spellings of one level, such as "07" and "7", share a key, and the later one
      // overwrites the earlier.
      shots.shotCounts[ParseLevelKey(key, entryPath)] = shotCount;
    }
  }
  out = std::move(shots);
}

void from_json(const nlohmann::json& j, LevelShotData& shots) { ReadJson(j, JsonPath::Root(), shots); }

}  // namespace Quorbit
