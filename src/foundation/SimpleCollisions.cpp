/*
 * Answers overlap questions by comparing distances, solving a quadratic or clipping a segment
 * against slabs. The LineCircle without an output point is built from PointCircle,
 * ClosestPointOnLine and LinePoint; the other public tests do not call one another. Tests with
 * output parameters also write them on a miss, so check the returned bool before using them.
 */
#include "src/foundation/SimpleCollisions.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace Quorbit {

using engine::Mathf;
using engine::Vector2;

bool SimpleCollisions::CircleCircle(Vector2 c1, float r1, Vector2 c2, float r2) {
  return Vector2::Distance(c1, c2) < r1 + r2;
}

bool SimpleCollisions::PointCircle(Vector2 p, Vector2 c, float r) { return Vector2::Distance(p, c) <= r; }

Vector2 SimpleCollisions::ClosestPointOnLine(Vector2 a, Vector2 b, Vector2 p) {
  const float len = Vector2::Distance(a, b);
  // Projects p onto the line as a fraction of its length: 0 is a, 1 is b.
  const float t = Vector2::Dot(b - a, p - a) / (len * len);
  return a + (b - a) * t;
}

bool SimpleCollisions::LinePoint(Vector2 a, Vector2 b, Vector2 p) {
  const float d1 = Vector2::Distance(p, a);
  const float d2 = Vector2::Distance(p, b);
  const float len = Vector2::Distance(a, b);
  constexpr float kBuffer = 0.1f;
  const float sum = d1 + d2;
  // The slack is on the summed distances, so it allows more sideways than 0.1. On a segment from
  // (0,0) to (10,0), the point (5,0.5) sums to about 10.05 and passes; (5,1) sums to about 10.2
  // and fails.
  return sum >= len - kBuffer && sum <= len + kBuffer;
}

bool SimpleCollisions::LineCircle(Vector2 a, Vector2 b, Vector2 c, float r) {
  // Testing the ends first also settles a segment of zero length, whose projection below would be
  // NaN and fail LinePoint.
  if (PointCircle(a, c, r) || PointCircle(b, c, r)) return true;
  const Vector2 q = ClosestPointOnLine(a, b, c);
  if (!LinePoint(a, b, q)) return false;
  return Vector2::Distance(q, c) <= r;
}

bool SimpleCollisions::LineCircle(Vector2 a, Vector2 b, Vector2 c, float r, Vector2& collisionPoint) {
  collisionPoint = Vector2(0.0f, 0.0f);
  const Vector2 d = b - a;
  const Vector2 f = a - c;
  const float qa = Vector2::Dot(d, d);
  const float qb = 2.0f * Vector2::Dot(f, d);
  const float qc = Vector2::Dot(f, f) - r * r;
  const float disc = qb * qb - 4.0f * qa * qc;
  if (disc < 0.0f) return false;
  const float s = Mathf::Sqrt(disc);
  float t = (-qb - s) / (2.0f * qa);
  // Written as a negation so that a NaN t, which a == b produces, is rejected too. The second root
  // is tried when the first contact lies off the segment.
  if (!(t >= 0.0f && t <= 1.0f)) {
    t = (s - qb) / (2.0f * qa);
    if (!(t >= 0.0f && t <= 1.0f)) return false;
  }
  collisionPoint = a + d * t;
  return true;
}

bool SimpleCollisions::MovingCircleCricle(Vector2 a, Vector2 b, float lineRadius, Vector2 c, float circleRadius,
                                          Vector2& collisionPoint) {
  collisionPoint = Vector2(0.0f, 0.0f);
  const Vector2 v = b - a;
  const Vector2 toC = c - a;
  const float radii = lineRadius + circleRadius;
  const float moveLen = v.magnitude();
  const float toCLen = toC.magnitude();
  if (moveLen < toCLen - radii) return false;  // too short to reach
  const Vector2 n = v.normalized();
  const float d = Vector2::Dot(n, toC);
  if (d <= 0.0f) return false;  // moving away or level
  // Squared distance from the fixed centre to the path, by Pythagoras.
  const float f = toC.sqrMagnitude() - d * d;
  const float radiiSqr = radii * radii;
  if (f >= radiiSqr) return false;  // passes by
  const float t = Mathf::Sqrt(radiiSqr - f);
  if (moveLen < d - t) return false;  // stops short
  // Backs off from the closest approach to first contact. Moving from (0,0) to (10,0) with radii
  // summing to 2 and a centre at (6,0), d is 6 and t is 2, so contact is at (4,0).
  collisionPoint = a + n * (d - t);
  return true;
}

bool SimpleCollisions::LineLine(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2, Vector2& collisionPoint) {
  const float A1 = b1.y - a1.y, B1 = a1.x - b1.x, C1 = A1 * a1.x + B1 * a1.y;
  const float A2 = b2.y - a2.y, B2 = a2.x - b2.x, C2 = A2 * a2.x + B2 * a2.y;
  const float det = A1 * B2 - A2 * B1;
  if (det == 0.0f) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    collisionPoint = Vector2(nan, nan);
    return false;
  }
  // Cramer's rule on A*x + B*y = C. The diagonals (0,0)-(2,2) and (0,2)-(2,0) give det -8 and meet
  // at (1,1).
  collisionPoint = Vector2((B2 * C1 - B1 * C2) / det, (A1 * C2 - A2 * C1) / det);
  return true;
}

bool SimpleCollisions::CircleSquare(Vector2 c, float r, Vector2 boxCentre, float width, float height) {
  const float dx = Mathf::Abs(c.x - boxCentre.x);
  const float hw = width / 2.0f;
  if (dx > hw + r) return false;
  const float dy = Mathf::Abs(c.y - boxCentre.y);
  const float hh = height / 2.0f;
  if (dy > hh + r) return false;
  // Level with a side, so only a circle beyond a corner goes on to the distance test. For a 4 by 4
  // box at the origin and r = 1, centre (2.8,2.8) leaves 0.8 on both axes, and 1.28 > 1 is a miss.
  if (dx <= hw || dy <= hh) return true;
  const float cx = dx - hw, cy = dy - hh;
  return cx * cx + cy * cy <= r * r;
}

namespace {
// Entry and exit parameters of one slab. An axis the segment does not move along sets no
// limit when the start lies inside the slab, and rules out any hit when it lies outside.
bool Slab(float start, float delta, float extent, float& entry, float& exit) {
  if (delta == 0.0f) {
    entry = -Mathf::Infinity;
    exit = Mathf::Infinity;
    return start >= -extent && start <= extent;
  }
  const float t1 = (-extent - start) / delta;
  const float t2 = (extent - start) / delta;
  // A negative delta meets the far face first, so the two are put in order.
  entry = t1 < t2 ? t1 : t2;
  exit = t1 < t2 ? t2 : t1;
  return true;
}
}  // namespace

bool SimpleCollisions::LineSquare(Vector2 a, Vector2 b, float lineRadius, Vector2 boxCentre, float halfWidth,
                                  float halfHeight, Vector2& impactPoint, Vector2& normal) {
  const Vector2 s = a - boxCentre;
  const Vector2 e = b - boxCentre;
  const Vector2 d = e - s;
  impactPoint = Vector2(0.0f, 0.0f);
  normal = Vector2(0.0f, 1.0f);
  float xEntry, xExit, yEntry, yExit;
  if (!Slab(s.x, d.x, lineRadius + halfWidth, xEntry, xExit)) return false;
  if (!Slab(s.y, d.y, lineRadius + halfHeight, yEntry, yExit)) return false;
  if (xEntry > yExit || xExit < yEntry) return false;
  // The segment is inside the widened box only once it has entered both slabs, so the later entry
  // counts. A start strictly inside has negative entries and reports no hit.
  const float t = xEntry > yEntry ? xEntry : yEntry;
  if (!(t >= 0.0f && t <= 1.0f)) return false;
  const Vector2 p = s + d * t;
  if (Mathf::Abs(p.x) > Mathf::Abs(p.y)) {
    normal = Vector2(p.x < 0.0f ? -1.0f : 1.0f, 0.0f);
  } else {
    normal = Vector2(0.0f, p.y < 0.0f ? -1.0f : 1.0f);
  }
  impactPoint = p + boxCentre;
  return true;
}

}  // namespace Quorbit
