#include "src/foundation/ColourUtils.h"

#include "engine/core/Numeric.h"

namespace Quorbit {

namespace {

// The product is taken in single precision, like the channels; the conversion to an integer is
// defined for NaN and out-of-range products.
std::int32_t Scaled(float channel, float comparison) {
  return engine::RoundToIntEven(static_cast<double>(channel * comparison));
}

}  // namespace

bool ColourUtils::CompareColourToColour(const engine::Color& colourA, const engine::Color& colourB,
                                        float comparison) {
  return Scaled(colourA.r, comparison) == Scaled(colourB.r, comparison) &&
         Scaled(colourA.g, comparison) == Scaled(colourB.g, comparison) &&
         Scaled(colourA.b, comparison) == Scaled(colourB.b, comparison);
}

}  // namespace Quorbit
