/*
 * Checks 4x4 transforms: building them from translation, rotation and scale, taking them apart
 * again, inverting them and reading single elements. Vectors are columns multiplied from the
 * right, so the rightmost matrix in a product acts first.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scaling takes (1, 0, 0) to (2, 0, 0), the quarter turn about y takes that to (0, 0, -2), and
  // adding (1, 2, 3) gives (1, 2, 1).
  EXPECT_EQ(m.MultiplyPoint3x4({1, 0, 0}), Vector3(1, 2, 1));
  EXPECT_EQ(m.MultiplyPoint({1, 0, 0}), Vector3(1, 2, 1));
  // Directions are scaled and rotated but not translated.
  EXPECT_EQ(m.MultiplyVector({1, 0, 0}), Vector3(0, 0, -2));
  EXPECT_EQ(m, Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                   Matrix4x4::Scale({2, 2, 2}));
  EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(m.rotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(m.lossyScale(), Vector3(2, 2, 2));
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
  const Matrix4x4 m = Matrix4x4::TRS({-4, 0.5f, 7}, Quaternion::Euler(30, -60, 15), {1, 3, 0.5f});
  const Matrix4x4 inv = m.inverse();
  EXPECT_EQ(m * inv, Matrix4x4::identity());
  EXPECT_EQ(inv * m, Matrix4x4::identity());
  const Vector3 p(2, -1, 5);
  EXPECT_EQ(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  // The determinant is the product of the scales, 1 * 3 * 0.5; rotation and translation leave it
  // unchanged.
  EXPECT_FLOAT_EQ(m.determinant(), 1.5f);
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());  // singular
}

TEST(Matrix4x4Test, ElementsRowsAndColumns) {
  Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
  EXPECT_EQ(m.m(0, 3), 1);
  EXPECT_EQ(m(2, 3), 3);
  // Index 13 is row 1 + 4 * column 3, the y translation.
  EXPECT_EQ(m[13], 2);  // column-major
  EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 0, 2));
  EXPECT_EQ(m.transpose().m(3, 0), 1);
  m.SetColumn(0, {5, 6, 7, 8});
  // In m30 the row comes first, so this is the fourth entry of column 0.
  EXPECT_EQ(m.m30, 8);
  m.SetRow(3, {0, 0, 0, 1});
  EXPECT_EQ(m.m30, 0);
  EXPECT_TRUE(Matrix4x4::identity().isIdentity());
  EXPECT_FALSE(m.isIdentity());
  EXPECT_THROW(m.m(4, 0), std::out_of_range);
  EXPECT_THROW(m[-1], std::out_of_range);
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
  Matrix4x4 m = Matrix4x4::identity();
  m.m33 = 2;
  // With m33 = 2 the result has w = 2 and is divided by it. MultiplyPoint3x4 skips that division,
  // and the Vector4 product keeps w as it is.
  EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), Vector3(1, 2, 3));
  EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), Vector3(2, 4, 6));
  EXPECT_EQ(m * Vector4(2, 4, 6, 1), Vector4(2, 4, 6, 2));
  // The right, top, near corner maps to (1, 1, -1). The view looks down negative z, so the near
  // plane is at z = -0.1.
  EXPECT_EQ(Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10).MultiplyPoint({2, 1, -0.1f}), Vector3(1, 1, -1));
}

}  // namespace
}  // namespace engine
