#pragma once
// Placement of an object and its place in the hierarchy. The hierarchy itself is kept by the
// objects (a parent owns its children); Transform is the view game code uses on it.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // --- hierarchy ---
  Transform* parent() const;
  // Keeps the world placement by default; with false the local values stay as they are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const;
  // nullptr for an index out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Every child becomes a root of the scene, keeping its world placement.
  void DetachChildren();
  // A direct child by name, or a path of names ("a/b"); nullptr when missing. Inactive included.
  Transform* Find(std::string_view path) const;
  // True for this transform and its descendants of `parent`.
  bool IsChildOf(const Transform* parent) const;
  // This transform and every descendant, pre-order, inactive objects included.
  void ForEachPreOrder(const std::function<void(Transform*)>& fn);
  std::vector<Transform*> PreOrder();

  // --- local placement ---
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetLocalPosition(p);
    localRotation_ = q;
  }

  // --- world placement ---
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }
  // World scale as the product of the local scales (exact without skew).
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  // --- movement ---
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Translate(float x, float y, float z, Space relativeTo = Space::Self) { Translate({x, y, z}, relativeTo); }
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self) {
    Rotate({xAngle, yAngle, zAngle}, relativeTo);
  }
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  // Turns the forward axis towards `worldPosition`; nothing when it is where the object is.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Rotation only.
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  // Rotation and scale.
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  std::unique_ptr<Component> Clone() const override;
  // Copies the local placement of another transform; between rect transforms, also anchors,
  // pivot and size.
  virtual void CopyPlacementFrom(const Transform& other);

 protected:
  Transform(const Transform& other);

  // A rect transform keeps only z here; x and y follow from its anchors.
  Vector3 localPosition_;

 private:
  friend class GameObject;
  friend class SceneRuntime;
  // The list that holds `go`: its parent's children or its scene's roots; nullptr for a template root.
  static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* go);

  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
