/*
 * Widens each float to double, which is exact, then rounds there and leaves the integer step to
 * the engine's conversion instead of a bare cast. The sign helpers use two strict comparisons, so
 * NaN falls through to 0.
 */
#include "src/level/SimMath.h"

#include <cmath>

#include "engine/core/Numeric.h"

namespace Quorbit {

std::int32_t SimMath::RoundToInt(float f) { return engine::RoundToIntEven(static_cast<double>(f)); }

std::int32_t SimMath::FloorToInt(float f) { return engine::FloatToInt(std::floor(static_cast<double>(f))); }

std::int32_t SimMath::CeilToInt(float f) { return engine::FloatToInt(std::ceil(static_cast<double>(f))); }

float SimMath::Floor(float f) { return std::floor(f); }

float SimMath::Ceil(float f) { return std::ceil(f); }

float SimMath::Snap01f(float f) {
  if (f > 0.0f) return 1.0f;
  if (f < 0.0f) return -1.0f;
  return 0.0f;
}

std::int32_t SimMath::Snap01i(std::int32_t i) {
  if (i > 0) return 1;
  if (i < 0) return -1;
  return 0;
}

}  // namespace Quorbit
