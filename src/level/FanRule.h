#pragma once
// The one rule that spreads a batch of projectiles over an angle: used by pombles that fire
// projectiles when they pop and by every spawning behaviour, each with its own base vector.
//
// For n projectiles over an angle A (degrees) around a centre offset O: a single projectile
// flies along the base (the offset is not applied); otherwise projectile i turns by
// O - A / 2 + step * i, with step A / (n - 1), or A / n for a full circle (A of 360 or more), so
// the first and the last do not share a direction. Angles turn counter-clockwise about z.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Quorbit::FanRule {

// Degrees by which projectile i (from 0) of n turns from the base; 0 for n of 1 or less.
float Angle(std::int32_t count, float spread, float offset, std::int32_t index);
// v turned counter-clockwise by the angle; its length is kept.
engine::Vector2 Rotate(engine::Vector2 v, float degrees);
// The base turned by projectile i's angle plus extraDegrees (a turn of the whole fan).
engine::Vector2 Direction(engine::Vector2 base, std::int32_t count, float spread, float offset, std::int32_t index,
                          float extraDegrees = 0.0f);

}  // namespace Quorbit::FanRule
