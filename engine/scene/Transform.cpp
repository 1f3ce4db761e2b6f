/*
 * Answers hierarchy and placement queries for one object and moves it between parents. Links are
 * read from the GameObject, whose child list owns the children, while position, rotation and scale
 * are stored relative to the parent. World values are worked out on demand by recursing up the
 * parents, so nothing cached can go stale, but each read costs more the deeper the object sits.
 * World setters convert back to local values through the parent. Changes of parent go through
 * SetParent, which moves ownership by way of SceneRuntime.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Plain new, because the copy constructor is protected and std::make_unique could not call it. The
// copy takes placement only; parent and children belong to the GameObject.
std::unique_ptr<Component> Transform::Clone() const {
  return std::unique_ptr<Component>(new Transform(*this));
}

// Position goes through the virtual accessors, since a derived transform may compute it instead of
// storing it.
void Transform::CopyPlacementFrom(const Transform& other) {
  SetLocalPosition(other.localPosition());
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

// --- hierarchy ---

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const {
  GameObject* go = gameObject();
  return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  GameObject* go = gameObject();
  if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) return nullptr;
  return go->children_[static_cast<std::size_t>(index)]->transform();
}

namespace {
// Linear search by address; -1 when the object is not in the list.
int IndexIn(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* go) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return -1;
}
}  // namespace

std::vector<std::unique_ptr<GameObject>>* Transform::SiblingList(GameObject* go) {
  if (go->parent_) return &go->parent_->children_;
  return go->scene_ ? &go->scene_->roots : nullptr;
}

// Yields 0 without an object or a list, as for a template root, so 0 does not prove there are
// siblings.
int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  if (!go) return 0;
  auto* list = SiblingList(go);
  return list ? std::max(0, IndexIn(*list, go)) : 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go) return;
  auto* list = SiblingList(go);
  if (!list) return;
  int from = IndexIn(*list, go);
  if (from < 0) return;
  int last = static_cast<int>(list->size()) - 1;
  // Out-of-range requests land on the nearest end, which SetAsLastSibling relies on.
  int to = std::clamp(index, 0, last);
  if (to == from) return;
  auto first = list->begin();
  // Rotating shifts only the entries between the two places and keeps the order of the others.
  // With A B C D, moving 3 to 1 gives A D B C, and moving 0 to 2 gives B C A D.
  if (to < from) {
    std::rotate(first + to, first + from, first + from + 1);
  } else {
    std::rotate(first + from, first + from + 1, first + to + 1);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go || !IsAlive()) return;
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (newParent && (!np || !newParent->IsAlive())) return;
  if (np == go->parent_) return;
  // IsChildOf also accepts the transform itself, so this stops both self-parenting and a cycle,
  // which would make the upward walks endless.
  if (np && newParent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + go->name() + "' a child of its own descendant '" + np->name() + "'", go);
    return;
  }
  if (go->destroying_ || (np && np->destroying_)) return;
  // Having neither parent nor scene marks a template root, for which SiblingList has no list.
  if (!go->parent_ && !go->scene_) {
    Debug::LogError("The root of a template cannot be given a parent: instantiate it instead", go);
    return;
  }
  // World values must be read before the move, while the old parent still defines them.
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  bool wasActive = go->activeInHierarchy();
  detail::SceneData* targetScene = go->scene_;
  // An object that has a parent but no scene still needs a root list to go to when it is
  // unparented.
  if (!np && !targetScene) targetScene = SceneRuntime::SceneForNewObjects();
  // From here until one of the attach calls, `owned` is the sole owner of the object.
  auto owned = SceneRuntime::Detach(go);
  if (np) {
    SceneRuntime::AttachChild(np, std::move(owned));
  } else {
    SceneRuntime::AttachRoot(targetScene, std::move(owned));
  }
  if (worldPositionStays) {
    SetRotation(worldRot);
    Transform* p = parent();
    Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
    // Undoes the new parent's scale per axis: world scale 6 under a parent scale of 2 becomes
    // local 3. A zero parent scale cannot be divided out, so the world value is stored as it is.
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
    SetPosition(worldPos);
  }
  // Runs last, once the new parent and placement are in place, and compares against the state held
  // before the move.
  SceneRuntime::RefreshActivation(go, wasActive);
}

void Transform::DetachChildren() {
  GameObject* go = gameObject();
  if (!go) return;
  while (!go->children_.empty()) {
    Transform* child = go->children_.front()->transform();
    child->SetParent(nullptr, true);
    // SetParent can refuse and leave the child in front; without this check the loop would never
    // end.
    if (!go->children_.empty() && go->children_.front()->transform() == child) break;  // refused
  }
}

// Takes the first child matching each name and never backtracks to a later one of the same name.
// Empty parts are skipped, so "a//b" equals "a/b", and a path of nothing but slashes gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (int i = 0, n = current->childCount(); i < n; ++i) {
      Transform* c = current->GetChild(i);
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* p) const {
  if (!p) return false;
  for (const Transform* t = this; t; t = t->parent())
    if (t == p) return true;
  return false;
}

void Transform::ForEachPreOrder(const std::function<void(Transform*)>& fn) {
  GameObject* go = gameObject();
  if (!go) return;
  go->WalkPreOrder(true, [&fn](GameObject* g) {
    fn(g->transform());
    return true;
  });
}

// The list is a snapshot, so the caller can reorder or reparent while going through it.
std::vector<Transform*> Transform::PreOrder() {
  std::vector<Transform*> out;
  ForEachPreOrder([&out](Transform* t) { out.push_back(t); });
  return out;
}

// --- world placement ---

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
  // The parent goes on the left: a point is placed by the local matrix first, then by the
  // ancestors.
  if (Transform* p = parent()) return p->localToWorldMatrix() * local;
  return local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::position() const {
  if (Transform* p = parent()) return p->localToWorldMatrix().MultiplyPoint3x4(localPosition());
  return localPosition();
}

void Transform::SetPosition(const Vector3& pos) {
  if (Transform* p = parent()) {
    SetLocalPosition(p->worldToLocalMatrix().MultiplyPoint3x4(pos));
  } else {
    SetLocalPosition(pos);
  }
}

Quaternion Transform::rotation() const {
  if (Transform* p = parent()) return p->rotation() * localRotation_;
  return localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  if (Transform* p = parent()) {
    // World rotation is parent times local, so the parent's inverse has to be applied from the
    // left.
    localRotation_ = Quaternion::Inverse(p->rotation()) * q;
  } else {
    localRotation_ = q;
  }
}

Vector3 Transform::lossyScale() const {
  if (Transform* p = parent()) return Vector3::Scale(p->lossyScale(), localScale_);
  return localScale_;
}

// --- movement ---

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World) {
    SetPosition(position() + translation);
  } else {
    // Uses rotation without scale, so moving by (0,0,1) covers one world unit even on an object
    // scaled by 5.
    SetPosition(position() + TransformDirection(translation));
  }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) {
    localRotation_ = localRotation_ * q;
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    localRotation_ = localRotation_ * Quaternion::AngleAxis(angle, axis);
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the point: position (3,0,0) turned 180 degrees about y around (1,0,0)
  // ends at (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // A near-zero direction defines no rotation, so the present one is kept. Comparing squares
  // avoids a square root.
  if (dir.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return worldToLocalMatrix().MultiplyVector(v);
}

}  // namespace engine
