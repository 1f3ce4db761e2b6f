#pragma once
// Vector rotation and snapping to the nearest axis.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Quorbit {

class VectorExtensions {
 public:
  // Counter-clockwise by radians.
  static engine::Vector2 Rotate(engine::Vector2 v, float radians);
  // The same with the angle's sine and cosine given.
  static engine::Vector2 Rotate(engine::Vector2 v, float sin, float cos) {
    return engine::Vector2(cos * v.x - sin * v.y, sin * v.x + cos * v.y);
  }
  // (sign x, 0) when |x| > |y|, else (0, sign y); the sign of 0 is +1.
  static engine::Vector2 ClampToAxis(engine::Vector2 v);
  // The same on x and y; z of the result is 0 and v.z is not consulted.
  static engine::Vector3 ClampToAxis(const engine::Vector3& v);
};

}  // namespace Quorbit
