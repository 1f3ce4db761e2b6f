#pragma once
// What a level asks the player to reach; a level holds these in parallel with a pomble type and a
// count per condition.
#include <cstdint>

namespace Quorbit {

enum class VictoryCondition : std::int32_t {
  PopAllRederer = 0,
  PopXRederer = 1,
  DegradeXLayers = 2,
  DegradeXSpecificLayers = 3,
  BeatXScore = 4,
};

}  // namespace Quorbit
