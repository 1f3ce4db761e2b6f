/*
 * Gives grid code an exact integer pair with value semantics: operators and static helpers return
 * new vectors, while the void members, compound assignments and the non-const index change the
 * object in place. Lengths leave the integers: magnitude, and Distance through it, compute in
 * double and return float. Equality compares both components exactly, and the std::hash
 * specialisation at the end agrees with it, so the type can key unordered containers.
 */
#pragma once
// Integer 2D vector (grid cells, pixel sizes). Arithmetic wraps like 32-bit ints.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine {

struct Vector2;

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  static constexpr Vector2Int up() { return {0, 1}; }
  static constexpr Vector2Int down() { return {0, -1}; }
  static constexpr Vector2Int left() { return {-1, 0}; }
  static constexpr Vector2Int right() { return {1, 0}; }

  int& operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("Invalid Vector2Int index!");
  }
  // The cast only borrows the range check of the other overload; nothing is written, and the value
  // returned is a copy.
  int operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

  // The sum stays in int, so it has to fit one: with both components at 32767 it is 2147352578,
  // just under the limit of 2147483647.
  constexpr int sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const {
    // Each product is taken in double: 50000 squared is 2500000000, which a 32-bit int cannot
    // hold.
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
  }
  constexpr void Set(int x_, int y_) {
    x = x_;
    y = y_;
  }
  constexpr void Scale(const Vector2Int& s) {
    x *= s.x;
    y *= s.y;
  }
  // The upper bound is applied last, so it wins when the bounds cross: x = 5 with min 8 and max 3
  // becomes 8, then 3.
  constexpr void Clamp(const Vector2Int& min, const Vector2Int& max) {
    x = x < min.x ? min.x : x;
    x = x > max.x ? max.x : x;
    y = y < min.y ? min.y : y;
    y = y > max.y ? max.y : y;
  }

  static float Distance(const Vector2Int& a, const Vector2Int& b) { return (a - b).magnitude(); }
  // Works per axis, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) {
    return {a.x * b.x, a.y * b.y};
  }
  // Defined in Vector2.h (they need the float vector).
  static Vector2Int FloorToInt(const Vector2& v);
  static Vector2Int CeilToInt(const Vector2& v);
  static Vector2Int RoundToInt(const Vector2& v);

  std::string ToString() const;

  friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) {
    return {a.x + b.x, a.y + b.y};
  }
  friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) {
    return {a.x - b.x, a.y - b.y};
  }
  friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) {
    return {a.x * b.x, a.y * b.y};
  }
  friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
  // Integer division truncates toward zero; dividing by zero is the caller's fault.
  friend constexpr Vector2Int operator/(const Vector2Int& a, int d) { return {a.x / d, a.y / d}; }
  constexpr Vector2Int& operator+=(const Vector2Int& b) { return *this = *this + b; }
  constexpr Vector2Int& operator-=(const Vector2Int& b) { return *this = *this - b; }
  constexpr Vector2Int& operator*=(int d) { return *this = *this * d; }
  friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) {
    return a.x == b.x && a.y == b.y;
  }
  friend constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Vector2Int& v);

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
  std::size_t operator()(const engine::Vector2Int& v) const noexcept {
    // Going through uint32_t stops a negative y from sign-extending over the upper half that holds
    // x: (1, -1) becomes 0x00000001FFFFFFFF. Distinct vectors therefore give distinct 64-bit keys.
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                      static_cast<std::uint32_t>(v.y));
  }
};
