#pragma once
// Small operations on engine objects. Every function accepts a null object and then does
// nothing (or returns nullptr / an empty text).
#include <functional>
#include <string>
#include <typeindex>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

class GameObjectExtensions {
 public:
  using GameObjectCallback = std::function<void(engine::GameObject*)>;

  template <typename T>
  static T* GetComponentOrAdd(engine::GameObject* object) {
    return object ? object->GetOrAddComponent<T>() : nullptr;
  }
  // By run-time type: the component of exactly that type, or a new one made through the
  // component registry. A type the registry does not know is logged and gives nullptr.
  static engine::Component* GetComponentOrAdd(engine::GameObject* object, std::type_index type);

  // Sets the layer of `obj` and of every descendant, in pre-order (inactive ones included).
  static void SetLayerRecursively(engine::GameObject* obj, int layer);
  // `callback` for every object of the pre-order walk from `obj` (itself included, inactive ones
  // included) whose layer is `layer`.
  static void ForEachChildInLayer(engine::GameObject* obj, int layer, const GameObjectCallback& callback);
  // Changes the own active flag only when it differs, so no activation calls happen otherwise.
  static void SetActiveIfNotAlready(engine::GameObject* obj, bool active);

  // The name of the scene the object belongs to (empty for a template object).
  static std::string SceneName(const engine::Transform* t);
  // "<scene>:<root>/<child>/.../<object>".
  static std::string ScenePath(const engine::Transform* t);
};

}  // namespace Quorbit
