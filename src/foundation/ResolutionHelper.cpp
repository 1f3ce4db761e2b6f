/*
 * Converts the screen's pixel size and dpi into dp and sorts the device into an asset class.
 */
#include "src/foundation/ResolutionHelper.h"

#include <algorithm>

#include "engine/app/Application.h"

namespace Quorbit {

float ResolutionHelper::ScreenDpi() { return engine::Screen::dpi(); }
float ResolutionHelper::DensityPixelRatio() { return ScreenDpi() / ReferenceDpi; }

float ResolutionHelper::ToDp(float px, float dpi) {
  // The fallback keeps an unreported dpi from dividing by zero. At 320 dpi the ratio is 2, so 1080
  // px gives 540 dp.
  const float ratio = dpi > 0.0f ? dpi / ReferenceDpi : 2.0f;
  return px / ratio;
}

float ResolutionHelper::WidthDp() { return ToDp(static_cast<float>(engine::Screen::width()), ScreenDpi()); }
float ResolutionHelper::HeightDp() { return ToDp(static_cast<float>(engine::Screen::height()), ScreenDpi()); }
float ResolutionHelper::SmallestWidthDp() { return std::min(WidthDp(), HeightDp()); }

ResolutionCategory ResolutionHelper::DetermineScreenResolutionCategory() {
  return DetermineScreenResolutionCategory(SmallestWidthDp(), ScreenDpi() / ReferenceDpi);
}

ResolutionCategory ResolutionHelper::DetermineScreenResolutionCategory(float smallestWidthDp, float densityPixelRatio) {
  // The wide-screen test must come first because its Ultra bar is lower: 800 dp at ratio 2 is
  // Ultra, while 360 dp at ratio 2 is High.
  if (smallestWidthDp >= 600.0f) return densityPixelRatio >= 1.5f ? ResolutionCategory::Ultra : ResolutionCategory::High;
  if (densityPixelRatio >= 2.5f) return ResolutionCategory::Ultra;
  if (densityPixelRatio >= 1.5f) return ResolutionCategory::High;
  return ResolutionCategory::Low;
}

}  // namespace Quorbit
