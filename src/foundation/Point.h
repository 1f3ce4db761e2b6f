#pragma once
// A 2D point record. It is a class in the game's data, so a point can be absent: operations
// that accept an absent point take a pointer (nullptr = absent).
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Quorbit {

class Point {
 public:
  Point() = default;
  Point(float x_, float y_) : x(x_), y(y_) {}
  // A copy of s, or (0, 0) when s is absent.
  explicit Point(const Point* s) : x(s ? s->x : 0.0f), y(s ? s->y : 0.0f) {}
  explicit Point(engine::Vector2 v) : x(v.x), y(v.y) {}
  explicit Point(const engine::Vector3& v) : x(v.x), y(v.y) {}  // z is dropped

  static Point FromVector2(engine::Vector2 v) { return Point(v); }
  static Point FromVector3(const engine::Vector3& v) { return Point(v); }

  // Both absent: equal; one absent: unequal; else coordinate-wise, NaN equal to itself.
  static bool Equals(const Point* a, const Point* b);
  // True when k is present with equal coordinates.
  bool Equals(const Point* k) const { return k != nullptr && Equals(this, k); }
  friend bool operator==(const Point& a, const Point& b) { return Equals(&a, &b); }
  friend bool operator!=(const Point& a, const Point& b) { return !Equals(&a, &b); }

  // hash(x) * 23 + hash(y) + 8993 in wrapping 32-bit arithmetic.
  std::int32_t GetHashCode() const;

  friend Point operator+(const Point& a, const Point& b) { return Point(a.x + b.x, a.y + b.y); }
  friend Point operator+(const Point& a, engine::Vector2 b) { return Point(a.x + b.x, a.y + b.y); }

  engine::Vector2 ToVector2() const { return {x, y}; }
  engine::Vector3 ToVector3() const { return {x, y, 0.0f}; }
  // An absent point converts to zero.
  static engine::Vector2 ToVector2(const Point* p) { return p ? p->ToVector2() : engine::Vector2(); }
  static engine::Vector3 ToVector3(const Point* p) { return p ? p->ToVector3() : engine::Vector3(); }
  // The depth equals y, so points lower on the board draw in front.
  engine::Vector3 ToWorldVector3() const { return {x, y, y}; }

  // "[x, y]"
  std::string ToString() const;

  float x = 0.0f;
  float y = 0.0f;
};

// Hash of a float as the point hash uses it: 0 for either zero, otherwise the bit pattern.
std::int32_t FloatHash(float v);

}  // namespace Quorbit

template <>
struct std::hash<Quorbit::Point> {
  std::size_t operator()(const Quorbit::Point& p) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(p.GetHashCode()));
  }
};
