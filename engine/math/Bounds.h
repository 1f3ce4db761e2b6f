/*
 * Stores a box as centre and half-size and derives size and corners from them on each call. Edits
 * made through corners go through SetMinMax, which converts back to the stored form; the queries
 * compare against the computed corners.
 */
#pragma once
// Axis-aligned 3D box given by its centre and half-size (extents).
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // Keeps the opposite corner in place, so both centre and extents change.
  constexpr void SetMin(const Vector3& v) { SetMinMax(v, max()); }
  constexpr void SetMax(const Vector3& v) { SetMinMax(min(), v); }
  // Expects min <= max on each axis; a reversed pair gives negative extents, and Contains is then
  // false for any point.
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    // Uses the extents just computed, so the order matters: 2 to 6 gives extents 2, centre 4.
    center = min + extents;
  }

  // Grows from the current box, whose old area stays included: a zero-size box at the origin that
  // takes in (5, 5, 5) spans 0 to 5.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
  }
  constexpr void Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, because they hold the smallest and largest coordinate on
    // each axis.
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size (not the extents) by `amount` on each axis.
  constexpr void Expand(float amount) { Expand(Vector3(amount, amount, amount)); }
  // An amount of 2 moves each face out by 1; a negative amount shrinks the box.
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  // Faces count as inside.
  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching boxes intersect.
  constexpr bool Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }
  // The point itself when inside.
  constexpr Vector3 ClosestPoint(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
  }
  // Gives 0 for a point inside the box, and needs no square root.
  constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  std::string ToString() const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
