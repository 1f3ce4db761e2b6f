#pragma once
// Rounding and conversion helpers with the exact semantics the game's numbers rely on.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Banker's rounding: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double RoundHalfEven(double v) { return std::nearbyint(v); }  // default FE_TONEAREST
inline float RoundHalfEven(float v) { return std::nearbyintf(v); }

// Halves away from zero (2.5 -> 3, -2.5 -> -3).
inline double RoundHalfAway(double v) { return std::round(v); }
inline float RoundHalfAway(float v) { return std::roundf(v); }

// Truncating float -> int conversion that is defined for every input: NaN gives
// INT32_MIN and out-of-range values saturate, like the 32-bit x86 conversion result
// for NaN and a clamp elsewhere (never undefined behaviour).
inline std::int32_t FloatToInt(double v) {
  if (std::isnan(v)) return std::numeric_limits<std::int32_t>::min();
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}
inline std::int64_t FloatToLong(double v) {
  if (std::isnan(v)) return std::numeric_limits<std::int64_t>::min();
  if (v >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// Half-to-even rounding then the defined conversion.
inline std::int32_t RoundToIntEven(double v) { return FloatToInt(RoundHalfEven(v)); }
inline std::int32_t RoundToIntAway(double v) { return FloatToInt(RoundHalfAway(v)); }

// Addition that stops at the type's limits instead of wrapping: counters of money, stones, lives
// and powerups never turn negative however large the rewards.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// 32-bit two's-complement arithmetic that wraps on overflow without relying on -fwrapv.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace engine
