#pragma once
// Lookup of named objects and their components, used by screens to bind widgets by name.
//
// Child and its relatives search a transform and everything under it in pre-order, inactive
// objects included, comparing names without regard to ASCII case; the scene searches compare
// names exactly. A failed lookup returns nullptr and logs through the engine's error log where
// noted. Lookups walk the hierarchy on every call: look up once when a view is built and keep
// the reference.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/ComponentCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

class FindUtil {
 public:
  // The first of `transform` and its descendants whose name matches ignoring case. Logs when
  // the transform is missing, and when nothing matches and `expectToFind` is set.
  static engine::Transform* Child(engine::Transform* transform, std::string_view name, bool expectToFind = true);
  // Child(object's transform, name, true), as an object.
  static engine::GameObject* Child(engine::GameObject* object, std::string_view name);
  // The component T on the object Child finds under `parent`'s transform.
  template <typename T>
  static T* Child(const engine::Component* parent, std::string_view name, bool expectToFind = true);

  // The same search as Child, never logging.
  static engine::Transform* FindTopLevelChild(engine::Transform* parent, std::string_view name);
  // The same search as Child; logs only a missing transform.
  static engine::Transform* ChildRecursive(engine::Transform* transform, std::string_view name);
  // Every object of the walk (the transform itself included; inactive ones only when asked)
  // whose name starts with `startsWith`, case-sensitively.
  static std::vector<engine::Transform*> FindAllStartsWith(engine::Transform* transform, std::string_view startsWith,
                                                           bool includeInactive);

  // The engine's global find of an active object by exact name.
  static engine::Transform* Find(std::string_view name, bool expectToFind = true);
  template <typename T>
  static T* Find(std::string_view name);
  // The first active object's component of type T in the loaded scenes.
  template <typename T>
  static T* Find();

  // The first object named exactly `name` over the scene's roots in order, each walked in
  // pre-order. Logs when nothing is found.
  static engine::GameObject* FindInScene(const engine::Scene& scene, std::string_view name, bool includeInactive = false);
  static engine::GameObject* FindInScene(std::string_view sceneName, std::string_view name, bool includeInactive = false);
  // The same over every loaded scene in the engine's order.
  static engine::GameObject* FindInScenes(std::string_view name, bool includeInactive = false);
  template <typename T>
  static T* FindComponentInScene(const engine::Scene& scene, std::string_view name, bool includeInactive = false);
  template <typename T>
  static T* FindComponentInScene(std::string_view sceneName, std::string_view name, bool includeInactive = false);

 private:
  static void LogNullContainer(std::string_view name);
  static void LogObjectNotFound(std::string_view name);
  template <typename T>
  static T* ComponentOnFound(engine::GameObject* go, std::string_view name);
};

template <typename T>
T* FindUtil::Child(const engine::Component* parent, std::string_view name, bool expectToFind) {
  if (!parent) {
    LogNullContainer(name);
    return nullptr;
  }
  engine::Transform* found = Child(parent->transform(), name, expectToFind);
  if (!found) return nullptr;
  T* component = found->GetComponent<T>();
  if (!component && expectToFind)
    engine::Debug::LogError("Found object with name: " + std::string(name) +
                            ", but could not find a component with the specified type" +
                            engine::detail::ReadableTypeName(typeid(T)));
  return component;
}

template <typename T>
T* FindUtil::Find(std::string_view name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) {
    LogObjectNotFound(name);
    return nullptr;
  }
  T* component = go->GetComponent<T>();
  if (!component)
    engine::Debug::LogError("Could not component of specified type on container with name: " + go->name());
  return component;
}

template <typename T>
T* FindUtil::Find() {
  T* found = engine::GameObject::FindObjectOfType<T>();
  if (!found) engine::Debug::LogError("Could not component of specified type");
  return found;
}

template <typename T>
T* FindUtil::ComponentOnFound(engine::GameObject* go, std::string_view name) {
  if (!go) return nullptr;  // FindInScene has said why
  T* component = go->GetComponent<T>();
  if (!component) engine::Debug::LogError("Could not find Component with name: " + std::string(name));
  return component;
}

template <typename T>
T* FindUtil::FindComponentInScene(const engine::Scene& scene, std::string_view name, bool includeInactive) {
  return ComponentOnFound<T>(FindInScene(scene, name, includeInactive), name);
}

template <typename T>
T* FindUtil::FindComponentInScene(std::string_view sceneName, std::string_view name, bool includeInactive) {
  return ComponentOnFound<T>(FindInScene(sceneName, name, includeInactive), name);
}

}  // namespace Quorbit
