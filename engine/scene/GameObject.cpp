/*
 * Builds objects, attaches and replaces their components, and walks or searches the trees they
 * form. A new object starts without a scene, is handed to a parent or a scene through
 * SceneRuntime, and is activated only after that. Activation changes and added components also go
 * to SceneRuntime once this object's own state is updated. Searches by name or type rest on the
 * pre-order walk, except for names with a slash, which go straight to the roots. Walks borrow
 * thread-local buffers chosen by nesting depth.
 */
#include "engine/scene/GameObject.h"

#include <deque>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, bool rectTransform) : Object(std::move(name)) {
  std::unique_ptr<Transform> t;
  if (rectTransform) {
    t = std::make_unique<RectTransform>();
  } else {
    t = std::make_unique<Transform>();
  }
  t->gameObject_ = this;
  t->Object::SetName(Object::name());
  // The transform takes slot 0 before anything else can be added; transform() casts the front
  // component without a check, so that slot must hold a Transform.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so nothing below points at a freed parent.
  children_.clear();
  components_.clear();
}

namespace {
GameObject* CreateIn(std::unique_ptr<GameObject> go, Transform* parent) {
  // Taken before `go` is moved away. Afterwards the parent or the scene owns the object, and
  // callers get only this borrowed pointer.
  GameObject* raw = go.get();
  // As for Instantiate: a child of a destroyed object would be unreachable yet awake.
  if (parent && (!parent->IsAlive() || !parent->gameObject()))
    throw std::invalid_argument("GameObject::Create: the parent has been destroyed");
  if (parent) {
    SceneRuntime::AttachChild(parent->gameObject(), std::move(go));
  } else {
    SceneRuntime::AttachRoot(SceneRuntime::SceneForNewObjects(), std::move(go));
  }
  // Has to follow the attach: a new object has a null scene_, so it cannot be active in hierarchy
  // before then. Under an inactive parent the test is false and nothing wakes.
  if (raw->activeInHierarchy()) SceneRuntime::ActivateTree(raw);
  return raw;
}
}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return CreateIn(std::unique_ptr<GameObject>(new GameObject(std::move(name), false)), parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
  return CreateIn(std::unique_ptr<GameObject>(new GameObject(std::move(name), true)), parent);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name, bool rectTransform) {
  return std::unique_ptr<GameObject>(new GameObject(std::move(name), rectTransform));
}

Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

bool GameObject::ActiveInTree() const {
  for (const GameObject* go = this; go; go = go->parent_)
    if (!go->activeSelf_) return false;
  return true;
}

// A template whose flags are all true still gives false here, because its scene_ is null.
bool GameObject::activeInHierarchy() const { return scene_ != nullptr && IsAlive() && ActiveInTree(); }

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before the flag changes, since the answer is computed from that flag and could not be
  // recovered later.
  bool was = activeInHierarchy();
  activeSelf_ = value;
  // A destroyed object keeps the new flag, but the runtime is not told.
  if (!IsAlive()) return;
  SceneRuntime::RefreshActivation(this, was);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
    return;
  }
  layer_ = layer;
}

Scene GameObject::scene() const {
  if (!scene_) return Scene();
  return Scene(scene_->shared_from_this());
}

std::vector<Component*> GameObject::GetAllComponents() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

// Takes ownership on entry, so a component refused by one of the checks is destroyed as the
// exception leaves.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponentInstance needs a component");
  if (dynamic_cast<Transform*>(component.get()))
    throw std::invalid_argument("An object has exactly one transform; it cannot be added");
  if (component->gameObject_) throw std::invalid_argument("The component already belongs to an object");
  Component* raw = component.get();
  raw->gameObject_ = this;
  // Code that sees the component only as an Object (log contexts) reads the object's name.
  raw->Object::SetName(name());
  components_.push_back(std::move(component));
  // The component is already in the list here, so code run by this call can find it through
  // GetComponent. An object being destroyed still takes the component but does not announce it.
  if (!destroying_) SceneRuntime::ComponentAdded(raw);
  return raw;
}

// Converts one way only: asking for a plain transform on an object with a RectTransform returns
// that RectTransform unchanged. Parent and children are stored on the GameObject, so the swap
// carries over just the name and the local placement.
Component* GameObject::EnsureTransformKind(bool rect) {
  auto* current = transform();
  bool isRect = dynamic_cast<RectTransform*>(current) != nullptr;
  if (!rect || isRect) return current;
  auto replacement = std::make_unique<RectTransform>();
  replacement->gameObject_ = this;
  replacement->Object::SetName(name());
  replacement->SetLocalPosition(current->localPosition());
  replacement->SetLocalRotation(current->localRotation());
  replacement->SetLocalScale(current->localScale());
  // Moved out first, because assigning over the slot would free the old transform on the spot; it
  // is marked dead and passed to Bury instead.
  std::unique_ptr<Component> old = std::move(components_.front());
  components_.front() = std::move(replacement);
  old->MarkDead();
  SceneRuntime::Bury(std::move(old));
  return components_.front().get();
}

namespace {
// Walks run every frame (the renderer, the event system, every FindObjectsOfType), and a visitor
// may start another walk, so each nesting depth keeps its own buffer from one walk to the next:
// once warm a walk allocates nothing. A deque keeps outer depths' buffers in place while an
// inner walk adds one.
template <typename T>
class ScratchStack {
 public:
  // With an empty pool and depth 0, one buffer is added and depth becomes 1; a nested walk then
  // takes buffer 1. The next outer walk finds depth 0 again and reuses buffer 0.
  explicit ScratchStack(std::deque<std::vector<T>>& pool, std::size_t& depth) : pool_(pool), depth_(depth) {
    if (depth_ == pool_.size()) pool_.emplace_back();
    buffer_ = &pool_[depth_++];
    buffer_->clear();
  }
  ~ScratchStack() {
    // Clearing keeps the capacity for the next walk but drops the elements, which for scene lists
    // releases the shared pointers. Being in the destructor, this also happens when a visitor
    // throws.
    buffer_->clear();
    --depth_;
  }
  ScratchStack(const ScratchStack&) = delete;
  ScratchStack& operator=(const ScratchStack&) = delete;
  std::vector<T>& get() { return *buffer_; }

 private:
  std::deque<std::vector<T>>& pool_;
  std::size_t& depth_;
  std::vector<T>* buffer_;
};

thread_local std::deque<std::vector<const GameObject*>> walkStacks;
thread_local std::size_t walkDepth = 0;
thread_local std::deque<std::vector<std::shared_ptr<detail::SceneData>>> sceneLists;
thread_local std::size_t sceneListDepth = 0;
}  // namespace

void GameObject::WalkPreOrder(bool includeInactive, const std::function<bool(GameObject*)>& visit) const {
  // Ancestors are checked once here; below this object each child's own flag is enough.
  if (!includeInactive && !ActiveInTree()) return;
  // An explicit stack, so deep hierarchies cannot overflow the call stack.
  ScratchStack<const GameObject*> scratch(walkStacks, walkDepth);
  std::vector<const GameObject*>& stack = scratch.get();
  stack.push_back(this);
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!visit(const_cast<GameObject*>(go))) return;
    // Pushed in reverse so the first child is popped first: for children A and B, A's whole
    // subtree is visited before B.
    for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) {
      if (includeInactive || (*it)->activeSelf_) stack.push_back(it->get());
    }
  }
}

void GameObject::ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
  // WalkPreOrder returns nothing, so this flag carries the visitor's stop out to the loops over
  // roots and scenes.
  bool go_on = true;
  auto walkScene = [&](detail::SceneData* scene) {
    for (std::size_t i = 0; go_on && i < scene->roots.size(); ++i) {
      scene->roots[i]->WalkPreOrder(includeInactive, [&](GameObject* g) {
        go_on = visit(g);
        return go_on;
      });
    }
  };
  // Copy: a visitor may load or unload scenes.
  ScratchStack<std::shared_ptr<detail::SceneData>> scratch(sceneLists, sceneListDepth);
  auto& scenes = scratch.get();
  const auto& loaded = SceneRuntime::LoadedScenes();
  // The copied shared pointers keep each scene's data alive during the walk; `loaded` is tested
  // again as each one is reached, so a scene unloaded meanwhile is skipped.
  scenes.assign(loaded.begin(), loaded.end());
  for (auto& s : scenes) {
    if (!go_on) return;
    if (s->loaded) walkScene(s.get());
  }
  if (go_on) {
    if (auto* persistent = SceneRuntime::PersistentSceneIfAny()) walkScene(persistent);
  }
}

GameObject* GameObject::Find(std::string_view name) {
  auto slash = name.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = name.substr(0, slash);
    std::string_view rest = name.substr(slash + 1);
    GameObject* found = nullptr;
    auto tryRoots = [&](detail::SceneData* scene) {
      for (auto& r : scene->roots) {
        if (found) return;
        if (r->name() != rootName || !r->activeSelf()) continue;
        // "Canvas/Panel/Icon" looks for "Panel/Icon" under the root "Canvas", and "Canvas/" gives
        // the root itself. If the path fails under one root, the next root of that name is tried.
        Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
      }
    };
    for (auto& s : SceneRuntime::LoadedScenes())
      if (!found && s->loaded) tryRoots(s.get());
    if (!found)
      if (auto* persistent = SceneRuntime::PersistentSceneIfAny()) tryRoots(persistent);
    return found;
  }
  GameObject* found = nullptr;
  ForEachSceneObject(false, [&](GameObject* go) {
    if (go->name() == name) found = go;
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
