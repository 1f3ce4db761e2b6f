#pragma once
// The outline of an obstacle, used for bounces and the aim guide. A triangle is the square with
// the named corner cut away along a diagonal, so its slanted face looks towards that corner.
#include <cstdint>

namespace Quorbit {

enum class ShapeType : std::int32_t {
  SQUARE = 0,
  TRIANGLE_TOP_LEFT = 1,
  TRIANGLE_TOP_RIGHT = 2,
  TRIANGLE_BOTTOM_LEFT = 3,
  TRIANGLE_BOTTOM_RIGHT = 4,
};

}  // namespace Quorbit
