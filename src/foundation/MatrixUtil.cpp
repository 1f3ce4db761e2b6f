#include "src/foundation/MatrixUtil.h"

namespace Quorbit {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

const Vector3 MatrixUtil::DefaultScale{1.0f, 1.0f, 1.0f};
const Quaternion MatrixUtil::DefaultRotation = Quaternion::identity();
const Vector3 MatrixUtil::DefaultTranslation{0.0f, 0.0f, 0.0f};

Matrix4x4 MatrixUtil::GetTranslateMatrix4x4(const Vector3& translation) {
  return Matrix4x4::TRS(translation, Quaternion::identity(), Vector3(1.0f, 1.0f, 1.0f));
}

Matrix4x4 MatrixUtil::GetTranslateScaleMatrix4x4(const Vector3& translation, const Vector3& scale) {
  return Matrix4x4::TRS(translation, Quaternion::identity(), scale);
}

Matrix4x4 MatrixUtil::GetTranslateRotationScaleMatrix4x4(const Vector3& translation, const Vector3& rotation,
                                                         const Vector3& scale) {
  return Matrix4x4::TRS(translation, Quaternion::Euler(rotation), scale);
}

Matrix4x4 MatrixUtil::GetTranslateRotationScaleMatrix4x4(const Vector3& translation, float rotation,
                                                         const Vector3& scale) {
  return Matrix4x4::TRS(translation, Quaternion::Euler(0.0f, 0.0f, rotation), scale);
}

}  // namespace Quorbit
