#pragma once
// Screen-shape helpers the views share.
namespace Quorbit {

class UiUtil {
 public:
  // Screen height over width (portrait ratios are above 1); 0 for a screen without width.
  static float GetRatioAbsolute();
  static float GetRatioAbsolute(int width, int height);
  // a >= b, or within tolerance of it.
  static bool IsEqualOrGreater(float a, float b, float tolerance);
  // a <= b, or within tolerance of it.
  static bool IsEqualOrLower(float a, float b, float tolerance);
};

}  // namespace Quorbit
