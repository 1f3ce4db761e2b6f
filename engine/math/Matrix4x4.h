#pragma once
// Column-major 4x4 float matrix for transforms: points are column vectors, so
// TRS(t, r, s) * p scales first, then rotates, then translates. Fields are named
// m<row><col> and stored column by column.
#include <iosfwd>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
        m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
        m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  }

  // Element access; out-of-range indices throw std::out_of_range.
  float& m(int row, int col);
  float m(int row, int col) const;
  float& operator()(int row, int col) { return m(row, col); }
  float operator()(int row, int col) const { return m(row, col); }
  // Column-major index 0..15.
  float& operator[](int index);
  float operator[](int index) const;

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);
  void SetRow(int index, const Vector4& row);
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
  void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Orthographic projection to clip space x, y, z in [-1, 1] (camera looks down -z).
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // With the perspective divide.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transforms only: ignores the bottom row.
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Direction: rotation and scale, no translation.
  Vector3 MultiplyVector(const Vector3& v) const;

  float determinant() const;
  // The zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
  bool isIdentity() const;
  // Rotation and column lengths of a TRS matrix (exact when the scale is not skewed).
  Quaternion rotation() const;
  Vector3 lossyScale() const;

  std::string ToString() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  // Column by column, approximately (like the vectors).
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
