#pragma once
// How a path component runs through its path; 0 (no named value) keeps it at its start.
#include <cstdint>

namespace Quorbit {

enum class PathTravelType : std::int32_t {
  LOOP = 1,
  PINGPONG = 2,
};

// The fraction of the path reached at progress u: wrapped into 0..1 for LOOP, 0 up to 1 and back
// for PINGPONG, 0 for any other value.
float PathAmount(PathTravelType travelType, float u);

}  // namespace Quorbit
