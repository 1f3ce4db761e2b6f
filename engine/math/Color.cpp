/*
 * Converts colours between float, 8-bit, HSV and hex text forms. The hex functions go through
 * Color32, so they share its clamping and rounding: printing quantises a float colour to bytes,
 * and parsing builds bytes first and divides them by 255. Both Color32 and Color print through
 * their ToString.
 */
#include "engine/math/Color.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

// Clamping before scaling keeps the result within a byte: 2.0 becomes 255 and 0.5 gives 127.5,
// which rounds to the even 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Invalid Color index!");
  }
}
// Shares the switch and its range check with the non-const overload; the cast is harmless because
// the component is only read.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
  const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // A grey has no hue; returning 0 here also avoids dividing by a zero delta.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float hue;
  // The largest component picks the third of the colour wheel, and the other two give the offset
  // within it. (1, 0.5, 0) gives 0.5 / 6 = 0.083; (1, 0, 0.5) gives -0.083, which wraps to 0.917.
  if (max == rgb.r)
    hue = (rgb.g - rgb.b) / delta;
  else if (max == rgb.g)
    hue = 2.0f + (rgb.b - rgb.r) / delta;
  else
    hue = 4.0f + (rgb.r - rgb.g) / delta;
  hue /= 6.0f;
  if (hue < 0.0f) hue += 1.0f;
  h = hue;
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
  // Repeat can return its upper limit after rounding, making h6 equal 6; the clamp keeps that in
  // sector 5, where f = 1 gives the same red as hue 0.
  const int sector = Mathf::Clamp(Mathf::FloorToInt(h6), 0, 5);
  const float f = h6 - static_cast<float>(sector);
  // For hue 1/12 with s = v = 1, h6 is 0.5, so sector 0 yields v = 1, t = 0.5, p = 0, an orange.
  const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

std::string Color::ToString() const {
  // Large enough for four floats of the greatest magnitude, which print with 39 digits before the
  // point.
  char buf[200];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r), static_cast<double>(g),
                static_cast<double>(b), static_cast<double>(a));
  return buf;
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
  t = Mathf::Clamp01(t);
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    // q - p is computed as int, so a falling component works: 200 to 100 at t = 0.25 gives 175.
    return static_cast<std::uint8_t>(FloatToInt(static_cast<float>(p) + static_cast<float>(q - p) * t));
  };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

std::string Color32::ToString() const {
  return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
         std::to_string(a) + ")";
}

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
  if (html.size() < 2 || html[0] != '#') return false;
  const std::string_view hex = html.substr(1);
  int digits[8];
  // The length check also keeps the loop below inside digits[8].
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  // Alpha starts at 255, so the forms without alpha digits come out opaque.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  if (hex.size() <= 4) {
    for (std::size_t i = 0; i < hex.size(); ++i) bytes[i] = static_cast<std::uint8_t>(digits[i] * 17);  // F -> FF
  } else {
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128.
    for (std::size_t i = 0; i < hex.size() / 2; ++i)
      bytes[i] = static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
  }
  // Assigned only after each digit has parsed, so a failed call leaves the caller's colour alone.
  color = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
  const Color32 c(color);
  // Six digits and the terminator fit, since each component is a byte and prints as exactly two
  // digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
  const Color32 c(color);
  char buf[12];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }
std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
