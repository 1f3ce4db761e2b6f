/*
 * Connects a behaviour to the services that drive it: enabling goes through SceneRuntime, and
 * coroutines go to the main scheduler with this behaviour as their owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// The lifecycle flags are left at their defaults, so a copy starts out neither awoken nor started.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

void Behaviour::SetEnabled(bool value) { SceneRuntime::SetBehaviourEnabled(this, value); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // The enabled flag is not tested: a disabled behaviour on an active object can start routines.
  if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!", this);
    return {};
  }
  return RoutineScheduler::Main().Start(std::move(routine), *this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (handle) RoutineScheduler::Main().Stop(handle);
}

void Behaviour::StopAllCoroutines() { RoutineScheduler::Main().StopAll(*this); }

}  // namespace engine
