#pragma once
// Remote setting: how player level indices beyond the last authored level fold back into a loop
// of authored levels.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

class JsonPath;

struct LevelLoopData {
  std::int32_t levelCap = 5000;        // indices up to this are played unchanged
  std::int32_t levelLoopStart = 1000;  // first level of the loop (exclusive: its successor plays)
  std::int32_t levelLoopEnd = 5000;    // last level of the loop

  // The level to play for a player's level index. Beyond the cap:
  // r = (index - levelLoopEnd) modulo (levelLoopEnd - levelLoopStart), the answer levelLoopStart + r,
  // or levelLoopEnd when r is 0. The remainder is taken non-negative, so settings whose cap lies
  // below the loop's end still answer a level inside the loop; a loop of no levels (end not above
  // start) answers levelLoopEnd instead of dividing by zero.
  std::int32_t LoopedLevelIndex(std::int32_t levelIndex) const;
};

void to_json(nlohmann::ordered_json& j, const LevelLoopData& loop);
void from_json(const nlohmann::json& j, LevelLoopData& loop);
// The strict reader (src/foundation/StrictJson.h) that from_json and DataEncoder use.
void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelLoopData& out);

}  // namespace Quorbit
