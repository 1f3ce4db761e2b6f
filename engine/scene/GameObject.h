#pragma once
// An object in a scene: a name, an own active flag, a layer, a tag, an ordered list of
// components (the first is always its Transform or RectTransform) and ordered children.
//
// Ownership: a scene owns its root objects, an object owns its children and its components.
// Game code holds GameObject* within a frame and Ref<GameObject> across frames. A tree that
// belongs to no scene (a template read from a file, or CreateDetached) is owned by whoever holds
// its root's unique_ptr; nothing in it is awake and its objects are never active in hierarchy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCopy.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transform;
class RectTransform;

namespace detail {
struct SceneData;
}

class GameObject final : public Object {
 public:
  // A new object in the active scene, or under `parent` (in the parent's scene or template).
  // Throws std::invalid_argument when `parent` has been destroyed.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform, for canvas objects.
  static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
  // A root that belongs to no scene (a template built in code). Instantiate copies it.
  static std::unique_ptr<GameObject> CreateDetached(std::string name, bool rectTransform = false);

  ~GameObject() override;

  Transform* transform() const;
  bool activeSelf() const { return activeSelf_; }
  // Active itself, every ancestor active, and part of a loaded scene.
  bool activeInHierarchy() const;
  void SetActive(bool value);
  int layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // The scene the object lives in; invalid for template objects.
  Scene scene() const;
  // True for objects of a tree that belongs to no scene.
  bool isDetached() const { return scene_ == nullptr; }

  template <typename T>
  T* AddComponent();
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Calls f on each component that is a T, in order, making no list: for the walks over every
  // object every frame. Only for callbacks that add or remove no component of this object.
  template <typename T, typename F>
  void ForEachComponent(F&& f) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (auto* t = dynamic_cast<T*>(components_[i].get())) f(t);
  }
  template <typename T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <typename T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  // Depth-first pre-order, this object first. Without includeInactive, inactive objects and
  // everything under them are skipped (and an inactive object finds nothing at all).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    WalkPreOrder(includeInactive, [&found](GameObject* go) {
      found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    WalkPreOrder(includeInactive, [&out](GameObject* go) {
      for (const auto& c : go->components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object, then its ancestors; without includeInactive only active objects are searched.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->parent_) {
      if (!includeInactive && !go->ActiveInTree()) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Every component, the transform first.
  std::vector<Component*> GetAllComponents() const;
  std::size_t componentCount() const { return components_.size(); }

  // The first active object with exactly this name across the loaded scenes (in order) and
  // then the don't-destroy-on-load scene; a name with '/' is a path from a root. nullptr if none.
  static GameObject* Find(std::string_view name);
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachSceneObject(includeInactive, [&found](GameObject* go) {
      found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  // The same into a caller's list (cleared first), for walks that keep their list between frames.
  template <typename T>
  static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    ForEachSceneObject(includeInactive, [&out](GameObject* go) {
      for (const auto& c : go->components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
  }

  // Visits this object and its descendants in pre-order; `visit` returns false to stop.
  // Without includeInactive, inactive subtrees are skipped.
  void WalkPreOrder(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;
  // Visits every object of the loaded scenes and then the don't-destroy-on-load scene.
  static void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject*)>& visit);

  // Attaches a component made elsewhere (the scene reader, Instantiate). It wakes at once when
  // the object is active in hierarchy. Transform types are refused.
  Component* AddComponentInstance(std::unique_ptr<Component> component);

 private:
  friend class Transform;
  friend class RectTransform;
  friend class SceneRuntime;
  friend class Component;

  GameObject(std::string name, bool rectTransform);
  // Own flag and every ancestor's, ignoring whether the tree is in a scene.
  bool ActiveInTree() const;
  Component* TransformComponent() const { return components_.front().get(); }
  // Makes the transform a RectTransform (keeping its local placement); returns the transform.
  Component* EnsureTransformKind(bool rect);
  void MarkDead() { MarkDestroyed(); }

  std::vector<std::unique_ptr<Component>> components_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  detail::SceneData* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
};

template <typename T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    // Only one transform per object: asking for a RectTransform converts a plain one.
    return dynamic_cast<T*>(EnsureTransformKind(!std::is_same_v<T, Transform>));
  } else {
    detail::EnsureCloneFn<T>();
    auto made = std::make_unique<T>();
    T* raw = made.get();
    AddComponentInstance(std::move(made));
    return raw;
  }
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <typename T>
bool Component::TryGetComponent(T*& out) const {
  out = GetComponent<T>();
  return out != nullptr;
}

}  // namespace engine
