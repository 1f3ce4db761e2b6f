#pragma once
// Angle and interpolation helpers. Angles are radians unless a name says degrees.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Quorbit {

class Mathb {
 public:
  // A whole number from start to end; every value gets an equal share of t in [0, 1].
  static std::int32_t LerpInt(std::int32_t start, std::int32_t end, float t);
  // (cos, sin), times length.
  static engine::Vector2 RadianToVector2(float radian);
  static engine::Vector2 RadianToVector2(float radian, float length);
  static engine::Vector2 DegreeToVector2(float degree);
  static engine::Vector2 DegreeToVector2(float degree, float length);
  // In [0, 2 pi]; NaN for the zero vector.
  static float Vector2ToRadian(engine::Vector2 v);
  static float Vector2ToDegrees(engine::Vector2 v);
  // 0 at whole numbers, 1 at halves (for x >= 0).
  static float TriangleWave(float x);
};

}  // namespace Quorbit
