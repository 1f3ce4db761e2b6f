#pragma once
// The engine's global random generator (xorshift128), seedable for tools and tests.
#include <cstdint>

namespace engine {

class Random {
 public:
  struct State {
    std::uint32_t s0, s1, s2, s3;
  };
  static void InitState(std::int32_t seed);
  static State state();
  static void SetState(const State& st);
  // Uniform in [min, max): max is excluded; min when the range is empty.
  static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // Uniform in [min, max], both ends possible.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends possible.
  static float value();
  // Raw 32 bits.
  static std::uint32_t NextUInt();
};

}  // namespace engine
