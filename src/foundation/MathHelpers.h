#pragma once
// Wrapping, clamping and curve helpers.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Quorbit {

class MathHelpers {
 public:
  // val + move, one step past either end landing on the other end: max - 1 below 0, 0 at max
  // or above.
  static std::int32_t Wrap(std::int32_t val, std::int32_t move, std::int32_t max);

  template <class T>
  static T Clamp(const T& val, const T& min, const T& max) {
    if (val < min) return min;
    if (val <= max) return val;
    return max;
  }

  // Cubic Bezier through p0..p3 at t.
  static engine::Vector3 CalculateBezierPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, const engine::Vector3& p3, float t);
  // division points from t = 0 to t = 1; none for division 0 or less; one point (p0) for 1.
  static std::vector<engine::Vector3> MakeBezierPoints(const engine::Vector3& p0, const engine::Vector3& p1,
                                                       const engine::Vector3& p2, const engine::Vector3& p3,
                                                       std::int32_t division);

  // The curve from b to c with tangents (c - a) / 2 and (d - b) / 2. T is float or a vector.
  template <class T>
  static T CubicHermite(const T& a, const T& b, const T& c, const T& d, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const T m1 = (c - a) * 0.5f;
    const T m2 = (d - b) * 0.5f;
    return b * (2.0f * t3 - 3.0f * t2 + 1.0f) + c * (3.0f * t2 - 2.0f * t3) + m1 * (t3 - 2.0f * t2 + t) +
           m2 * (t3 - t2);
  }
};

}  // namespace Quorbit
