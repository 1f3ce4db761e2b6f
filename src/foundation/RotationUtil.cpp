/*
 * Wraps a heading difference into a signed turn: target 10, current 350 gives 20.
 */
#include "src/foundation/RotationUtil.h"

#include <cmath>

namespace Quorbit {

float RotationUtil::GetShortestAngleBetween(float targetAngle, float currentAngle) {
  return std::fmod(targetAngle - currentAngle + 540.0f, 360.0f) - 180.0f;
}

}  // namespace Quorbit
