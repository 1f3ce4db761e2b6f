/*
 * Formats the float and integer 3D vectors as text; both stream operators go through ToString, so
 * printed and returned text match.
 */
#include "engine/math/Vector3.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Vector3::ToString() const {
  // Three values at the negative float limit take 43 characters each, 136 bytes with punctuation
  // and terminator.
  char buf[160];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }

std::string Vector3Int::ToString() const {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

std::ostream& operator<<(std::ostream& os, const Vector3Int& v) { return os << v.ToString(); }

}  // namespace engine
