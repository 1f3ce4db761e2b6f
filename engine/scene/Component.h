#pragma once
// A piece of behaviour or data attached to a GameObject. Every component belongs to exactly one
// object for its whole life; the object owns it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldReader;
class FieldWriter;
class ObjectRemap;
class SceneRuntime;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // A component is named after its object.
  const std::string& name() const override;
  void SetName(std::string n) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  bool TryGetComponent(T*& out) const;

  // A fresh, unattached copy of this component's fields, used by Instantiate. The default uses
  // the copy constructor recorded for the concrete type when it was registered or first added
  // with AddComponent<T>; a type that cannot be copy-constructed overrides this.
  virtual std::unique_ptr<Component> Clone() const;
  // After a hierarchy is copied: point references to objects inside the original at their
  // copies. Components holding Refs override this (best effort; the default keeps everything).
  virtual void RemapReferences(const ObjectRemap& map);

  // Scene-file fields. The registry calls these unless the type registered its own functions.
  virtual void ReadFields(FieldReader& in);
  virtual void WriteFields(FieldWriter& out) const;

 protected:
  Component();
  // A copy is a new object (new instance id, no owner) with the same fields.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class SceneRuntime;
  void MarkDead() { MarkDestroyed(); }

  GameObject* gameObject_ = nullptr;
  bool destroying_ = false;
};

}  // namespace engine

// The template members above forward to GameObject, defined there.
#include "engine/scene/GameObject.h"
