/*
 * Stores a rectangle as corner plus size and derives the maximum edges on demand, so there is no
 * second copy to keep in step. Edge setters resize, while SetPosition and SetCenter move without
 * resizing. Negative sizes are stored as given; Contains and Overlaps reorder them on local copies
 * only when asked through allowInverse.
 */
#pragma once
// Axis-aligned 2D rectangle given by its minimum corner and size. Setting one edge
// (SetXMin, ...) keeps the opposite edge where it is.
#include <iosfwd>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr void SetXMin(float v) {
    // The old maximum must be read before x changes, because xMax is computed from x. With x 0 and
    // width 10, SetXMin(3) leaves width 7; a value past the maximum leaves a negative width.
    float oldMax = xMax();
    x = v;
    width = oldMax - x;
  }
  constexpr void SetYMin(float v) {
    float oldMax = yMax();
    y = v;
    height = oldMax - y;
  }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void SetPosition(const Vector2& p) {
    x = p.x;
    y = p.y;
  }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void SetSize(const Vector2& s) {
    width = s.x;
    height = s.y;
  }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Moves the rectangle; the size stays.
  constexpr void SetCenter(const Vector2& c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
  }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr void SetMin(const Vector2& v) {
    SetXMin(v.x);
    SetYMin(v.y);
  }
  constexpr void SetMax(const Vector2& v) {
    SetXMax(v.x);
    SetYMax(v.y);
  }
  constexpr void Set(float x_, float y_, float width_, float height_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
  }

  // Minimum edges inclusive, maximum edges exclusive. With allowInverse, a negative width
  // or height is treated as the mirrored rectangle.
  constexpr bool Contains(const Vector2& point, bool allowInverse = false) const {
    // With x 10 and width -4 the raw range runs from 10 to 6 and no point can match; after the
    // swap it covers 6 up to but not including 10. A zero width or height contains nothing.
    float x0 = xMin(), x1 = xMax(), y0 = yMin(), y1 = yMax();
    if (allowInverse) {
      if (x1 < x0) std::swap(x0, x1);
      if (y1 < y0) std::swap(y0, y1);
    }
    return point.x >= x0 && point.x < x1 && point.y >= y0 && point.y < y1;
  }
  // Open intervals: rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
    Rect a = *this, b = other;
    if (allowInverse) {
      a = a.OrderMinMax();
      b = b.OrderMinMax();
    }
    // A zero-size rectangle strictly inside another still passes these tests, although Contains
    // finds no point in it.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
  }

  // Point of the rectangle for normalised coordinates (0,0) = min, (1,1) = max, clamped.
  constexpr static Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
  }
  constexpr static Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
  }

  std::string ToString() const;

  // Exact, unlike the vectors.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

 private:
  // Same area with non-negative sizes, returned as a copy: x 10, width -4 becomes x 6, width 4.
  // The corner has to move before the size changes sign.
  constexpr Rect OrderMinMax() const {
    Rect r = *this;
    if (r.width < 0.0f) {
      r.x += r.width;
      r.width = -r.width;
    }
    if (r.height < 0.0f) {
      r.y += r.height;
      r.height = -r.height;
    }
    return r;
  }
};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
