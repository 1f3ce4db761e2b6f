/*
 * Text forms of both 2D vectors: floats print with two decimals through a stack buffer, integers
 * print whole, and the stream operators reuse ToString.
 */
#include "engine/math/Vector2.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector2::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(x), static_cast<double>(y));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

std::string Vector2Int::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) { return os << v.ToString(); }

}  // namespace engine
