/*
 * Copies object trees into live scenes and forwards destruction to SceneRuntime. A copy is built
 * in a fixed order: the tree is cloned while detached, with each original recorded beside its copy
 * in an ObjectRemap; references are remapped over the finished tree; then Place() attaches it,
 * sets its placement and activates it last. Activating at the end lets woken components find their
 * hierarchy complete and in position. Both GameObject overloads share these steps and differ in
 * the placement they pass, and the component version builds on the first of them.
 */
#include "engine/scene/ObjectLifetime.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine {

void Destroy(Object* obj, float delaySeconds) { SceneRuntime::QueueDestroy(obj, delaySeconds); }

void DestroyImmediate(Object* obj) { SceneRuntime::DestroyImmediate(obj); }

void DontDestroyOnLoad(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  // A GameObject stands for itself, a component for the object it sits on; anything else is
  // ignored.
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (!go) return;
  if (go->transform()->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
    return;
  }
  if (go->isDetached()) {
    Debug::LogError("DontDestroyOnLoad needs an object in a scene, not a template", go);
    return;
  }
  auto* persistent = SceneRuntime::PersistentScene();
  if (go->scene().data().get() == persistent) return;
  // Both scenes are live: the object stays awake and active as it is.
  auto owned = SceneRuntime::Detach(go);
  if (owned) SceneRuntime::AttachRoot(persistent, std::move(owned));
}

namespace {

// Only the top copy gets the suffix: a child "Gun" of "Tank" stays "Gun" under "Tank(Clone)", so
// name lookups below the root still match.
std::unique_ptr<GameObject> CloneTree(const GameObject* src, ObjectRemap& map, bool isRoot) {
  // The transform's kind is chosen at creation, because anchors and pivot carry over only from one
  // RectTransform to another.
  bool rect = dynamic_cast<const RectTransform*>(src->transform()) != nullptr;
  auto copy = GameObject::CreateDetached(isRoot ? src->name() + "(Clone)" : src->name(), rect);
  copy->SetActive(src->activeSelf());
  copy->SetLayer(src->layer());
  copy->SetTag(src->tag());
  copy->transform()->CopyPlacementFrom(*src->transform());
  map.Add(src, copy.get());
  map.Add(src->transform(), copy->transform());
  auto components = src->GetAllComponents();
  // Starts at 1: index 0 is the transform, which was created with the object and is already
  // mapped.
  for (std::size_t i = 1; i < components.size(); ++i) {
    auto c = components[i]->Clone();
    map.Add(components[i], c.get());
    copy->AddComponentInstance(std::move(c));
  }
  for (int i = 0, n = src->transform()->childCount(); i < n; ++i) {
    SceneRuntime::AttachChild(copy.get(), CloneTree(src->transform()->GetChild(i)->gameObject(), map, false));
  }
  return copy;
}

// Needs the whole tree cloned first, since a component may refer to an object cloned after it,
// which has no map entry until then.
void RemapAll(GameObject* root, const ObjectRemap& map) {
  root->WalkPreOrder(true, [&map](GameObject* g) {
    for (Component* c : g->GetAllComponents()) c->RemapReferences(map);
    return true;
  });
}

// With setWorld off the cloned local placement is kept and the other fields are not read; scale
// counts only when both flags are set.
struct Placement {
  bool setWorld = false;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  bool setScale = false;
};

GameObject* Place(std::unique_ptr<GameObject> copy, Transform* parent, const Placement& placement) {
  GameObject* raw = copy.get();
  if (parent) {
    // On this throw `copy` still owns the tree, so the unused clone is freed with it.
    if (!parent->IsAlive() || !parent->gameObject() || !parent->gameObject()->IsAlive())
      throw std::invalid_argument("Instantiate: the parent has been destroyed");
    SceneRuntime::AttachChild(parent->gameObject(), std::move(copy));
  } else {
    SceneRuntime::AttachRoot(SceneRuntime::SceneForNewObjects(), std::move(copy));
  }
  Transform* t = raw->transform();
  if (placement.setWorld) {
    t->SetRotation(placement.rotation);
    if (placement.setScale) {
      // Turns the wanted world scale into a local one: 2 under a parent scaled by 4 becomes 0.5.
      // An axis where the parent's scale is zero keeps the wanted value undivided.
      Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
      auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
      t->SetLocalScale({divide(placement.scale.x, ps.x), divide(placement.scale.y, ps.y),
                        divide(placement.scale.z, ps.z)});
    }
    t->SetPosition(placement.position);
  }
  if (raw->activeInHierarchy()) SceneRuntime::ActivateTree(raw);
  return raw;
}

void CheckOriginal(const GameObject* original) {
  if (!original || !original->IsAlive()) throw std::invalid_argument("The object you want to instantiate is null.");
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  CheckOriginal(original);
  ObjectRemap map;
  auto copy = CloneTree(original, map, true);
  RemapAll(copy.get(), map);
  Placement placement;
  // Under a parent without worldPositionStays, the default placement leaves the copied local
  // values alone.
  if (!parent || worldPositionStays) {
    const Transform* t = original->transform();
    placement = {true, t->position(), t->rotation(), t->lossyScale(), true};
  }
  return Place(std::move(copy), parent, placement);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  CheckOriginal(original);
  ObjectRemap map;
  auto copy = CloneTree(original, map, true);
  RemapAll(copy.get(), map);
  // The copy keeps its cloned local scale; with setScale off the empty vector is not read.
  return Place(std::move(copy), parent, Placement{true, position, rotation, {}, false});
}

Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays) {
  if (!original || !original->IsAlive() || !original->gameObject())
    throw std::invalid_argument("The object you want to instantiate is null.");
  const GameObject* go = original->gameObject();
  // Finds the counterpart by position, as CloneTree() adds the clones in the original's order: the
  // component at index 2 maps to index 2 of the copy.
  auto all = go->GetAllComponents();
  std::size_t index = 0;
  while (index < all.size() && all[index] != original) ++index;
  GameObject* copy = Instantiate(go, parent, worldPositionStays);
  auto copied = copy->GetAllComponents();
  return index < copied.size() ? copied[index] : nullptr;
}

}  // namespace engine
