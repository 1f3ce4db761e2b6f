/*
 * Formats a box as text; the stream operator uses ToString, so both print alike.
 */
#include "engine/math/Bounds.h"

#include <ostream>

namespace engine {

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) { return os << b.ToString(); }

}  // namespace engine
