/*
 * Turns a projectile's place in its batch into an angle, then rotates the base vector by it,
 * keeping no state.
 */
#include "src/level/FanRule.h"

#include "engine/math/Mathf.h"

namespace Quorbit::FanRule {

float Angle(std::int32_t count, float spread, float offset, std::int32_t index) {
  // Also keeps count - 1 below from being zero.
  if (count <= 1) return 0.0f;
  const float start = offset - spread / 2.0f;
  // Three over 90 around 0 give -45, 0, 45; over 360 they give -180, -60, 60.
  const float step = spread >= 360.0f ? spread / static_cast<float>(count) : spread / static_cast<float>(count - 1);
  return start + step * static_cast<float>(index);
}

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
  const float rad = degrees * engine::Mathf::Deg2Rad;
  const float c = engine::Mathf::Cos(rad);
  const float s = engine::Mathf::Sin(rad);
  return engine::Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

engine::Vector2 Direction(engine::Vector2 base, std::int32_t count, float spread, float offset, std::int32_t index,
                          float extraDegrees) {
  // A lone projectile still turns by extraDegrees.
  return Rotate(base, Angle(count, spread, offset, index) + extraDegrees);
}

}  // namespace Quorbit::FanRule
