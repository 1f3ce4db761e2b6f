/*
 * Draws the guide in two stages. SetTarget fans the direction out and lets AppendDots march each
 * path in steps into one shared point list, then lays pooled dots on that list and hides the
 * surplus. AppendDots deals with the board's edges itself and passes pombles and obstacles to
 * BounceOffBoard, which replaces position and velocity together. Init has to come first for dots
 * to appear, while the path calculation is static and needs neither root nor template.
 */
#include "src/level/ArrowHandler.h"

#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/SimpleCollisions.h"
#include "src/level/Level.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"

namespace Quorbit {

namespace {

using engine::Vector2;

// The smallest positive float, so the tests below are in effect sign tests in which zero counts as
// neither side.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// A triangle answers with its slanted face when the square's face that was hit is one of the
// two the triangle cuts away.
Vector2 ShapeNormal(ShapeType shape, Vector2 n) {
  switch (shape) {
    case ShapeType::TRIANGLE_TOP_LEFT:
      // A left-face hit, n = (-1, 0), becomes about (-0.707, 0.707); a right-face hit, (1, 0),
      // keeps its own normal.
      if (n.x < -kTiny || n.y > kTiny) return Vector2(-1.0f, 1.0f).normalized();
      break;
    case ShapeType::TRIANGLE_TOP_RIGHT:
      if (n.x > kTiny || n.y > kTiny) return Vector2(1.0f, 1.0f).normalized();
      break;
    case ShapeType::TRIANGLE_BOTTOM_LEFT:
      if (n.x < -kTiny || n.y < -kTiny) return Vector2(-1.0f, -1.0f).normalized();
      break;
    case ShapeType::TRIANGLE_BOTTOM_RIGHT:
      if (n.x > kTiny || n.y < -kTiny) return Vector2(1.0f, -1.0f).normalized();
      break;
    case ShapeType::SQUARE: break;
  }
  return n;
}

Vector2 KeepGravitySpeed(Vector2 vel, bool affectedByGravity) {
  // Only the length is raised, not the direction: (300, -400) has length 500 and becomes (360,
  // -480).
  if (affectedByGravity && vel.magnitude() < ArrowHandler::MIN_GRAVITY_SPEED) {
    return vel.normalized() * ArrowHandler::MIN_GRAVITY_SPEED;
  }
  return vel;
}

// The first board object between pos and next that the path bounces off: vel and pos become the
// bounced ones. False when nothing is hit.
bool BounceOffBoard(Level& level, Vector2& pos, Vector2 next, Vector2& vel, float radius, bool affectedByGravity) {
  const bool seesCamo = level.IgnoreCamo();
  // The first candidate that passes its exact test ends the search, so the grid's order along the
  // path decides which object is bounced off.
  for (LevelEntity* entity : level.CollisionGrid().GetInCapsuleOrdered(pos, next, radius)) {
    if (entity->IsHidden() && !seesCamo) continue;
    if (const auto* pomble = dynamic_cast<const Pomble*>(entity)) {
      Vector2 contact;
      if (!SimpleCollisions::MovingCircleCricle(pos, next, radius, pomble->Position(), pomble->Radius(), contact)) {
        continue;
      }
      const Vector2 n = (contact - pomble->Position()).normalized();
      vel = KeepGravitySpeed(ArrowHandler::BounceFromNormal(vel, n), affectedByGravity);
      // Places the circle's centre at the sum of both radii from the pomble's centre, just
      // touching, then a little along the new direction so the next step doesn't start in contact.
      pos = pomble->Position() + n * (pomble->Radius() + radius) + vel.normalized() * ArrowHandler::PUSH_OFF;
      return true;
    }
    if (const auto* obstacle = dynamic_cast<const Obstacle*>(entity)) {
      Vector2 contact;
      Vector2 n;
      if (!SimpleCollisions::LineSquare(pos, next, radius, obstacle->Position(), ArrowHandler::OBSTACLE_HALF_EXTENT,
                                        ArrowHandler::OBSTACLE_HALF_EXTENT, contact, n)) {
        continue;
      }
      // Triangles are hit-tested as their full square; only the normal takes account of the slant.
      n = ShapeNormal(obstacle->shapeType, n);
      vel = KeepGravitySpeed(ArrowHandler::BounceFromNormal(vel, n), affectedByGravity);
      pos = contact + vel.normalized() * ArrowHandler::PUSH_OFF;
      return true;
    }
  }
  return false;
}

// Where the segment from a to b crosses the line through p and q.
Vector2 Crossing(Vector2 a, Vector2 b, Vector2 p, Vector2 q) {
  Vector2 hit;
  SimpleCollisions::LineLine(a, b, p, q, hit);
  return hit;
}

}  // namespace

void ArrowHandler::Init(engine::GameObject* parent) {
  Root = parent;
  dotPrefab = FindUtil::Child(parent, "DotPrefab");
  if (dotPrefab) dotPrefab->SetActive(false);
  // Later guides then build their dots under the new root instead of reusing those of an earlier
  // one.
  dots.clear();
}

void ArrowHandler::SetActive(bool active) {
  if (Root) Root->SetActive(active);
}

void ArrowHandler::SetTarget(Level& level, Vector2 startingPosition, Vector2 virezeDirection, float virezeRadius,
                             bool bounceOffRederer, bool affectedByGravity, std::int32_t shotCount, float shotAngle) {
  // Returns before touching the pool, so dots already shown stay as they are.
  if (shotCount <= 0) return;
  // Five shots give index 2. A single shot or an even count gives -1, which makes every path a
  // main one.
  const std::int32_t mainIndex = shotCount % 2 == 1 && shotCount > 1 ? (shotCount - 1) / 2 : -1;
  float start = 0.0f;
  float step = 0.0f;
  if (shotCount > 1) {
    start = -shotAngle / 2.0f;
    // A full circle would repeat its first direction as its last.
    step = shotAngle >= 360.0f ? shotAngle / static_cast<float>(shotCount)
                               : shotAngle / static_cast<float>(shotCount - 1);
  }

  // Kept between calls: the guide is recomputed every frame while the player aims.
  std::vector<Vector2>& points = points_;
  points.clear();
  for (std::int32_t i = 0; i < shotCount; ++i) {
    const float angle = start + step * static_cast<float>(i);
    const engine::Vector3 turned =
        engine::Quaternion::Euler(0.0f, 0.0f, angle) * engine::Vector3(virezeDirection.x, virezeDirection.y, 0.0f);
    const bool isMain = mainIndex < 0 || i == mainIndex;
    AppendDots(level, startingPosition, Vector2(turned.x, turned.y), virezeRadius, bounceOffRederer && isMain,
               affectedByGravity && isMain, isMain, points);
  }

  for (std::size_t k = 0; k < points.size(); ++k) {
    // One new dot is enough here: k grows by one a pass, so the pool is at most one short.
    if (dots.size() < k + 1 && GetNewDot() == nullptr) return;  // no template: nothing to draw with
    // A dot destroyed with its scene is made again rather than used after it went.
    if (!dots[k]) {
      // GetNewDot appends to the pool, so the new dot is moved into slot k and the extra entry
      // removed; otherwise the pool would grow with each replacement.
      engine::GameObject* dot = GetNewDot();
      if (dot == nullptr) return;
      dots[k] = dots.back();
      dots.pop_back();
    }
    // Positioned before it is shown, so a reused dot does not appear at its old place.
    dots[k]->transform()->SetPosition(toDisplay ? toDisplay(points[k]) : engine::Vector3(points[k].x, points[k].y, 0.0f));
    dots[k]->SetActive(true);
  }
  for (std::size_t k = points.size(); k < dots.size(); ++k) {
    if (dots[k]) dots[k]->SetActive(false);
  }
}

std::vector<Vector2> ArrowHandler::CalculateDots(Level& level, Vector2 startingPosition, Vector2 virezeDirection,
                                                 float virezeRadius, bool bounceOffRederer, bool affectedByGravity,
                                                 bool mainShot) {
  std::vector<Vector2> points;
  AppendDots(level, startingPosition, virezeDirection, virezeRadius, bounceOffRederer, affectedByGravity, mainShot,
             points);
  return points;
}

void ArrowHandler::AppendDots(Level& level, Vector2 startingPosition, Vector2 virezeDirection, float virezeRadius,
                              bool bounceOffRederer, bool affectedByGravity, bool mainShot,
                              std::vector<Vector2>& points) {
  const float step = virezeDirection.magnitude() / STEPS_PER_LENGTH;
  Vector2 pos = startingPosition;
  Vector2 vel = virezeDirection;
  // A side path uses up its travel allowance from the start, a main path only once it has bounced.
  bool counting = !mainShot;
  float travelled = 0.0f;

  for (std::int32_t n = 0; n < MAX_STEPS; ++n) {
    Vector2 next = pos + vel / STEPS_PER_LENGTH;
    // Recorded before moving, so the start comes first and a bounced position is recorded by the
    // following pass.
    points.push_back(pos);
    if (counting) travelled += step;

    // The velocity test keeps a point that is past the wall but already heading back from bouncing
    // twice. Walls are met by the path's centre; the radius counts only against pombles and
    // obstacles.
    if (next.x > WALL_X && vel.x > 0.0f) {
      const Vector2 hit = Crossing(pos, next, Vector2(WALL_X, BOTTOM_Y), Vector2(WALL_X, TOP_Y));
      vel = BounceFromNormal(vel, Vector2(-1.0f, 0.0f));
      // The rest of the step is dropped: the path resumes from the wall crossing, not from the
      // mirrored end point.
      next = hit + vel.normalized() * PUSH_OFF;
      counting = true;
    }
    if (next.x < -WALL_X && vel.x < 0.0f) {
      const Vector2 hit = Crossing(pos, next, Vector2(-WALL_X, BOTTOM_Y), Vector2(-WALL_X, TOP_Y));
      vel = BounceFromNormal(vel, Vector2(1.0f, 0.0f));
      next = hit + vel.normalized() * PUSH_OFF;
      counting = true;
    }
    if (next.y < BOTTOM_Y && vel.y < 0.0f) {
      const Vector2 hit = Crossing(pos, next, Vector2(-WALL_X, BOTTOM_Y), Vector2(WALL_X, BOTTOM_Y));
      // The path ends with a dot exactly on the bottom edge, wherever the step would have landed.
      points.emplace_back(hit.x, BOTTOM_Y);
      return;
    }
    // Nothing above the board to bounce off: a path heading out of the top would run on for ever.
    if (next.y > TOP_Y && vel.y > 0.0f) return;

    // Once counting has begun, by a wall hit as well, board objects are no longer tested, so a
    // path bounces off at most one of them.
    if (bounceOffRederer && !counting) {
      if (BounceOffBoard(level, pos, next, vel, virezeRadius, affectedByGravity)) {
        counting = true;
      } else {
        pos = next;
      }
    } else {
      pos = next;
    }
    // Checked after whole steps: with a direction of length 1000, four counted steps make 266.7
    // and the fifth, at 333.3, ends the path.
    if (travelled >= TRAVEL_AFTER_BOUNCE) return;
  }
}

engine::GameObject* ArrowHandler::GetNewDot() {
  if (!dotPrefab || !Root) return nullptr;
  engine::GameObject* dot = engine::Instantiate(dotPrefab.Get(), Root->transform());
  dot->transform()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
  dots.emplace_back(dot);
  return dot;
}

Vector2 ArrowHandler::BounceFromNormal(Vector2 velocity, Vector2 normal) {
  // The normal must have unit length; its sign does not matter. Velocity (300, -400) on normal (0,
  // 1) gives (300, 400).
  return velocity - normal * (2.0f * Vector2::Dot(velocity, normal));
}

}  // namespace Quorbit
