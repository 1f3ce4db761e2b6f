/*
 * Marks each direct child's object for destruction, ignoring a null transform; counting upwards
 * relies on children staying attached during the loop.
 */
#include "src/foundation/DisplayListUtils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

void DisplayListUtils::DestroyChildren(engine::Transform* transform) {
  if (!transform) return;
  for (int i = 0; i < transform->childCount(); ++i) engine::Destroy(transform->GetChild(i)->gameObject());
}

}  // namespace Quorbit
