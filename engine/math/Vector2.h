/*
 * Provides 2D float vector arithmetic, geometry helpers and the rounding conversions to
 * Vector2Int. Operators and static helpers return new values, while Set, Normalize, the
 * one-argument Scale and the compound assignments change the object in place. Cutoffs for tiny
 * lengths keep Normalize and Angle from dividing by zero. It includes the integer vector's header,
 * so the Vector2Int functions that take a Vector2 are defined at the end, once that type is
 * complete.
 */
#pragma once
// 2D float vector. Equality is approximate, and normalising a (near-)zero vector gives zero:
// game code relies on both.
#include <cmath>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/core/Numeric.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 1e-5f;
  // Compared with the product of two lengths in Angle, whereas kEpsilon is compared with a single
  // length in Normalize.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Integers beyond 2^24 in magnitude may be rounded, since a float cannot hold them all exactly.
  constexpr Vector2(const Vector2Int& v)  // NOLINT: implicit like the int vector's widening
      : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  float& operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid Vector2 index!");
  }
  // Reuses the index check above; the const_cast is only read through and the element is returned
  // by value.
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  constexpr void Set(float x_, float y_) {
    x = x_;
    y = y_;
  }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
  Vector2 normalized() const {
    Vector2 v = *this;
    v.Normalize();
    return v;
  }
  void Normalize() {
    float mag = magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). The length is computed once beforehand, since
    // changing x would alter it.
    if (mag > kEpsilon) {
      x /= mag;
      y /= mag;
    } else {
      x = 0.0f;
      y = 0.0f;
    }
  }
  constexpr void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return Mathf::Sqrt(dx * dx + dy * dy);
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    t = Mathf::Clamp01(t);
    // At t = 1 rounding in the difference can leave the result slightly off b.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    float dx = target.x - current.x, dy = target.y - current.y;
    float sqDist = dx * dx + dy * dy;
    // The zero test prevents dividing by a zero distance. The sign test matters because squaring
    // hides it: a step of -5 would otherwise count as reaching a target 5 away. From (0, 0) to (3,
    // 4), a step of 2 gives (1.2, 1.6) and -5 gives (-3, -4), directly away.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees; 0 when either vector is (near) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can carry the ratio just past 1 or -1, outside the domain of acos. For (1, 0) and
    // (1, 1) it is 1 / 1.414, giving 45 degrees.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product supplies the sign that Angle lacks: from (1, 0) to (0, -1) it is -1, so
    // the result is -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares avoids a square root for vectors already short enough. It also drops the
    // sign of maxLength, which is expected to be non-negative. (3, 4) limited to 2 becomes (1.2,
    // 1.6).
    if (sqr > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqr);
      return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
  }
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Requires a unit normal, because its length enters twice. (1, -1) against (0, 1) reflects to
    // (1, 1), but against (0, 2) it would give (1, 7).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

  // "(x.xx, y.yy)"
  std::string ToString() const;

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator+(const Vector2& a) { return a; }
  // Multiplies component by component; use Dot for the scalar product.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
  constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  // Approximate: the squared length of the difference is below 1e-10.
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    // A gap of 1e-6 on one axis counts as equal, 1e-4 does not. Chains of equal vectors can drift
    // apart, so this is not transitive. A vector with an infinite or NaN component is unequal even
    // to itself, because the difference is NaN.
    return dx * dx + dy * dy < 9.99999944e-11f;
  }
  friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

// Must be inline, as the definition sits in a header that several sources may include.
inline Vector2Int Vector2Int::FloorToInt(const Vector2& v) {
  return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}
inline Vector2Int Vector2Int::CeilToInt(const Vector2& v) {
  return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
}
inline Vector2Int Vector2Int::RoundToInt(const Vector2& v) {
  return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
}

}  // namespace engine
