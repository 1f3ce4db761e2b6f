#pragma once
// A visible widget on a canvas. Headless, the base is what the event system hit-tests: a
// raycast target covers its rect transform's rectangle on the screen. Images and texts derive
// from it.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Graphic() = default;

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  // The nearest canvas at or above the object; nullptr when it is not on a canvas.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  // Whether the screen point (pixels from the bottom left) falls inside the rectangle on the
  // screen, edges included. False off a canvas or without a rect transform.
  bool ContainsScreenPoint(const Vector2& screenPoint) const;

 private:
  bool raycastTarget_ = true;
  Color color_ = Color::white();
};

}  // namespace engine
