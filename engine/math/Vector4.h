/*
 * Treats x, y, z and w alike: length, dot product, interpolation and equality all include w. Lerp
 * runs through LerpUnclamped, while Normalize, Distance and MoveTowards build on the length
 * methods and the friend operators. Widening from shorter vectors happens silently, but narrowing
 * goes through xyz and xy, so dropping components is visible at the call.
 */
#pragma once
// 4D float vector (matrix columns, homogeneous points). Vector2 and Vector3 widen to it
// implicitly with the missing components zero.
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEpsilon = 1e-5f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
  // z has no default above, so a pair of floats comes here, and z and w keep their zero
  // initialisers.
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  // w becomes 0, which in homogeneous coordinates marks a direction; a point that a matrix should
  // translate needs w = 1 set by the caller.
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit widening
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}          // NOLINT: implicit widening

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Vector4 index!");
    }
  }
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

  // Explicit narrowing, dropping the trailing components.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  constexpr Vector2 xy() const { return {x, y}; }

  constexpr void Set(float x_, float y_, float z_, float w_) {
    x = x_;
    y = y_;
    z = z_;
    w = w_;
  }
  // w counts as well: (1, 0, 0, 1) gives 2, not 1.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    float mag = magnitude();
    // (1, 1, 1, 1) has length 2 and yields 0.5 in each component. Lengths up to kEpsilon, and NaN,
    // fail the test and yield zero.
    if (mag > kEpsilon) return {x / mag, y / mag, z / mag, w / mag};
    return zero();
  }
  // normalized builds the whole result before the assignment, so the length is not disturbed by
  // components already divided.
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 d = target - current;
    float sqDist = d.sqrMagnitude();
    // A zero squared distance returns early, so the root below is never zero. A negative delta
    // must skip the squared comparison, where its sign would vanish; it moves away from the
    // target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    // The product groups left to right: unit direction first, then step length. From zero towards
    // (0, 0, 0, 10) with a delta of 4 this gives (0, 0, 0, 4).
    return current + d / Mathf::Sqrt(sqDist) * maxDistanceDelta;
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }

  // "(x.xx, y.yy, z.zz, w.ww)"
  std::string ToString() const;

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator+(const Vector4& a) { return a; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  // d is not checked; with IEEE floats a zero gives infinities or NaN.
  friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
  constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The tolerance is about 1e-5 on the length of the difference, so vectors that differ by
    // 0.000005 in w alone are equal. NaN in any component makes the comparison false.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
  }
  friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
