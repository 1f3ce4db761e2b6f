/*
 * Builds, combines, inverts and prints 4x4 transforms for column vectors, with the translation in
 * the last column. Indexed access goes through the kMembers table after a range check, while the
 * transform functions use the named fields directly. Since a product a * b applies b first, TRS
 * scales, then rotates, then translates. Determinant and inverse share one cofactor routine that
 * works in double.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

using Member = float Matrix4x4::*;
// Column-major order of the named fields, so index arithmetic never walks across members.
constexpr Member kMembers[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Flat indices run down the columns, so 12 to 14 are the translation.
int CheckedIndex(int index) {
  if (index < 0 || index >= 16) throw std::out_of_range("Invalid matrix index!");
  return index;
}

// Row 1, column 2 gives 1 + 2 * 4 = 9, the slot of m12 in kMembers.
int CheckedIndex(int row, int col) {
  if (row < 0 || row >= 4 || col < 0 || col >= 4) throw std::out_of_range("Invalid matrix index!");
  return row + col * 4;
}

}  // namespace

float& Matrix4x4::m(int row, int col) { return this->*kMembers[CheckedIndex(row, col)]; }
float Matrix4x4::m(int row, int col) const { return this->*kMembers[CheckedIndex(row, col)]; }
float& Matrix4x4::operator[](int index) { return this->*kMembers[CheckedIndex(index)]; }
float Matrix4x4::operator[](int index) const { return this->*kMembers[CheckedIndex(index)]; }

Vector4 Matrix4x4::GetColumn(int index) const {
  return {m(0, index), m(1, index), m(2, index), m(3, index)};
}
Vector4 Matrix4x4::GetRow(int index) const { return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)}; }
// A bad index throws at the first write, before any cell has changed.
void Matrix4x4::SetColumn(int index, const Vector4& c) {
  m(0, index) = c.x;
  m(1, index) = c.y;
  m(2, index) = c.z;
  m(3, index) = c.w;
}
void Matrix4x4::SetRow(int index, const Vector4& r) {
  m(index, 0) = r.x;
  m(index, 1) = r.y;
  m(index, 2) = r.z;
  m(index, 3) = r.w;
}

// Expects a unit quaternion; another length adds scaling or skew. A quarter turn about z, q = (0,
// 0, 0.7071, 0.7071), makes zz and wz 1, so m00 = 0, m10 = 1 and the x axis maps to y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  // Cells not assigned below keep their default value, so the default constructor has to zero
  // them; Scale relies on this too.
  Matrix4x4 r;
  r.m00 = 1.0f - (yy + zz);
  r.m10 = xy + wz;
  r.m20 = xz - wy;
  r.m01 = xy - wz;
  r.m11 = 1.0f - (xx + zz);
  r.m21 = yz + wx;
  r.m02 = xz + wy;
  r.m12 = yz - wx;
  r.m22 = 1.0f - (xx + yy);
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r = identity();
  r.m03 = v.x;
  r.m13 = v.y;
  r.m23 = v.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r.m00 = v.x;
  r.m11 = v.y;
  r.m22 = v.z;
  r.m33 = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  // Gives the same as Translate * Rotate * Scale without the two matrix products: scaling on the
  // right multiplies each rotation column by one factor. With position (5, 0, 0), a quarter turn
  // about z and scale 2, the point (1, 0, 0) goes to (5, 2, 0).
  Matrix4x4 r = Rotate(q);
  r.m00 *= s.x;
  r.m10 *= s.x;
  r.m20 *= s.x;
  r.m01 *= s.y;
  r.m11 *= s.y;
  r.m21 *= s.y;
  r.m02 *= s.z;
  r.m12 *= s.z;
  r.m22 *= s.z;
  r.m03 = pos.x;
  r.m13 = pos.y;
  r.m23 = pos.z;
  return r;
}

// Maps the box to -1..1 on each axis, with the view looking down negative z: z = -zNear goes to -1
// and z = -zFar to 1. With left 0 and right 10, x = 10 gives 0.2 * 10 - 1 = 1. The two limits of
// each pair must differ, or the divisions break down.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity();
  r.m00 = 2.0f / (right - left);
  r.m11 = 2.0f / (top - bottom);
  r.m22 = -2.0f / (zFar - zNear);
  r.m03 = -(right + left) / (right - left);
  r.m13 = -(top + bottom) / (top - bottom);
  r.m23 = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  // The divide by w makes projection matrices work. A point whose w is 0 has no finite image.
  const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
  return r * w;
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is (0, 0, 0,
// 1), as in the matrices TRS builds.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation column, as fits directions and offsets. Scale still applies, so the
// length can change.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // The product is gathered in a separate matrix, so an assignment such as a = a * b never reads
  // cells already overwritten.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m(row, k) * b.m(k, col);
      r.m(row, col) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a.m00 * v.x + a.m01 * v.y + a.m02 * v.z + a.m03 * v.w, a.m10 * v.x + a.m11 * v.y + a.m12 * v.z + a.m13 * v.w,
          a.m20 * v.x + a.m21 * v.y + a.m22 * v.z + a.m23 * v.w, a.m30 * v.x + a.m31 * v.y + a.m32 * v.z + a.m33 * v.w};
}

// Compares by columns and so takes on Vector4's notion of equality, unlike isIdentity, which tests
// the floats exactly.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    if (a.GetColumn(c) != b.GetColumn(c)) return false;
  return true;
}

namespace {

// Cofactor expansion in double; `inv` receives the adjugate, the result is the determinant.
double Adjugate(const Matrix4x4& mat, double inv[16]) {
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = mat[i];  // column-major: a[col * 4 + row]
  // Each entry is a 3x3 minor with its sign, stored already transposed. These first four, inv[0],
  // inv[4], inv[8] and inv[12], are the cofactors of a[0] to a[3] and therefore use only a[4] to
  // a[15].
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  // Cofactors of the second column, a[4] to a[7], which form the second row of the result.
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  // Cofactors of the third column, a[8] to a[11].
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  // Cofactors of the last column, a[12] to a[15].
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first column with the cofactors found above. For the diagonal 2, 4, 1, 1,
  // inv[0] is 4 and the determinant 2 * 4 = 8.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
  double inv[16];
  return static_cast<float>(Adjugate(*this, inv));
}

Matrix4x4 Matrix4x4::inverse() const {
  double inv[16];
  const double det = Adjugate(*this, inv);
  // A singular matrix, or one whose determinant overflows or is NaN, gives the zero matrix, so
  // callers can test for that. The check is for exactly 0; a tiny determinant is still divided by.
  if (det == 0.0 || !std::isfinite(det)) return zero();
  Matrix4x4 r;
  // Divides in double and rounds once. In the diagonal example, inv[0] / det = 4 / 8 = 0.5, the
  // reciprocal of 2.
  for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(inv[i] / det);
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.m(col, row) = m(row, col);
  return r;
}

bool Matrix4x4::isIdentity() const {
  // The diagonal lies at flat indices 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i)
    if ((*this)[i] != ((i % 5 == 0) ? 1.0f : 0.0f)) return false;
  return true;
}

Quaternion Matrix4x4::rotation() const {
  // Column 2 is where the matrix sends the z axis and column 1 the y axis; they serve as the
  // forward and up directions. The x column is not read, so a mirrored x axis does not show in the
  // result.
  Vector4 f = GetColumn(2), u = GetColumn(1);
  return Quaternion::LookRotation({f.x, f.y, f.z}, {u.x, u.y, u.z});
}

Vector3 Matrix4x4::lossyScale() const {
  // Column lengths carry no sign, so a scale of -2 reads back as 2.
  return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

std::string Matrix4x4::ToString() const {
  std::string s;
  // Holds a full row even when the four values have the greatest float magnitude.
  char buf[200];
  for (int row = 0; row < 4; ++row) {
    std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", static_cast<double>(m(row, 0)),
                  static_cast<double>(m(row, 1)), static_cast<double>(m(row, 2)), static_cast<double>(m(row, 3)));
    s += buf;
  }
  return s;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << m.ToString(); }

}  // namespace engine
