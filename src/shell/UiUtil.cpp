/*
 * Measures the screen's shape and compares ratios with an inclusive tolerance, without keeping
 * state.
 */
#include "src/shell/UiUtil.h"

#include <cmath>

#include "engine/app/Application.h"

namespace Quorbit {

float UiUtil::GetRatioAbsolute() { return GetRatioAbsolute(engine::Screen::width(), engine::Screen::height()); }

float UiUtil::GetRatioAbsolute(int width, int height) {
  if (width == 0) return 0.0f;
  // Both casts matter: integer division would turn 2160 / 1215 into 1 instead of about 1.78.
  return std::fabs(static_cast<float>(height) / static_cast<float>(width));
}

bool UiUtil::IsEqualOrGreater(float a, float b, float tolerance) { return a >= b || std::fabs(a - b) <= tolerance; }

bool UiUtil::IsEqualOrLower(float a, float b, float tolerance) { return a <= b || std::fabs(a - b) <= tolerance; }

}  // namespace Quorbit
