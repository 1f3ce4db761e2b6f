#pragma once
// The scene system's global state. Internal to engine/scene.
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneData.h"

namespace engine::detail {

struct PendingDestroy {
  Ref<Object> target;
  double dueTime = 0.0;  // scaled game time
};

struct RuntimeState {
  std::vector<std::shared_ptr<SceneData>> scenes;
  std::shared_ptr<SceneData> active;
  std::shared_ptr<SceneData> persistent;
  // Every awoken behaviour, in wake order: the order of the frame calls.
  std::vector<Ref<Behaviour>> behaviours;
  std::vector<Ref<Behaviour>> pendingStarts;
  std::vector<PendingDestroy> destroys;
  // Destroyed but not yet freed (see SceneRuntime).
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::vector<std::shared_ptr<SceneData>> deadScenes;
  int nextHandle = 1;
};

RuntimeState& Runtime();

// An exception escaping a hook is logged and the frame goes on, as for any engine callback.
template <typename F>
void Guarded(Behaviour* b, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e, b->gameObject());
  } catch (...) {
    Debug::LogException(std::current_exception(), b->gameObject());
  }
}

}  // namespace engine::detail
