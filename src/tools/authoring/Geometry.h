#pragma once
// Plain rectangles and sizes of the authoring tools: template bounds are whole cells, document
// bounds are floats. The far edge (x + width, y + height) lies outside a rectangle.
#include <cstdint>
#include <sstream>
#include <string>

namespace Geom {

template <class T>
struct Rectangle {
  T x{};
  T y{};
  T width{};
  T height{};

  constexpr Rectangle() = default;
  constexpr Rectangle(T x_, T y_, T width_, T height_) : x(x_), y(y_), width(width_), height(height_) {}

  // "[x: 2, y: 3, width: 4 height: 5]" (no comma before height, as tools that read it expect).
  std::string ToString() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "[x: " << x << ", y: " << y << ", width: " << width << " height: " << height << "]";
    return out.str();
  }
  friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct IntRectangle {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  constexpr IntRectangle() = default;
  constexpr IntRectangle(std::int32_t x_, std::int32_t y_, std::int32_t width_, std::int32_t height_)
      : x(x_), y(y_), width(width_), height(height_) {}

  constexpr std::int32_t MinX() const { return x; }
  constexpr std::int32_t MinY() const { return y; }
  constexpr std::int32_t MaxX() const { return x + width; }
  constexpr std::int32_t MaxY() const { return y + height; }
  // The views are derived: setting one changes nothing.
  constexpr void SetMinX(std::int32_t) {}
  constexpr void SetMinY(std::int32_t) {}
  constexpr void SetMaxX(std::int32_t) {}
  constexpr void SetMaxY(std::int32_t) {}

  std::string ToString() const { return Rectangle<std::int32_t>(x, y, width, height).ToString(); }
  friend constexpr bool operator==(const IntRectangle&, const IntRectangle&) = default;
};

class Size {
 public:
  Size() = default;
  Size(std::int32_t w_, std::int32_t h_) : w(w_), h(h_) {}
  std::int32_t w = 0;
  std::int32_t h = 0;
};

}  // namespace Geom
