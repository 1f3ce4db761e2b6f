#pragma once
// Remote setting: shot counts that replace the attempts of particular levels. In JSON an object
// whose member names are the decimal level indices.
#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

class JsonPath;

struct LevelShotData {
  // Kept in level order, so that writing the record back is deterministic.
  std::map<std::int32_t, std::int32_t> shotCounts;

  // The shot count of the level, when the settings hold one.
  std::optional<std::int32_t> GetShotCount(std::int32_t levelIndex) const;
};

void to_json(nlohmann::ordered_json& j, const LevelShotData& shots);
void from_json(const nlohmann::json& j, LevelShotData& shots);
// The strict reader (src/foundation/StrictJson.h) that from_json and DataEncoder use.
void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelShotData& out);

}  // namespace Quorbit
