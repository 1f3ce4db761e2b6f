#pragma once
// A visible widget on a canvas. The event system hit-tests it (a raycast target covers its rect
// transform's rectangle on the screen); images and texts derive from it and build their
// geometry in PopulateMesh.
//
// The colour drawn is color() times the tint a selectable's transition sets, with the alpha of
// the canvas groups above. Animation clips drive color() through IAnimatableColor.
#include "engine/anim/IAnimatable.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour, public IAnimatableColor {
 public:
  Graphic() = default;

  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Set by selectable transitions; white when none.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  // color × tint × the canvas groups' alpha.
  Color drawColor() const;

  // The nearest canvas at or above the object; nullptr when it is not on a canvas.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  // Whether the screen point (pixels from the bottom left) falls inside the rectangle on the
  // screen, edges included. False off a canvas or without a rect transform.
  bool ContainsScreenPoint(const Vector2& screenPoint) const;

  // The widget's geometry in local space. The base draws nothing (an invisible raycast target).
  virtual void PopulateMesh(UIMesh& mesh) const;

  Color GetAnimatedColor() const override { return color_; }
  void SetAnimatedColor(const Color& c) override { color_ = c; }

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  bool raycastTarget_ = true;
  Color color_ = Color::white();
  Color tint_ = Color::white();
};

}  // namespace engine
