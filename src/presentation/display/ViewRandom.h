#pragma once
// The random source of the scene views' own looks (blend speeds, lightning jitter). It is not the
// engine's global generator on purpose: the simulation and its behaviours draw from that one, so a
// view drawing from it would make a level with a scene play differently from the same level run
// headless. Main thread only.
#include <cstdint>

namespace Quorbit {

class ViewRandom {
 public:
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static void ResetForTests();
};

}  // namespace Quorbit
