#pragma once
// A whole-number 2D point (the developer tools' spatial hash keys convert to it).
#include <cstdint>

namespace Quorbit {

struct IntPoint {
  constexpr IntPoint() = default;
  constexpr IntPoint(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
  static const IntPoint zero;

  friend constexpr bool operator==(const IntPoint&, const IntPoint&) = default;

  std::int32_t x = 0;
  std::int32_t y = 0;
};

inline constexpr IntPoint IntPoint::zero{0, 0};

}  // namespace Quorbit
