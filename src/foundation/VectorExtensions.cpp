/*
 * Rotates vectors by an angle and snaps them to a signed unit axis by comparing component sizes.
 */
#include "src/foundation/VectorExtensions.h"

#include "engine/math/Mathf.h"

namespace Quorbit {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

Vector2 VectorExtensions::Rotate(Vector2 v, float radians) {
  return Rotate(v, Mathf::Sin(radians), Mathf::Cos(radians));
}

Vector2 VectorExtensions::ClampToAxis(Vector2 v) {
  // The strict comparison sends ties to the y axis: (2, -2) gives (0, -1), and (-3, 2) gives (-1,
  // 0).
  if (Mathf::Abs(v.x) > Mathf::Abs(v.y)) return Vector2(Mathf::Sign(v.x), 0.0f);
  return Vector2(0.0f, Mathf::Sign(v.y));
}

Vector3 VectorExtensions::ClampToAxis(const Vector3& v) {
  if (Mathf::Abs(v.x) > Mathf::Abs(v.y)) return Vector3(Mathf::Sign(v.x), 0.0f, 0.0f);
  return Vector3(0.0f, Mathf::Sign(v.y), 0.0f);
}

}  // namespace Quorbit
