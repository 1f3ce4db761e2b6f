/*
 * Gives widgets their colour, their screen hit test and the fields they load and save. The canvas
 * and the rect transform are looked up on each call, and both may be null.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  // Groups scale alpha only: colour alpha 0.8, tint 0.5 and group 0.5 give 0.2.
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::ContainsScreenPoint(const Vector2& screenPoint) const {
  const RectTransform* rt = rectTransform();
  const Canvas* c = canvas();
  if (!rt || !c) return false;
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Without an event camera the world corners are used as screen pixels directly.
  if (const Camera* cam = c->eventCamera())
    for (Vector3& p : corners) p = cam->WorldToScreenPoint(p);
  // The test uses the upright box around the four corners, so a rotated widget is hit anywhere in
  // that box.
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector3& p : corners) {
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return screenPoint.x >= lo.x && screenPoint.x <= hi.x && screenPoint.y >= lo.y && screenPoint.y <= hi.y;
}

void Graphic::PopulateMesh(UIMesh& mesh) const { mesh.Clear(); }

void Graphic::ReadFields(FieldReader& in) {
  in.Read("color", color_);
  in.Read("raycastTarget", raycastTarget_);
}

void Graphic::WriteFields(FieldWriter& out) const {
  out.Write("color", color_);
  out.Write("raycastTarget", raycastTarget_);
}

}  // namespace engine
