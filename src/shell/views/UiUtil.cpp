/*
 * Attaches click actions to named buttons and sorts the screen into a shape class that is kept
 * after the first valid measurement.
 */
#include "src/shell/views/UiUtil.h"

#include "engine/app/Application.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

RedererBallButton* UiUtil::AttachClick(engine::Transform* container, std::string_view buttonName,
                                       std::function<void()> action) {
  return AttachClick<RedererBallButton>(container, buttonName, std::move(action));
}

float UiUtil::GetRatioAbsolute() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (w == 0 || h == 0) return -1.0f;
  return static_cast<float>(h) / static_cast<float>(w);
}

UiUtil::ScreenRatio UiUtil::GetRatio() {
  if (_ratio != ScreenRatio::Invalid) return _ratio;
  const float r = GetRatioAbsolute();
  if (r <= 0.0f) return ScreenRatio::Invalid;
  // 1080 x 1920 gives 1.778 and is Wide; 1080 x 2340 gives 2.167 and is Tall. Landscape sizes are
  // below 1, hence Wide.
  _ratio = IsEqualOrGreater(1.7777778f, r, 0.01f) ? ScreenRatio::Wide : ScreenRatio::Tall;
  return _ratio;
}

}  // namespace Quorbit
