#pragma once
// Small integer and vector helpers of the simulation's number rules: halves round to the even
// neighbour and float-to-int conversions are defined for every input (NaN and out-of-range
// values included). Simulation space is the x-y plane; world space lays it on x-z.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Quorbit {

class SimMath {
 public:
  static std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
  // The larger of the two.
  static std::int32_t Dod(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
  // Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, -3.5 -> -4).
  static std::int32_t RoundToInt(float f);
  static std::int32_t FloorToInt(float f);
  static std::int32_t CeilToInt(float f);
  static float Floor(float f);
  static float Ceil(float f);
  // The sign: -1, 0 or 1 (0 for zero and NaN).
  static float Snap01f(float f);
  static std::int32_t Snap01i(std::int32_t i);
  // (x, y) -> (x, 0, y) and back, dropping the height.
  static engine::Vector3 SimToWorld(engine::Vector2 sim) { return {sim.x, 0.0f, sim.y}; }
  static engine::Vector2 WorldToSim(engine::Vector3 world) { return {world.x, world.z}; }
};

}  // namespace Quorbit
