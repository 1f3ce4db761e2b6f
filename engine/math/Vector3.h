/*
 * Supplies the geometry behind positions and directions: lengths, angles, projections,
 * interpolation and stepping towards a target. Static helpers and binary operators return new
 * values, while the void members, compound assignments and non-const index modify the object.
 * Normalize, Angle, Project, ProjectOnPlane and MoveTowards test for a tiny or zero length before
 * they divide; the plain operator/ does not. The header also completes Vector3Int, whose
 * float-to-int conversions need the full definition of the struct below.
 */
#pragma once
// 3D float vector. Equality is approximate, and normalising a (near-)zero vector gives zero:
// game code relies on both. Converts implicitly to and from Vector2 (z dropped / z = 0).
#include <cmath>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3Int.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr float kEpsilon = 1e-5f;
  // Compared in Angle with the product of the two lengths, not with a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit by design
  // Integers beyond 2^24 may round, since float has a 24-bit significand: 16777217 becomes
  // 16777216.
  constexpr Vector3(const Vector3Int& v)                             // NOLINT: implicit widening
      : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT: implicit by design

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  float& operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    if (index == 2) return z;
    throw std::out_of_range("Invalid Vector3 index!");
  }
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  constexpr void Set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
  Vector3 normalized() const {
    Vector3 v = *this;
    v.Normalize();
    return v;
  }
  // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), while (0.000001, 0, 0) is under kEpsilon and
  // becomes zero. A NaN length fails the comparison as well, so it also ends as zero.
  void Normalize() {
    float mag = magnitude();
    if (mag > kEpsilon) {
      x /= mag;
      y /= mag;
      z /= mag;
    } else {
      *this = zero();
    }
  }
  constexpr void Scale(const Vector3& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }

  static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
  }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Values of t outside 0..1 extrapolate: from 0 to 10 with t = 1.5 a component reaches 15, where
  // Lerp stops at 10.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Lands exactly on the target instead of overshooting: from the origin to (10, 0, 0), a delta of
  // 3 gives (3, 0, 0) and 12 gives the target. A negative delta moves away, so -3 gives (-3, 0,
  // 0).
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    float sqDist = dx * dx + dy * dy + dz * dz;
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // would make a large negative delta look like one that reaches the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta,
            current.z + dz / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees; 0 when either vector is (near) zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    // One root of the product replaces two roots: (1, 0, 0) against (1, 1, 0) gives sqrt(2), a
    // cosine of 0.7071 and so 45 degrees.
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient just past 1, where the arc cosine would be NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Sign follows the rotation about `axis` that takes `from` towards `to`.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // With forward as the axis, right to up has the cross product (0, 0, 1) and gives 90; up to
    // right gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Keeps the direction and shortens only what is too long: (3, 0, 4) with a limit of 2.5 has 25 >
  // 6.25 and becomes (1.5, 0, 2). Comparing squares spares the root for vectors within the limit,
  // and a zero vector never reaches the division.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqr);
      return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
  }
  // Expects a unit normal: (1, -1, 0) against up has dot -1 and factor 2, giving (1, 1, 0). A
  // normal of (0, 2, 0) would give (1, 7, 0), as nothing here divides by its length.
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
  }
  // Zero when the normal is zero.
  static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    // Dividing by the squared length means the normal need not be a unit vector: for (3, 4, 0)
    // onto (2, 0, 0), x is 2 * 6 / 4 = 3, giving (3, 0, 0).
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    float dot = Dot(v, onNormal);
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
  }
  // The vector itself when the normal is zero.
  static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Subtracts what Project would return, so the two results add up to v, apart from rounding,
    // even for a zero normal.
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
            v.z - planeNormal.z * dot / sqrMag};
  }

  // "(x.xx, y.yy, z.zz)"
  std::string ToString() const;

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator+(const Vector3& a) { return a; }
  friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
  constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }
  // Approximate: the squared length of the difference is below 1e-10.
  friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // A gap of 0.000005 on one axis squares to 2.5e-11 and counts as equal, while 0.00002 squares
    // to 4e-10 and does not. The relation is not transitive, and infinite components subtract to
    // NaN, so positiveInfinity() does not equal itself.
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
  }
  friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector3& v);

// inline lets several source files include these definitions, which sit here because Vector3 is
// incomplete in Vector3Int.h.
inline Vector3Int Vector3Int::FloorToInt(const Vector3& v) {
  return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
inline Vector3Int Vector3Int::CeilToInt(const Vector3& v) {
  return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}
inline Vector3Int Vector3Int::RoundToInt(const Vector3& v) {
  return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

}  // namespace engine
