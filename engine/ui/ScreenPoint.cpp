#include "engine/ui/ScreenPoint.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen, Vector2& local) {
  if (!rect) return false;
  const Canvas* canvas = rect->GetComponentInParent<Canvas>(true);
  if (!canvas) return false;
  Vector3 world{screen.x, screen.y, 0.0f};
  if (const Camera* cam = canvas->eventCamera()) {
    // The canvas plane's depth in front of the camera, so an orthographic camera maps straight.
    const float depth = Vector3::Dot(rect->position() - cam->transform()->position(), cam->transform()->forward());
    world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  }
  const Vector3 p = rect->InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

}  // namespace engine
