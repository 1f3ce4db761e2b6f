#pragma once
// Finding and calling the pointer-event handlers on an object or up its parents. Only
// behaviours that are active and enabled take events.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

struct ExecuteEvents {
  // Calls `fn` on every handler of type H on `go`; true when there was one.
  template <typename H>
  static bool Execute(GameObject* go, const std::function<void(H&)>& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    for (Component* c : go->GetAllComponents()) {
      auto* h = dynamic_cast<H*>(c);
      auto* b = dynamic_cast<Behaviour*>(c);
      if (!h || !b || !b->isActiveAndEnabled()) continue;
      fn(*h);
      any = true;
    }
    return any;
  }
  template <typename H>
  static bool CanHandle(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (Component* c : go->GetAllComponents()) {
      auto* b = dynamic_cast<Behaviour*>(c);
      if (dynamic_cast<H*>(c) && b && b->isActiveAndEnabled()) return true;
    }
    return false;
  }
  // `go` or the nearest parent with a handler of type H; nullptr when none.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
  }
  // Executes on the nearest handler up from `go`; returns the object that took it.
  template <typename H>
  static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
  }
};

}  // namespace engine
