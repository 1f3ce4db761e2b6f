#pragma once
// A half-line: an origin and a unit direction (a zero direction stays zero).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction;
  Ray2D() = default;
  Ray2D(const Vector2& o, const Vector2& d) : origin(o), direction(d.normalized()) {}
  Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
