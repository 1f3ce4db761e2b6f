/*
 * Checks rotations as quaternions: conversion to and from Euler angles and axis with angle,
 * composition, interpolation, and building a rotation from directions. Most results are tested by
 * turning a vector and looking at where it lands, which does not depend on the sign of the
 * quaternion. The expected values fix the conventions: angles in degrees, Euler order z, x, y, and
 * a turn of 90 about y taking forward to right.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectVecNear(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tol) << actual.ToString() << " vs " << expected.ToString();
  EXPECT_NEAR(actual.y, expected.y, tol) << actual.ToString() << " vs " << expected.ToString();
  EXPECT_NEAR(actual.z, expected.z, tol) << actual.ToString() << " vs " << expected.ToString();
}

// The same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negation describe the same rotation, so the angle between the two is
  // measured instead of comparing components. The limit is in degrees.
  EXPECT_LT(Quaternion::Angle(a, b), 0.01f) << a.ToString() << " vs " << b.ToString();
}

TEST(QuaternionTest, EulerIsHalfAngleAboutEachAxis) {
  const Quaternion y90 = Quaternion::Euler(0, 90, 0);
  // The components hold the sine and cosine of half the angle: sin 45 = cos 45 = 0.7071.
  EXPECT_NEAR(y90.y, 0.70710678f, 1e-6f);
  EXPECT_NEAR(y90.w, 0.70710678f, 1e-6f);
  EXPECT_EQ(y90.x, 0.0f);
  const Quaternion x90 = Quaternion::Euler(Vector3(90, 0, 0));
  EXPECT_NEAR(x90.x, 0.70710678f, 1e-6f);
  EXPECT_NEAR(x90.w, 0.70710678f, 1e-6f);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler, v, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{90, 90, 0}, Vector3::right(), Vector3::back()},     // x then y; y then x would give up
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z then x; x then z would give up
      {{90, 90, 90}, Vector3::up(), Vector3::forward()},
      {{90, 90, 90}, Vector3::right(), Vector3::right()},
  };
  // For (90, 90, 90) applied to up: z turns up to left, x leaves left alone, and y turns left to
  // forward.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.euler.ToString() + " * " + c.v.ToString());
    ExpectVecNear(Quaternion::Euler(c.euler) * c.v, c.expected);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 in, expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{30, 45, 60}, {30, 45, 60}},     {{-30, 10, 20}, {330, 10, 20}},
      {{10, 200, 350}, {10, 200, 350}}, {{120, 0, 0}, {60, 180, 180}}, {{0, -90, 0}, {0, 270, 0}},
      {{90, 30, 20}, {90, 10, 0}},    // pitch +90: only y - z is defined
      {{-90, 30, 20}, {270, 50, 0}},  // pitch -90: only y + z is defined
  };
  // Pitch comes back between -90 and 90 before wrapping, so 120 returns as 60 with y and z turned
  // by 180, and -30 returns as 330. At a pitch of +90 or -90, y and z turn about the same axis; z
  // is then reported as 0 and y takes the combined angle: 30 - 20 = 10 or 30 + 20 = 50.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.ToString());
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 e = q.eulerAngles();
    // Looser than the default tolerance, as these are degrees that have passed through inverse
    // trigonometry.
    ExpectVecNear(e, c.expected, 2e-3f);
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // The angles may differ from the input, as with 120, but they must rebuild the same rotation.
    ExpectSameRotation(Quaternion::Euler(e), q);
    Quaternion set;
    set.SetEulerAngles(c.in);
    EXPECT_EQ(set, q);
  }
}

TEST(QuaternionTest, AngleAxis) {
  ExpectVecNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
  ExpectVecNear(Quaternion::AngleAxis(90, {0, 0, 2}) * Vector3::right(), Vector3::up());  // axis normalised
  // A zero axis cannot be normalised, so no rotation results.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());

  // Starts at a value no call below should return, which shows that the output is really written.
  float angle = -1;
  Vector3 axis;
  Quaternion::AngleAxis(60, {0, 3, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60, 1e-4f);
  ExpectVecNear(axis, Vector3::up());
  // Without rotation the axis is undefined; the call must still fill it with a unit vector, here
  // right.
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(axis, Vector3::right());
}

TEST(QuaternionTest, CompositionAndInverse) {
  const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 5, 70);
  const Vector3 v(1, -2, 3);
  // The right operand acts first, just as in a matrix product.
  ExpectVecNear((a * b) * v, a * (b * v));
  EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity());
  ExpectVecNear(Quaternion::Inverse(a) * (a * v), v);
  EXPECT_FLOAT_EQ((a * v).magnitude(), v.magnitude());
}

TEST(QuaternionTest, AnglesAndInterpolation) {
  const Quaternion id = Quaternion::identity(), y90 = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(id, y90), 90, 1e-3f);
  // The negated quaternion is the same rotation, so the angle is exactly 0 and not 360.
  EXPECT_EQ(Quaternion::Angle(y90, {-y90.x, -y90.y, -y90.z, -y90.w}), 0);
  EXPECT_EQ(Quaternion::Slerp(id, y90, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(id, y90, 2), y90);  // t clamps
  // Unclamped, t = 2 carries on along the arc to twice 90 degrees.
  ExpectSameRotation(Quaternion::SlerpUnclamped(id, y90, 2), Quaternion::Euler(0, 180, 0));
  // Halfway between the ends, the normalised straight-line blend meets the spherical one by
  // symmetry. Other values of t would differ slightly.
  EXPECT_EQ(Quaternion::Lerp(id, y90, 0.5f), Quaternion::Euler(0, 45, 0));
  // The shorter arc even when the target's sign is flipped.
  ExpectSameRotation(Quaternion::Slerp(id, {-y90.x, -y90.y, -y90.z, -y90.w}, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::RotateTowards(id, y90, 30), Quaternion::Euler(0, 30, 0));
  // The step of 100 is more than the 90 degrees available, so it stops at the target.
  EXPECT_EQ(Quaternion::RotateTowards(id, y90, 100), y90);
  EXPECT_EQ(Quaternion(0, 0, 0, 2).normalized(), id);
  // There is no length to divide by, so identity is returned in place of NaN components.
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), id);
}

TEST(QuaternionTest, LookRotation) {
  struct Case {
    Vector3 forward, up, expectedEuler;
  };
  const Case cases[] = {
      {Vector3::forward(), Vector3::up(), {0, 0, 0}},
      {Vector3::right(), Vector3::up(), {0, 90, 0}},
      {{1, 0, 1}, Vector3::up(), {0, 45, 0}},
      {{0, 1, 1}, Vector3::up(), {315, 0, 0}},
      {Vector3::forward(), Vector3::right(), {0, 0, 270}},
      {Vector3::up(), Vector3::up(), {270, 0, 0}},  // up parallel to forward
      {Vector3::down(), Vector3::up(), {90, 0, 0}},
  };
  // Positive pitch tips forward downwards, so looking 45 degrees up is -45, written as 315. When
  // up is parallel to forward it gives no roll, and the expected result is a pure pitch.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectSameRotation(q, Quaternion::Euler(c.expectedEuler));
    // The given forward need not have unit length: (1, 0, 1) is normalised before the comparison.
    ExpectVecNear(q * Vector3::forward(), c.forward.normalized());
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  const Case cases[] = {
      {Vector3::right(), Vector3::up()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::forward(), Vector3::back()},
      {Vector3::right(), Vector3::left()}, {{0, 2, 0}, {0, 5, 0}},
  };
  // Opposite directions, such as forward and back, have no unique axis to turn about, since any
  // perpendicular one works. For that reason only the direction reached is checked, not the
  // quaternion. Lengths must not matter either, as in (0, 2, 0) to (0, 5, 0).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
    ExpectVecNear(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());
  }
  // A zero vector has no direction to turn from, so identity is expected.
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

}  // namespace
}  // namespace engine
