#include "src/foundation/SimpleCollisions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;
using Quorbit::SimpleCollisions;

void ExpectNear(Vector2 actual, Vector2 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(SimpleCollisions, CircleAndPointTests) {
  struct Case {
    Vector2 a;
    float ra;
    Vector2 b;
    float rb;
    bool circleCircle, pointCircle;  // pointCircle tests a against circle (b, rb)
  };
  const Case cases[] = {
      {{0, 0}, 1, {2, 0}, 1, false, false},   // touching circles do not collide
      {{0, 0}, 1, {1.99f, 0}, 1, true, false},
      {{0, 0}, 0, {3, 4}, 5, false, true},    // a point at exactly r is inside
      {{0, 0}, 0, {3, 4}, 4.99f, false, false},
      {{1, 1}, 0.5f, {1, 1}, 0, true, true},  // same centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y);
    EXPECT_EQ(SimpleCollisions::CircleCircle(c.a, c.ra, c.b, c.rb), c.circleCircle);
    EXPECT_EQ(SimpleCollisions::PointCircle(c.a, c.b, c.rb), c.pointCircle);
  }
}

TEST(SimpleCollisions, LinesAndPoints) {
  // The infinite line: the projection is not clamped to the segment.
  ExpectNear(SimpleCollisions::ClosestPointOnLine({0, 0}, {10, 0}, {15, 3}), {15, 0});
  ExpectNear(SimpleCollisions::ClosestPointOnLine({0, 0}, {10, 10}, {0, 10}), {5, 5});

  struct Case {
    Vector2 p;
    bool onSegment;
  };
  for (const Case& c : {Case{{5, 0.04f}, true}, Case{{5, 1}, false}, Case{{0, 0}, true}, Case{{10.04f, 0}, true},
                        Case{{10.2f, 0}, false}}) {
    EXPECT_EQ(SimpleCollisions::LinePoint({0, 0}, {10, 0}, c.p), c.onSegment) << c.p.x << "," << c.p.y;
  }
}

TEST(SimpleCollisions, LineCircleWithoutAPoint) {
  struct Case {
    Vector2 a, b, c;
    float r;
    bool hit;
  };
  const Case cases[] = {
      {{-10, 0}, {10, 0}, {0, 2}, 2, true},    // passes through at exactly r
      {{-10, 0}, {10, 0}, {0, 3}, 2, false},
      {{-10, 0}, {-5, 0}, {0, 1}, 2, false},   // the closest point of the line lies past the end
      {{0, 0}, {10, 0}, {0, 0}, 1, true},      // starts inside
      {{-1, 0}, {1, 0}, {0, 0}, 5, true},      // wholly inside
  };
  for (const auto& c : cases) EXPECT_EQ(SimpleCollisions::LineCircle(c.a, c.b, c.c, c.r), c.hit) << c.c.y;
}

TEST(SimpleCollisions, LineCircleEntryPoint) {
  struct Case {
    Vector2 a, b, c;
    float r;
    bool hit;
    Vector2 point;
  };
  const Case cases[] = {
      {{-10, 0}, {10, 0}, {0, 0}, 2, true, {-2, 0}},  // enters on the near side
      {{0, 0}, {10, 0}, {0, 0}, 2, true, {2, 0}},     // starts inside: where it leaves
      {{-1, 0}, {1, 0}, {0, 0}, 5, false, {0, 0}},    // wholly inside: nothing
      {{-10, 5}, {10, 5}, {0, 0}, 2, false, {0, 0}},  // misses
      {{-10, 0}, {-5, 0}, {0, 0}, 2, false, {0, 0}},  // stops short
      {{3, 3}, {3, 3}, {0, 0}, 2, false, {0, 0}},     // no segment at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
    Vector2 p(99, 99);
    EXPECT_EQ(SimpleCollisions::LineCircle(c.a, c.b, c.c, c.r, p), c.hit);
    ExpectNear(p, c.point);
  }
}

TEST(SimpleCollisions, MovingCircle) {
  struct Case {
    Vector2 a, b;
    float lineRadius;
    Vector2 c;
    float circleRadius;
    bool hit;
    Vector2 point;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, 1, {5, 0}, 1, true, {3, 0}},
      {{0, 0}, {2, 0}, 1, {5, 0}, 1, false, {0, 0}},    // too short to reach
      {{0, 0}, {-10, 0}, 1, {5, 0}, 1, false, {0, 0}},  // moving away
      {{0, 0}, {10, 0}, 1, {5, 2}, 1, false, {0, 0}},   // grazing: F equals R^2 passes by
      {{0, 0}, {10, 0}, 1, {5, 1}, 1, true, {5 - std::sqrt(3.0f), 0}},
      {{0, 0}, {2.9f, 0}, 1, {5, 0}, 1, false, {0, 0}},  // stops just short of contact
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "to " << c.b.x << " against " << c.c.x << "," << c.c.y);
    Vector2 p(99, 99);
    EXPECT_EQ(SimpleCollisions::MovingCircleCricle(c.a, c.b, c.lineRadius, c.c, c.circleRadius, p), c.hit);
    ExpectNear(p, c.point);
  }
}

TEST(SimpleCollisions, LineLine) {
  Vector2 p;
  EXPECT_TRUE(SimpleCollisions::LineLine({0, 0}, {10, 10}, {0, 10}, {10, 0}, p));
  ExpectNear(p, {5, 5});
  // Infinite lines: the crossing may lie outside both segments.
  EXPECT_TRUE(SimpleCollisions::LineLine({0, 0}, {1, 0}, {5, 1}, {5, 2}, p));
  ExpectNear(p, {5, 0});
  EXPECT_FALSE(SimpleCollisions::LineLine({0, 0}, {10, 0}, {0, 1}, {10, 1}, p));
  EXPECT_TRUE(std::isnan(p.x));
  EXPECT_TRUE(std::isnan(p.y));
}

TEST(SimpleCollisions, CircleSquare) {
  struct Case {
    Vector2 c;
    float r;
    bool hit;
  };
  // Box 50 x 30 centred on (100, 100): x 75..125, y 85..115.
  const Case cases[] = {
      {{100, 100}, 1, true},  {{130, 100}, 5, true},   {{130.5f, 100}, 5, false}, {{100, 80}, 5, true},
      {{100, 79}, 5, false},  {{128, 118}, 5, true},   // near the corner, within r of it
      {{129, 119}, 5, false},  // inside both bands' reach, but more than r from the corner
  };
  for (const auto& c : cases)
    EXPECT_EQ(SimpleCollisions::CircleSquare(c.c, c.r, {100, 100}, 50, 30), c.hit) << c.c.x << "," << c.c.y;
}

TEST(SimpleCollisions, LineSquare) {
  struct Case {
    Vector2 a, b;
    float radius;
    bool hit;
    Vector2 impact, normal;
  };
  const Case cases[] = {
      {{-100, -10}, {100, 10}, 5, true, {-30, -3}, {-1, 0}},
      {{100, 10}, {-100, -10}, 5, true, {30, 3}, {1, 0}},
      {{0, 100}, {0, -100}, 0, true, {0, 25}, {0, 1}},     // straight down onto the top
      {{0, -100}, {0, 100}, 0, true, {0, -25}, {0, -1}},
      {{100, 100}, {100, -100}, 0, false, {0, 0}, {0, 1}},  // vertical, far to the side: no contact
      {{26, 100}, {26, -100}, 2, true, {26, 27}, {0, 1}},   // vertical, within the widened slab
      {{-100, 50}, {100, 50}, 0, false, {0, 0}, {0, 1}},    // horizontal, above the box
      {{-100, 0}, {-50, 0}, 5, false, {0, 0}, {0, 1}},      // stops short
      {{0, 0}, {100, 0}, 5, false, {0, 0}, {0, 1}},         // starts inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
    Vector2 impact(99, 99), normal(99, 99);
    EXPECT_EQ(SimpleCollisions::LineSquare(c.a, c.b, c.radius, {0, 0}, 25, 25, impact, normal), c.hit);
    ExpectNear(impact, c.impact);
    ExpectNear(normal, c.normal);
  }
  // Relative to an off-centre box.
  Vector2 impact, normal;
  EXPECT_TRUE(SimpleCollisions::LineSquare({200, 300}, {400, 300}, 0, {300, 300}, 25, 25, impact, normal));
  ExpectNear(impact, {275, 300});
  ExpectNear(normal, {-1, 0});
}

}  // namespace
