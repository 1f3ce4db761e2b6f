#pragma once
// The obstacle materials; each has one definition asset.
#include <cstdint>

namespace Quorbit {

enum class ObstacleType : std::int32_t {
  Default = 0,
  Rubber = 1,
  DecayingRubber = 2,
  Brick = 3,
  Metal = 4,
  Explosive = 5,
};

}  // namespace Quorbit
