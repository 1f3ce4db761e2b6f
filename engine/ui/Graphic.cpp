#include "engine/ui/Graphic.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::ContainsScreenPoint(const Vector2& screenPoint) const {
  const RectTransform* rt = rectTransform();
  const Canvas* c = canvas();
  if (!rt || !c) return false;
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  if (const Camera* cam = c->eventCamera())
    for (Vector3& p : corners) p = cam->WorldToScreenPoint(p);
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector3& p : corners) {
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return screenPoint.x >= lo.x && screenPoint.x <= hi.x && screenPoint.y >= lo.y && screenPoint.y <= hi.y;
}

}  // namespace engine
