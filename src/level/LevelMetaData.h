#pragma once
// How a level was generated; written by the level generator, read for analytics.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

struct LevelMetaData {
  std::optional<std::string> phaseName;   // progression phase the level was generated for
  std::optional<std::string> difficulty;  // analytics reports "null" when absent
  std::vector<std::string> templatesUsed;
  std::int64_t seedUsed = 0;
  std::int32_t totalRedererInLevel = 0;
  std::int32_t totalHPInLevel = 0;
  std::int32_t totalLayersInLevel = 0;
};

void to_json(nlohmann::ordered_json& j, const LevelMetaData& meta);

}  // namespace Quorbit
