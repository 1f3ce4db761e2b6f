/*
 * Advances the path's clock and turns it into an unclamped point between both ends.
 */
#include "src/level/LinePath.h"

namespace Quorbit {

engine::Vector3 LinePath::GetPathPosition(float deltaTime) {
  currentTime += deltaTime;
  const float u = startAmount + currentTime * speed;
  return engine::Vector3::LerpUnclamped(startPoint, endPoint, PathAmount(travelType, u));
}

}  // namespace Quorbit
