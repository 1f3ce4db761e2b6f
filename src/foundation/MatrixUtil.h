#pragma once
// Translate-rotate-scale matrices with default parts filled in.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Quorbit {

class MatrixUtil {
 public:
  static const engine::Vector3 DefaultScale;         // (1, 1, 1)
  static const engine::Quaternion DefaultRotation;   // Euler (0, 0, 0): identity
  static const engine::Vector3 DefaultTranslation;   // (0, 0, 0)

  static engine::Matrix4x4 GetTranslateMatrix4x4(const engine::Vector3& translation);
  static engine::Matrix4x4 GetTranslateScaleMatrix4x4(const engine::Vector3& translation,
                                                      const engine::Vector3& scale);
  // Rotation from Euler angles in degrees.
  static engine::Matrix4x4 GetTranslateRotationScaleMatrix4x4(const engine::Vector3& translation,
                                                              const engine::Vector3& rotation,
                                                              const engine::Vector3& scale);
  // Rotation about z by degrees.
  static engine::Matrix4x4 GetTranslateRotationScaleMatrix4x4(const engine::Vector3& translation, float rotation,
                                                              const engine::Vector3& scale);
};

}  // namespace Quorbit
