#pragma once
// Colour comparisons shared by the level simulation and the developer tools.
#include "engine/math/Color.h"

namespace Quorbit {

class ColourUtils {
 public:
  // True when red, green and blue of both colours, each multiplied by `comparison` and rounded
  // to the nearest integer (halves to even), are equal. Alpha is not compared. The target-type
  // palette lookup uses a factor of 1000.
  static bool CompareColourToColour(const engine::Color& colourA, const engine::Color& colourB,
                                    float comparison);
};

}  // namespace Quorbit
