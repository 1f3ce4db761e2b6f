/*
 * Turns a rectangle's world corners into other points and finds its root canvas, with each method
 * guarding against a null transform first.
 */
#include "src/foundation/RectTransformExtensions.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Quorbit {

engine::Vector3 RectTransformExtensions::NormalisedToWorldPoint(const engine::RectTransform* transform,
                                                                const engine::Vector2& normalisedPoint) {
  if (!transform) return {};
  engine::Vector3 c[4];
  transform->GetWorldCorners(c);
  const engine::Vector3& bl = c[0];
  const engine::Vector3& tl = c[1];
  const engine::Vector3& br = c[3];
  // Walks along the bottom and left edges as vectors, so a rotated rectangle works too. Inputs are
  // not clamped: x = 1.5 lands half a width beyond the right edge.
  return bl + (br - bl) * normalisedPoint.x + (tl - bl) * normalisedPoint.y;
}

void RectTransformExtensions::GetScreenCorners(const engine::RectTransform* transform, const engine::Camera* cam,
                                               engine::Vector3 fourCornersArray[4]) {
  if (!transform || !fourCornersArray) return;
  transform->GetWorldCorners(fourCornersArray);
  // Without a camera the corners just written stay in world space.
  if (!cam) return;
  for (int i = 0; i < 4; ++i) fourCornersArray[i] = cam->WorldToScreenPoint(fourCornersArray[i]);
}

engine::Canvas* RectTransformExtensions::GetRootCanvas(const engine::RectTransform* transform) {
  if (!transform) return nullptr;
  engine::Canvas* nearest = transform->GetComponentInParent<engine::Canvas>(true);
  return nearest ? nearest->rootCanvas() : nullptr;
}

}  // namespace Quorbit
