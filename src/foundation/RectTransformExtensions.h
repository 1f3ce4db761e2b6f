#pragma once
// Operations on rect transforms. Null transforms are accepted: nothing is written and the
// results are zero or nullptr.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Quorbit {

class RectTransformExtensions {
 public:
  // The world point at (nx, ny) across the rectangle, (0, 0) its bottom-left corner and (1, 1)
  // its top-right.
  static engine::Vector3 NormalisedToWorldPoint(const engine::RectTransform* transform,
                                                const engine::Vector2& normalisedPoint);
  // The four world corners (bottom-left, top-left, top-right, bottom-right), each turned into a
  // screen point through `cam` when one is given.
  static void GetScreenCorners(const engine::RectTransform* transform, const engine::Camera* cam,
                               engine::Vector3 fourCornersArray[4]);
  // The root canvas of the nearest canvas at or above the rectangle, or nullptr.
  static engine::Canvas* GetRootCanvas(const engine::RectTransform* transform);
};

}  // namespace Quorbit
