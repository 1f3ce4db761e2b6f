#include "src/foundation/Mathb.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Quorbit {

using engine::Mathf;
using engine::Vector2;

std::int32_t Mathb::LerpInt(std::int32_t start, std::int32_t end, float t) {
  // Widen both ends by half a unit so the end values get as much of t as the inner ones.
  const float s = static_cast<float>(start), e = static_cast<float>(end);
  const float lo = end < start ? s + 0.5f : s - 0.5f;
  const float hi = end < start ? e - 0.5f : e + 0.5f;
  const std::int32_t v = Mathf::RoundToInt(Mathf::Lerp(lo, hi, t));
  const std::int32_t min = start < end ? start : end;
  const std::int32_t max = start < end ? end : start;
  return Mathf::Clamp(v, min, max);
}

Vector2 Mathb::RadianToVector2(float radian) { return Vector2(Mathf::Cos(radian), Mathf::Sin(radian)); }
Vector2 Mathb::RadianToVector2(float radian, float length) { return RadianToVector2(radian) * length; }
Vector2 Mathb::DegreeToVector2(float degree) { return RadianToVector2(degree * 0.017453292f); }
Vector2 Mathb::DegreeToVector2(float degree, float length) { return RadianToVector2(degree * 0.017453292f) * length; }

float Mathb::Vector2ToRadian(Vector2 v) {
  const float angle = Mathf::Acos(v.x / v.magnitude());
  return v.y < 0.0f ? 6.2831855f - angle : angle;
}

float Mathb::Vector2ToDegrees(Vector2 v) { return Vector2ToRadian(v) * 57.29578f; }

float Mathb::TriangleWave(float x) { return (0.5f - Mathf::Abs(std::fmod(x, 1.0f) - 0.5f)) * 2.0f; }

}  // namespace Quorbit
