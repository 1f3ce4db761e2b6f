#pragma once
// Screen size in density-independent pixels (dp: 160 per inch) and the asset resolution class
// of the device.
namespace Quorbit {

enum class ResolutionCategory { Low = 0, High = 1, Ultra = 2 };

class ResolutionHelper {
 public:
  static constexpr float ReferenceDpi = 160.0f;

  // As the screen reports it; 0 when the device does not say.
  static float ScreenDpi();
  // ScreenDpi / 160.
  static float DensityPixelRatio();
  static float WidthDp();
  static float HeightDp();
  static float SmallestWidthDp();
  // px / (dpi / 160); a dpi of 0 or less counts as a ratio of 2.
  static float ToDp(float px, float dpi);

  // From SmallestWidthDp and ScreenDpi / 160. An unreported dpi gives a ratio of 0 here (so
  // Low, or High on a large screen), unlike ToDp's fallback.
  static ResolutionCategory DetermineScreenResolutionCategory();
  // Tablets (600 dp and wider): Ultra from a ratio of 1.5, else High. Phones: Ultra from 2.5,
  // High from 1.5, else Low.
  static ResolutionCategory DetermineScreenResolutionCategory(float smallestWidthDp, float densityPixelRatio);
};

}  // namespace Quorbit
