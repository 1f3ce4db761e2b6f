/*
 * Binds the animation event name to the method in the constructor, so each instance can answer the
 * event without any scene field, and registers the component for scene files.
 */
#include "src/shell/hud/DestroyOnAnimationEvent.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

namespace Quorbit {

DestroyOnAnimationEvent::DestroyOnAnimationEvent() {
  RegisterAnimationEvent("DestroySelf", &DestroyOnAnimationEvent::DestroySelf);
}

void DestroyOnAnimationEvent::DestroySelf() { engine::Destroy(gameObject()); }

void RegisterRewardAnimationComponents() {
  engine::ComponentRegistry::Register<DestroyOnAnimationEvent>("DestroyOnAnimationEvent");
}

}  // namespace Quorbit
