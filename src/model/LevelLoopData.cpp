/*
 * Folds level indices beyond the cap into the authored loop, and converts the loop settings to and
 * from JSON.
 */
#include "src/model/LevelLoopData.h"

#include "src/foundation/StrictJson.h"

namespace Quorbit {

std::int32_t LevelLoopData::LoopedLevelIndex(std::int32_t levelIndex) const {
  if (levelIndex <= levelCap) return levelIndex;
  // 64-bit so that remote values near the int range cannot overflow the difference.
  const std::int64_t span = std::int64_t{levelLoopEnd} - levelLoopStart;
  if (span <= 0) return levelLoopEnd;
  // With the defaults the span is 4000: index 5001 gives r = 1 and plays 1001, while 9000 gives r
  // = 0 and plays 5000.
  std::int64_t r = (std::int64_t{levelIndex} - levelLoopEnd) % span;
  // C++ remainders take the dividend's sign, so an index below the loop's end can give a negative
  // r.
  if (r < 0) r += span;
  if (r == 0) return levelLoopEnd;
  return static_cast<std::int32_t>(levelLoopStart + r);
}

void to_json(nlohmann::ordered_json& j, const LevelLoopData& loop) {
  j = nlohmann::ordered_json::object();
  j["levelCap"] = loop.levelCap;
  j["levelLoopStart"] = loop.levelLoopStart;
  j["levelLoopEnd"] = loop.levelLoopEnd;
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, LevelLoopData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  // Starts from the struct's defaults, which missing members keep; out is untouched if a read
  // throws.
  LevelLoopData loop;
  ReadJsonMember(object, path, "levelCap", loop.levelCap);
  ReadJsonMember(object, path, "levelLoopStart", loop.levelLoopStart);
  ReadJsonMember(object, path, "levelLoopEnd", loop.levelLoopEnd);
  out = loop;
}

void from_json(const nlohmann::json& j, LevelLoopData& loop) { ReadJson(j, JsonPath::Root(), loop); }

}  // namespace Quorbit
