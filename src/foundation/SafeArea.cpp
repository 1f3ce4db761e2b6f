/*
 * Reads the safe area once at start and shrinks the rectangle to fit it. A later change of the
 * safe area needs ReadInsets and then Apply again.
 */
#include "src/foundation/SafeArea.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Quorbit {

void SafeArea::Start() {
  canvas = GetComponentInParent<engine::Canvas>(true);
  ReadInsets();
  Apply();
}

void SafeArea::ReadInsets() {
  const engine::Rect safe = engine::Screen::safeArea();
  left = safe.xMin();
  right = static_cast<float>(engine::Screen::width()) - safe.xMax();
  bottom = safe.yMin();
  top = static_cast<float>(engine::Screen::height()) - safe.yMax();
  // The larger side wins: insets of 100 and 0 both become 100. Top and bottom stay independent.
  const float horizontal = std::max(left, right);
  left = horizontal;
  right = horizontal;
}

void SafeArea::Apply() {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) {
    engine::Debug::LogWarning("SafeArea needs a RectTransform", gameObject());
    return;
  }
  // Screen pixels to canvas units. Without a canvas (or with a degenerate one) insets are
  // taken as canvas units one to one rather than dividing by zero.
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  float scaleX = 1.0f, scaleY = 1.0f;
  if (engine::Canvas* c = canvas.Get()) {
    const float factor = c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    const engine::Rect px = c->pixelRect();
    // Screen pixels go to canvas pixels, then to units. With factor 2 and a canvas as wide as the
    // screen, a 100 px inset becomes 50 units.
    scaleX = (1.0f / factor) * (screenW > 0.0f ? px.width / screenW : 1.0f);
    scaleY = (1.0f / factor) * (screenH > 0.0f ? px.height / screenH : 1.0f);
  }
  rt->SetOffsetMin({left * scaleX, bottom * scaleY});
  // Negated because the top-right corner has to move left and down, into the rectangle.
  rt->SetOffsetMax({-right * scaleX, -top * scaleY});
}

}  // namespace Quorbit
