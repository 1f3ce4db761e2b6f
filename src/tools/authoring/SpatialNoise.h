#pragma once
// A deterministic hash of integer coordinates: a noise value or a seeded generator per point,
// so generated content can depend on where it sits and nothing else.
#include <cstdint>

#include "src/foundation/Point.h"
#include "src/foundation/SeededRandom.h"

namespace Quorbit {

class SpatialNoise {
 public:
  // Integer coordinate steps per unit of a float position.
  static inline float granularity = 1000.0f;

  // Seeds are 64-bit; their low 32 bits are used.
  static std::uint32_t GetInt(std::int32_t x, std::int32_t y, std::int64_t seed);
  static float Get(float x, float y, std::int64_t seed);
  static float Get(const Point& pos, std::int64_t seed);
  static float GetNormalized(std::int32_t x, std::int32_t y, std::int32_t seed);
  static SeededRandom GetRNG(std::int32_t x, std::int32_t y, std::int64_t seed);
  static SeededRandom GetRNG(float x, float y, std::int64_t seed);
  static SeededRandom GetRNG(const Point& pos, std::int64_t seed);
  static SeededRandom GetRNGGranular(float x, float y, std::int32_t seed);
  static constexpr std::uint32_t bitRotate(std::uint32_t x) { return (x << 16) | (x >> 16); }

 private:
  static std::int32_t Step(float coordinate);
  static float ToUnit(std::uint32_t hash);
};

}  // namespace Quorbit
