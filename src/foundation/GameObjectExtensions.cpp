/*
 * Finds or creates components by run-time type, and reads or changes layers, active flags and
 * scene paths on engine objects. The functions keep no state of their own. The two layer functions
 * share the engine's pre-order walk, whose callbacks return true so that it goes on, and ScenePath
 * builds on SceneName.
 */
#include "src/foundation/GameObjectExtensions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorbit {

namespace {
// __cxa_demangle returns a malloc'd buffer, so the text is copied before the free. On failure the
// mangled name is used instead, and freeing a null pointer does nothing.
std::string Demangled(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : mangled;
  std::free(d);
  return out;
}
}  // namespace

engine::Component* GameObjectExtensions::GetComponentOrAdd(engine::GameObject* object, std::type_index type) {
  if (!object) return nullptr;
  for (engine::Component* c : object->GetAllComponents())
    if (std::type_index(typeid(*c)) == type) return c;
  const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(type);
  if (!entry) {
    engine::Debug::LogError("GetComponentOrAdd: the component type " + Demangled(type.name()) +
                                " is not registered",
                            object);
    return nullptr;
  }
  return object->AddComponentInstance(entry->create());
}

void GameObjectExtensions::SetLayerRecursively(engine::GameObject* obj, int layer) {
  if (!obj) return;
  obj->WalkPreOrder(true, [layer](engine::GameObject* go) {
    if (go->layer() != layer) go->SetLayer(layer);
    return true;
  });
}

void GameObjectExtensions::ForEachChildInLayer(engine::GameObject* obj, int layer, const GameObjectCallback& callback) {
  if (!obj || !callback) return;
  // Collected first: the callback may change the hierarchy it is walking.
  std::vector<engine::Ref<engine::GameObject>> matches;
  obj->WalkPreOrder(true, [&](engine::GameObject* go) {
    if (go->layer() == layer) matches.emplace_back(go);
    return true;
  });
  // Each reference is tested right before its call, because an earlier callback may have destroyed
  // that object.
  for (auto& m : matches)
    if (m) callback(m.Get());
}

void GameObjectExtensions::SetActiveIfNotAlready(engine::GameObject* obj, bool active) {
  if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

std::string GameObjectExtensions::SceneName(const engine::Transform* t) {
  if (!t || !t->gameObject()) return {};
  return t->gameObject()->scene().name();
}

std::string GameObjectExtensions::ScenePath(const engine::Transform* t) {
  if (!t) return {};
  std::string path = t->name();
  const engine::Transform* top = t;
  for (const engine::Transform* p = t->parent(); p; p = p->parent()) {
    // Parents go in front, so for C under B under A the text grows from "C" to "B/C" to "A/B/C",
    // and top ends at A.
    path = p->name() + "/" + path;
    top = p;
  }
  // With an empty scene name the result still starts with the colon.
  return SceneName(top) + ":" + path;
}

}  // namespace Quorbit
