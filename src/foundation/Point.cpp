#include "src/foundation/Point.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Numeric.h"
#include "src/foundation/StringFormat.h"

namespace Quorbit {

namespace {
// Float equality in which NaN equals itself.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace

std::int32_t FloatHash(float v) {
  if (v == 0.0f) return 0;
  // Every NaN is one value to Equals, so all of them hash alike.
  if (std::isnan(v)) return std::bit_cast<std::int32_t>(std::numeric_limits<float>::quiet_NaN());
  return std::bit_cast<std::int32_t>(v);
}

bool Point::Equals(const Point* a, const Point* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return SameFloat(a->x, b->x) && SameFloat(a->y, b->y);
}

std::int32_t Point::GetHashCode() const {
  return engine::WrapAdd(engine::WrapAdd(engine::WrapMul(FloatHash(x), 23), FloatHash(y)), 8993);
}

std::string Point::ToString() const {
  return "[" + StringFormat::ToString(x) + ", " + StringFormat::ToString(y) + "]";
}

}  // namespace Quorbit
