/*
 * Compares colours in two ways: float channels are scaled and rounded before an exact match, while
 * byte channels are matched by their absolute difference against a tolerance. The grey checks
 * apply the byte approach within one colour, measuring from red.
 */
#include "src/foundation/ColourUtils.h"

#include "engine/core/Numeric.h"

namespace Quorbit {

namespace {

// The product is taken in single precision, like the channels; the conversion to an integer is
// defined for NaN and out-of-range products.
std::int32_t Scaled(float channel, float comparison) {
  // With a factor of 1000, 0.4996 and 0.5004 both become 500 and match, while 0.502 becomes 502
  // and does not.
  return engine::RoundToIntEven(static_cast<double>(channel * comparison));
}

}  // namespace

bool ColourUtils::CompareColourToColour(const engine::Color& colourA, const engine::Color& colourB,
                                        float comparison) {
  return Scaled(colourA.r, comparison) == Scaled(colourB.r, comparison) &&
         Scaled(colourA.g, comparison) == Scaled(colourB.g, comparison) &&
         Scaled(colourA.b, comparison) == Scaled(colourB.b, comparison);
}

bool ColourUtils::CompareColourToValues(const engine::Color& colour, float r, float g, float b, float comparison) {
  // The alpha of 1 is only a filler, as the comparison skips it.
  return CompareColourToColour(colour, engine::Color(r, g, b, 1.0f), comparison);
}

namespace {
bool Within(std::uint8_t a, std::uint8_t b, std::int32_t tolerance) {
  const std::int32_t d = static_cast<std::int32_t>(a) - static_cast<std::int32_t>(b);
  return (d < 0 ? -d : d) <= tolerance;
}
}  // namespace

bool ColourUtils::Same(const engine::Color32& c1, const engine::Color32& c2, std::int32_t tolerance, bool ignoreAlpha) {
  return Within(c1.r, c2.r, tolerance) && Within(c1.g, c2.g, tolerance) && Within(c1.b, c2.b, tolerance) &&
         (ignoreAlpha || Within(c1.a, c2.a, tolerance));
}

bool ColourUtils::IsGrey(const engine::Color32& c) { return c.r == c.g && c.r == c.b; }

bool ColourUtils::IsGrey(const engine::Color32& c, std::int32_t tolerance) {
  // Green and blue are not compared with each other: red 100, green 95 and blue 105 pass with
  // tolerance 5.
  return Within(c.r, c.g, tolerance) && Within(c.r, c.b, tolerance);
}

}  // namespace Quorbit
