#include "src/foundation/MathHelpers.h"

#include "engine/core/Numeric.h"

namespace Quorbit {

using engine::Vector3;

std::int32_t MathHelpers::Wrap(std::int32_t val, std::int32_t move, std::int32_t max) {
  const std::int32_t v = engine::WrapAdd(val, move);
  if (v < 0) return engine::WrapSub(max, 1);
  if (v < max) return v;
  return 0;
}

Vector3 MathHelpers::CalculateBezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                          float t) {
  const float u = 1.0f - t;
  const float tt = t * t;
  const float uu = u * u;
  const float uuu = uu * u;
  const float ttt = tt * t;
  Vector3 p = p0 * uuu;
  p += p1 * (3.0f * uu * t);
  p += p2 * (3.0f * u * tt);
  p += p3 * ttt;
  return p;
}

std::vector<Vector3> MathHelpers::MakeBezierPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                   const Vector3& p3, std::int32_t division) {
  std::vector<Vector3> points;
  if (division <= 0) return points;
  points.reserve(static_cast<std::size_t>(division));
  // A single point would sit at t = 0 / 0; it is the start of the curve instead.
  if (division == 1) {
    points.push_back(CalculateBezierPoint(p0, p1, p2, p3, 0.0f));
    return points;
  }
  for (std::int32_t i = 0; i < division; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(division - 1);
    points.push_back(CalculateBezierPoint(p0, p1, p2, p3, t));
  }
  return points;
}

}  // namespace Quorbit
