/*
 * Answers point and ray queries against circles and boxes in world x-y. Offset, radius and size
 * are stored in local units, and each query derives the world centre, extents and angle from the
 * transform again, so a moved object is picked at its new place without any update call. The
 * circle is tested directly in world space; the box turns the query into its own axes and turns
 * the resulting normal back. Neither test looks at the enabled or trigger flags, so that filtering
 * is left to the caller.
 */
#include "engine/render/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Radians. Tilt about x or y is ignored, which keeps the shape flat.
float ZAngle(const Transform* t) { return t->rotation().eulerAngles().z * kDegToRad; }

// Counter-clockwise for a positive angle: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Rotate(const Vector2& v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

bool Collider2D::isActiveAndEnabled() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy();
}

// The offset passes through the whole transform, so it turns and scales with the object.
Vector2 Collider2D::worldCenter() const {
  const Vector3 p = transform()->TransformPoint(Vector3(offset_.x, offset_.y, 0.0f));
  return {p.x, p.y};
}

void Collider2D::ReadFields(FieldReader& in) {
  in.Read("enabled", enabled_);
  in.Read("offset", offset_);
  in.Read("isTrigger", isTrigger_);
}

void Collider2D::WriteFields(FieldWriter& out) const {
  out.Write("enabled", enabled_);
  out.Write("offset", offset_);
  out.Write("isTrigger", isTrigger_);
}

// The shape stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5. The
// absolute values keep a mirrored object's radius from going negative.
float CircleCollider2D::worldRadius() const {
  const Vector3 s = transform()->lossyScale();
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(const Vector2& point) const {
  const Vector2 d = point - worldCenter();
  const float r = worldRadius();
  return d.x * d.x + d.y * d.y <= r * r;
}

// Solves |m + t * direction| = r for the smaller t. The quadratic has no factor for the
// direction's length, so it relies on a unit direction. From (-3, 0) along (1, 0) at a unit circle
// on the origin: cc = 8, b = -3, disc = 1, t = 2.
std::optional<Collider2D::Hit> CircleCollider2D::Raycast(const Ray2D& ray, float maxDistance) const {
  const Vector2 c = worldCenter();
  const float r = worldRadius();
  const Vector2 m = ray.origin - c;
  const float cc = m.x * m.x + m.y * m.y - r * r;
  if (cc <= 0.0f) return Hit{0.0f, Vector2(-ray.direction.x, -ray.direction.y)};  // starts inside
  const float b = m.x * ray.direction.x + m.y * ray.direction.y;
  if (b > 0.0f) return std::nullopt;  // pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  const Vector2 p = ray.GetPoint(t);
  return Hit{t, (p - c).normalized()};
}

void CircleCollider2D::ReadFields(FieldReader& in) {
  Collider2D::ReadFields(in);
  float r = radius_;
  // Going through the setter clamps a negative radius in the scene data to 0.
  if (in.Read("radius", r)) SetRadius(r);
}

void CircleCollider2D::WriteFields(FieldWriter& out) const {
  Collider2D::WriteFields(out);
  out.Write("radius", radius_);
}

Vector2 BoxCollider2D::HalfExtents() const {
  const Vector3 s = transform()->lossyScale();
  return {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f};
}

// Only moves and rotates, never divides by scale, so lengths in box space are still world lengths.
// The angle is handed back so the caller can turn directions and normals with the same value.
Vector2 BoxCollider2D::ToBox(const Vector2& p, float& angle) const {
  angle = ZAngle(transform());
  return Rotate(p - worldCenter(), -angle);
}

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
  float a = 0.0f;
  const Vector2 q = ToBox(point, a);
  const Vector2 h = HalfExtents();
  return std::fabs(q.x) <= h.x && std::fabs(q.y) <= h.y;
}

// Clips the ray's range against the x slab, then the y slab; what is left lies inside the box. A 2
// x 2 box at the origin hit from (-3, 0) along (1, 0) narrows the range to 2..4, giving distance 2
// and normal (-1, 0).
std::optional<Collider2D::Hit> BoxCollider2D::Raycast(const Ray2D& ray, float maxDistance) const {
  float a = 0.0f;
  const Vector2 o = ToBox(ray.origin, a);
  const Vector2 d = Rotate(ray.direction, -a);
  const Vector2 h = HalfExtents();
  // Starting at 0 means an origin inside the box never raises tMin, so the hit is at 0 with the
  // normal facing back along the ray.
  float tMin = 0.0f, tMax = maxDistance;
  Vector2 normal = Vector2(-ray.direction.x, -ray.direction.y);
  const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y}, hc[2] = {h.x, h.y};
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this slab would divide by zero; it either stays within the slab for its
    // whole length or misses.
    if (std::fabs(dc[axis]) < 1e-12f) {
      if (std::fabs(oc[axis]) > hc[axis]) return std::nullopt;
      continue;
    }
    float t1 = (-hc[axis] - oc[axis]) / dc[axis];
    float t2 = (hc[axis] - oc[axis]) / dc[axis];
    float sign = -1.0f;
    // Moving towards negative values, the ray meets the positive face first, so the normal's sign
    // turns over.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    // The face entered last is where the ray gets inside both slabs, so its normal wins.
    if (t1 > tMin) {
      tMin = t1;
      normal = Rotate(axis == 0 ? Vector2(sign, 0.0f) : Vector2(0.0f, sign), a);
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return Hit{tMin, normal};
}

void BoxCollider2D::ReadFields(FieldReader& in) {
  Collider2D::ReadFields(in);
  in.Read("size", size_);
}

void BoxCollider2D::WriteFields(FieldWriter& out) const {
  Collider2D::WriteFields(out);
  out.Write("size", size_);
}

}  // namespace engine
