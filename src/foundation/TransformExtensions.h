#pragma once
// Operations on transforms. Null transforms are accepted and do nothing.
#include "engine/math/Bounds.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

class TransformExtensions {
 public:
  // Destroys every child's object (at the end of the frame) and detaches them all now, so the
  // transform has no children from here on. Children of a hidden transform stay asleep.
  static void DestroyAllChildren(engine::Transform* transform);
  // The box around the renderers of the transform and its active descendants, measured with
  // the transform's rotation set to identity and given relative to its position. The box
  // always includes the transform's own position.
  static engine::Bounds CalculateLocalBounds(engine::Transform* transform);
};

}  // namespace Quorbit
