#pragma once
// The integer cell coordinate of a spatial hash, also the key of the layout grid's visited
// marks; hash and length use wrapping 32-bit arithmetic so any coordinate is defined.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Numeric.h"
#include "src/foundation/IntPoint.h"

namespace QV::SpatialPartitioning {

struct SpatialHashKey {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr SpatialHashKey() = default;
  constexpr SpatialHashKey(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
  explicit constexpr SpatialHashKey(Quorbit::IntPoint p) : x(p.x), y(p.y) {}
  explicit constexpr operator Quorbit::IntPoint() const { return {x, y}; }

  static constexpr SpatialHashKey zero() { return {0, 0}; }
  // The shared zero cannot be replaced.
  static constexpr void SetZero(SpatialHashKey) {}

  void Set(std::int32_t newX, std::int32_t newY) {
    x = newX;
    y = newY;
  }

  // x * 23 + y + 8993, wrapping.
  std::int32_t GetHashCode() const { return engine::WrapAdd(engine::WrapAdd(engine::WrapMul(x, 23), y), 8993); }
  // Squares and sum in wrapping 32-bit integers, the root in double precision.
  double GetLength() const {
    return std::sqrt(static_cast<double>(engine::WrapAdd(engine::WrapMul(x, x), engine::WrapMul(y, y))));
  }
  std::string ToString() const { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

  friend constexpr bool operator==(const SpatialHashKey&, const SpatialHashKey&) = default;
};

struct SpatialHashKeyHash {
  std::size_t operator()(const SpatialHashKey& k) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(k.GetHashCode()));
  }
};

}  // namespace QV::SpatialPartitioning

template <>
struct std::hash<QV::SpatialPartitioning::SpatialHashKey> : QV::SpatialPartitioning::SpatialHashKeyHash {};
