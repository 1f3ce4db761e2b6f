#pragma once
// Signed difference between two headings in degrees.

namespace Quorbit {

class RotationUtil {
 public:
  // fmod(target - current + 540, 360) - 180: in [-180, 180) when the difference is above -540.
  static float GetShortestAngleBetween(float targetAngle, float currentAngle);
};

}  // namespace Quorbit
