/*
 * Carries exact integer coordinates on three axes, with conversions to and from the two-axis type
 * it includes. Operators and static helpers build new vectors; the void members, compound
 * assignments and non-const index edit in place. magnitude and Distance compute the length in
 * double and return float, while sqrMagnitude stays in int. Exact equality and the std::hash
 * specialisation belong together: a change to either must keep equal vectors hashing equally.
 */
#pragma once
// Integer 3D vector. Arithmetic wraps like 32-bit ints.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "engine/math/Vector2Int.h"

namespace engine {

// A bare declaration is enough for the reference parameters below, and it avoids a circular
// include, because Vector3.h includes this header.
struct Vector3;

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit in both directions, so z is neither added nor dropped without a visible cast.
  constexpr explicit Vector3Int(const Vector2Int& v) : x(v.x), y(v.y), z(0) {}
  constexpr explicit operator Vector2Int() const { return {x, y}; }

  static constexpr Vector3Int zero() { return {0, 0, 0}; }
  static constexpr Vector3Int one() { return {1, 1, 1}; }
  static constexpr Vector3Int up() { return {0, 1, 0}; }
  static constexpr Vector3Int down() { return {0, -1, 0}; }
  static constexpr Vector3Int left() { return {-1, 0, 0}; }
  static constexpr Vector3Int right() { return {1, 0, 0}; }
  static constexpr Vector3Int forward() { return {0, 0, 1}; }
  static constexpr Vector3Int back() { return {0, 0, -1}; }

  int& operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    if (index == 2) return z;
    throw std::out_of_range("Invalid Vector3Int index!");
  }
  int operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

  // Must fit an int: with all three components equal, 26754 is the largest size that does
  // (2147329548).
  constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const {
    double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  constexpr void Set(int x_, int y_, int z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  constexpr void Scale(const Vector3Int& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  // The lower bound is applied last and wins when the bounds cross: 5 with min 8 and max 3 becomes
  // 3, then 8. Vector2Int::Clamp settles the same case on max.
  constexpr void Clamp(const Vector3Int& min, const Vector3Int& max) {
    *this = Max(min, Min(max, *this));
  }

  // The subtraction runs in int before magnitude widens, so each difference must fit an int.
  static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
  static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Defined in Vector3.h (they need the float vector).
  static Vector3Int FloorToInt(const Vector3& v);
  static Vector3Int CeilToInt(const Vector3& v);
  static Vector3Int RoundToInt(const Vector3& v);

  std::string ToString() const;

  friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
  // Truncates towards zero, so (-7, 7, 1) / 2 is (-3, 3, 0); d must not be zero.
  friend constexpr Vector3Int operator/(const Vector3Int& a, int d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3Int& operator+=(const Vector3Int& b) { return *this = *this + b; }
  constexpr Vector3Int& operator-=(const Vector3Int& b) { return *this = *this - b; }
  constexpr Vector3Int& operator*=(int d) { return *this = *this * d; }
  friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  friend constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector3Int& v);

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
  std::size_t operator()(const engine::Vector3Int& v) const noexcept {
    std::size_t h = std::hash<int>{}(v.x);
    // Multiplying before each xor makes position count. If the int hash is the identity, (0, 0, 1)
    // gives 1 while (0, 1, 0) gives 1000003. The unsigned arithmetic wraps, and different vectors
    // may collide.
    h = h * 1000003u ^ std::hash<int>{}(v.y);
    return h * 1000003u ^ std::hash<int>{}(v.z);
  }
};
