#pragma once
// Colour comparisons shared by the level simulation and the developer tools.
#include <cstdint>

#include "engine/math/Color.h"

namespace Quorbit {

class ColourUtils {
 public:
  // True when red, green and blue of both colours, each multiplied by `comparison` and rounded
  // to the nearest integer (halves to even), are equal. Alpha is not compared. The target-type
  // palette lookup uses a factor of 1000.
  static bool CompareColourToColour(const engine::Color& colourA, const engine::Color& colourB,
                                    float comparison);
  // The same test against channel values given one by one.
  static bool CompareColourToValues(const engine::Color& colour, float r, float g, float b, float comparison);

  // Byte colours: red, green and blue each differ by no more than `tolerance`, and alpha too
  // unless `ignoreAlpha`. Template sheets compare with tolerance 0, alpha included.
  static bool Same(const engine::Color32& c1, const engine::Color32& c2, std::int32_t tolerance = 0,
                   bool ignoreAlpha = false);
  // Red, green and blue equal.
  static bool IsGrey(const engine::Color32& c);
  // Red within `tolerance` of green and of blue.
  static bool IsGrey(const engine::Color32& c, std::int32_t tolerance);
};

}  // namespace Quorbit
