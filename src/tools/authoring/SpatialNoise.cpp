/*
 * Mixes integer coordinates and a seed into a 32-bit hash, then hands that hash out as a float or
 * as the seed of a generator. Float positions first go through Step, so positions that truncate to
 * the same step share one result. The only state read is granularity: changing it shifts the
 * results of the float overloads, while the integer overloads keep theirs.
 */
#include "src/tools/authoring/SpatialNoise.h"

#include "engine/core/Numeric.h"

namespace Quorbit {

std::uint32_t SpatialNoise::GetInt(std::int32_t x, std::int32_t y, std::int64_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed));
  // Conversion to unsigned wraps, so -1 becomes 4294967295 and the overflowing products below stay
  // well defined.
  const auto ux = static_cast<std::uint32_t>(x);
  const auto uy = static_cast<std::uint32_t>(y);
  for (std::uint32_t i = 0; i < 16; ++i) {
    h = bitRotate(h * 541u + ux);
    h = bitRotate(h * 809u + uy);
    h = bitRotate(h * 673u + i);
  }
  return h;
}

// The product is taken in single precision, then truncated with the defined conversion.
std::int32_t SpatialNoise::Step(float coordinate) { return engine::FloatToInt(static_cast<double>(granularity * coordinate)); }

// Scales by 2^-32. The largest hashes round up to 2^32 as floats, so the range is 0 to 1 with 1
// included.
float SpatialNoise::ToUnit(std::uint32_t hash) { return static_cast<float>(hash) * 2.3283064365386963e-10f; }

float SpatialNoise::Get(float x, float y, std::int64_t seed) { return ToUnit(GetInt(Step(x), Step(y), seed)); }
float SpatialNoise::Get(const Point& pos, std::int64_t seed) { return Get(pos.x, pos.y, seed); }
float SpatialNoise::GetNormalized(std::int32_t x, std::int32_t y, std::int32_t seed) {
  return ToUnit(GetInt(x, y, static_cast<std::int64_t>(seed)));
}

SeededRandom SpatialNoise::GetRNG(std::int32_t x, std::int32_t y, std::int64_t seed) {
  return SeededRandom(static_cast<std::int64_t>(GetInt(x, y, seed)));
}
SeededRandom SpatialNoise::GetRNG(float x, float y, std::int64_t seed) { return GetRNG(Step(x), Step(y), seed); }
SeededRandom SpatialNoise::GetRNG(const Point& pos, std::int64_t seed) { return GetRNG(pos.x, pos.y, seed); }
SeededRandom SpatialNoise::GetRNGGranular(float x, float y, std::int32_t seed) {
  return GetRNG(Step(x), Step(y), static_cast<std::int64_t>(seed));
}

}  // namespace Quorbit
