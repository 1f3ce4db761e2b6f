#pragma once
// Drawing layers; the display factory maps each to a depth (the z of a view or effect).
#include <cstdint>

namespace Quorbit {

enum class DisplayLayer : std::int32_t {
  Pomble = 0,
  Front = 1,
  Middle = 2,
  Back = 3,
  BehindPomble = 4,
};

}  // namespace Quorbit
