#pragma once
// Stateless intersection tests between circles, points, segments, moving circles and
// axis-aligned boxes (the aim guide and the shockwave behaviour rely on them). Distances are
// square roots of sums of squares; none of these reports errors, degenerate inputs give the
// float results of the formulas.
#include "engine/math/Vector2.h"

namespace Quorbit {

class SimpleCollisions {
 public:
  // Strict: touching circles do not collide.
  static bool CircleCircle(engine::Vector2 c1, float r1, engine::Vector2 c2, float r2);
  // Touching counts.
  static bool PointCircle(engine::Vector2 p, engine::Vector2 c, float r);
  // On the infinite line through a and b (t not clamped); a == b divides by zero.
  static engine::Vector2 ClosestPointOnLine(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p);
  // p on the segment within 0.1 of path length.
  static bool LinePoint(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p);
  static bool LineCircle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float r);
  // Where the segment enters the circle (or leaves it, when it starts inside).
  static bool LineCircle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float r,
                         engine::Vector2& collisionPoint);
  // A circle of lineRadius moving from a to b against a fixed circle; the point is the moving
  // centre at first contact.
  static bool MovingCircleCricle(engine::Vector2 a, engine::Vector2 b, float lineRadius, engine::Vector2 c,
                                 float circleRadius, engine::Vector2& collisionPoint);
  // Intersection of the two infinite lines; parallel lines give false and a NaN point.
  static bool LineLine(engine::Vector2 a1, engine::Vector2 b1, engine::Vector2 a2, engine::Vector2 b2,
                       engine::Vector2& collisionPoint);
  // Circle against a box of full width and height centred on boxCentre.
  static bool CircleSquare(engine::Vector2 c, float r, engine::Vector2 boxCentre, float width, float height);
  // A segment widened by lineRadius against a box given by centre and half extents (slab test).
  static bool LineSquare(engine::Vector2 a, engine::Vector2 b, float lineRadius, engine::Vector2 boxCentre,
                         float halfWidth, float halfHeight, engine::Vector2& impactPoint, engine::Vector2& normal);
};

}  // namespace Quorbit
