#pragma once
// RGBA colours: float components (usually 0..1) and the 8-bit form, plus html-style
// "#RRGGBB" parsing and printing.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  Color(const Color32& c);  // NOLINT: implicit, component / 255

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  // A warm yellow, not pure (1, 1, 0): colours tuned against it expect that.
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  float& operator[](int index);
  float operator[](int index) const;

  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Hue, saturation and value each in [0, 1]; alpha is 1 for the result of HSVToRGB.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  static Color HSVToRGB(float h, float s, float v);

  constexpr operator Vector4() const { return {r, g, b, a}; }  // NOLINT: implicit by design

  // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)"
  std::string ToString() const;

  friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  constexpr Color& operator+=(const Color& y) { return *this = *this + y; }
  constexpr Color& operator-=(const Color& y) { return *this = *this - y; }
  constexpr Color& operator*=(const Color& y) { return *this = *this * y; }
  constexpr Color& operator*=(float d) { return *this = *this * d; }
  // Approximate, like Vector4.
  friend constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
  friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each component: round(clamp01(v) * 255), halves to even.
  Color32(const Color& c);  // NOLINT: implicit by design

  // Packed 0xRRGGBBAA.
  constexpr std::uint32_t ToRGBA() const {
    return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
           (static_cast<std::uint32_t>(b) << 8) | a;
  }
  static Color32 Lerp(const Color32& x, const Color32& y, float t);

  std::string ToString() const;

  friend constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }
};

struct ColorUtility {
  // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA" (hex digits in either case; alpha defaults to
  // opaque). Returns false and leaves `color` unchanged for anything else.
  static bool TryParseHtmlString(std::string_view html, Color& color);
  // "RRGGBB" / "RRGGBBAA", upper case, no '#'.
  static std::string ToHtmlStringRGB(const Color& color);
  static std::string ToHtmlStringRGBA(const Color& color);
};

std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine
