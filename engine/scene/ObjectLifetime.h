#pragma once
// Creating copies of objects and ending their lives.
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// Destroys a GameObject (with its children) or a component at the end of the frame, or once
// `delaySeconds` of game time have passed. The object stays usable until then.
void Destroy(Object* obj, float delaySeconds = 0.0f);
template <typename T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0.0f) {
  Destroy(static_cast<Object*>(ref.Get()), delaySeconds);
}
// Destroys at once: OnDisable and OnDestroy run now and every handle reads as none.
void DestroyImmediate(Object* obj);
template <typename T>
void DestroyImmediate(const Ref<T>& ref) {
  DestroyImmediate(static_cast<Object*>(ref.Get()));
}
// Moves a root object (or the object of a component on a root) to the "DontDestroyOnLoad"
// scene, which single-mode scene loads leave alone.
void DontDestroyOnLoad(Object* obj);

// A deep copy of `original`, its children and their components, named "<name>(Clone)". Under
// `parent` it keeps the original's local placement unless worldPositionStays; without a parent
// it goes to the active scene at the original's world placement. Awake and OnEnable run after
// the whole copy is built, when it is active. Throws std::invalid_argument for a null original.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// The same, then placed at a world position and rotation.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
Component* InstantiateComponent(const Component* original, Transform* parent = nullptr,
                                bool worldPositionStays = false);
template <typename T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}

}  // namespace engine
