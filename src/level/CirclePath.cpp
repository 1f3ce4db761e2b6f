/*
 * Turns accumulated time into a point on a circle, with the travel type deciding how progress past
 * one full turn is folded back.
 */
#include "src/level/CirclePath.h"

#include "engine/math/Mathf.h"

namespace Quorbit {

float PathAmount(PathTravelType travelType, float u) {
  switch (travelType) {
    case PathTravelType::PINGPONG:
      // At u = 1.25 this gives 0.75, moving backwards, while LOOP gives 0.25 and starts a new
      // turn.
      return engine::Mathf::PingPong(u, 1.0f);
    case PathTravelType::LOOP:
      return engine::Mathf::Repeat(u, 1.0f);
    default:
      return 0.0f;
  }
}

engine::Vector3 CirclePath::GetPathPosition(float deltaTime) {
  currentTime += deltaTime;
  const float u = startAmount + currentTime * speed;
  float angle = PathAmount(travelType, u) * (engine::Mathf::PI * 2.0f);
  if (counterClockwise) angle = -angle;
  return {centerPoint.x + radius * engine::Mathf::Cos(angle),
          centerPoint.y + radius * engine::Mathf::Sin(angle), 0.0f};
}

}  // namespace Quorbit
