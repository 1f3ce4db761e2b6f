#include "src/foundation/TransformExtensions.h"

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

namespace Quorbit {

void TransformExtensions::DestroyAllChildren(engine::Transform* transform) {
  if (!transform) return;
  // Detached children become scene roots; under a hidden parent that would wake them (Awake,
  // OnEnable) just before they go. Turning them off first costs no callbacks: they are not
  // active now.
  const bool hidden = !transform->gameObject()->activeInHierarchy();
  for (int i = 0; i < transform->childCount(); ++i) {
    engine::GameObject* child = transform->GetChild(i)->gameObject();
    engine::Destroy(child);
    if (hidden) child->SetActive(false);
  }
  transform->DetachChildren();
}

engine::Bounds TransformExtensions::CalculateLocalBounds(engine::Transform* transform) {
  if (!transform) return {};
  const engine::Quaternion rotation = transform->rotation();
  transform->SetRotation(engine::Quaternion::identity());
  const engine::Vector3 position = transform->position();
  engine::Bounds box(position, engine::Vector3::zero());
  for (engine::Renderer* r : transform->GetComponentsInChildren<engine::Renderer>()) box.Encapsulate(r->bounds());
  box.center -= position;
  transform->SetRotation(rotation);
  return box;
}

}  // namespace Quorbit
