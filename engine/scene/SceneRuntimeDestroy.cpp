// Destruction and ownership moves of the scene runtime.
#include <algorithm>
#include <limits>

#include "engine/async/RoutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/SceneRuntimeState.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

using detail::Runtime;

using detail::Guarded;

namespace {

// Bounds both the rounds of queued destroys in a frame and the rounds over one dying tree, so
// hooks that keep creating or destroying objects cannot hold up the frame forever.
constexpr int kMaxDestroyRounds = 16;

}  // namespace

void SceneRuntime::QueueDestroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* t = dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform of '" + t->name() +
                        "' is not allowed. Destroy the game object instead.",
                    t->gameObject());
    return;
  }
  // With the game time at 10.0, a delay of 2.5 is due at 12.5. Zero or negative delays get minus
  // infinity, which is due at whatever time the next ProcessDestroys reads.
  double due = delaySeconds > 0.0f ? Time::timeAsDouble() + static_cast<double>(delaySeconds)
                                   : -std::numeric_limits<double>::infinity();
  Runtime().destroys.push_back({Ref<Object>(obj), due});
}

std::size_t SceneRuntime::PendingDestroyCount() {
  std::size_t n = 0;
  for (auto& d : Runtime().destroys)
    if (d.target) ++n;
  return n;
}

void SceneRuntime::ProcessDestroys() {
  auto& s = Runtime();
  // Read once, so all rounds judge due times against the same moment.
  const double now = Time::timeAsDouble();
  // OnDestroy may destroy more; those go in the same frame, within reason.
  for (int round = 0; round < kMaxDestroyRounds && !s.destroys.empty(); ++round) {
    std::vector<detail::PendingDestroy> later;
    std::vector<Ref<Object>> due;
    for (auto& d : s.destroys) {
      // Already destroyed by other means; the entry is simply dropped.
      if (!d.target) continue;
      if (d.dueTime <= now) {
        due.push_back(std::move(d.target));
      } else {
        later.push_back(std::move(d));
      }
    }
    // Put back before any hook runs, so that destroys queued by OnDestroy are appended to this
    // list and looked at in the next round.
    s.destroys = std::move(later);
    // What remains is waiting for its delay; further rounds would find the same.
    if (due.empty()) break;
    for (auto& ref : due)
      if (Object* o = ref.Get()) DestroyImmediate(o);
  }
  FreeDestroyed();
}

void SceneRuntime::FreeDestroyed() {
  auto& s = Runtime();
  // Move out first: freeing may not re-enter these lists, but keep them consistent if it does.
  auto objects = std::move(s.deadObjects);
  auto components = std::move(s.deadComponents);
  auto scenes = std::move(s.deadScenes);
  s.deadObjects.clear();
  s.deadComponents.clear();
  s.deadScenes.clear();
  // Objects go before scenes, because a dead object may still point at its scene's data.
  components.clear();
  objects.clear();
  scenes.clear();
}

void SceneRuntime::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyGameObject(go);
  } else if (auto* t = dynamic_cast<Transform*>(obj)) {
    Debug::LogError("Destroying the transform of '" + t->name() +
                        "' is not allowed. Destroy the game object instead.",
                    t->gameObject());
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponent(c);
  } else {
    Debug::LogError("Only game objects and components can be destroyed here", obj);
  }
}

void SceneRuntime::DestroyGameObject(GameObject* go) {
  // Also ends re-entry: a hook that destroys its own object, or a child of the dying tree, comes
  // back here and returns.
  if (go->destroying_) return;
  // An object with neither parent nor scene is owned by other code, so there is no list here to
  // take it out of.
  if (!go->parent_ && !go->scene_) {
    Debug::LogError("Destroying the root of a template is not allowed: release what owns it instead", go);
    return;
  }
  // Objects that OnDisable or OnDestroy attach under the dying tree go with it, in further
  // rounds; otherwise they would live on, awake, under a parent that reads as none.
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    std::vector<Ref<GameObject>> fresh;
    go->WalkPreOrder(true, [&fresh](GameObject* g) {
      if (!g->destroying_) fresh.emplace_back(g);
      return true;
    });
    if (fresh.empty()) break;
    // The whole tree is flagged before the first hook, so Wake and SetBehaviourEnabled call no
    // hooks on any part of it from here on.
    for (auto& ref : fresh) {
      ref->destroying_ = true;
      for (auto& c : ref->components_) c->destroying_ = true;
    }
    // OnDisable for whatever was enabled, then OnDestroy for whatever was awoken.
    for (auto& ref : fresh) {
      if (!ref) continue;
      for (auto* b : ref->GetComponents<Behaviour>()) {
        Ref<Behaviour> bref(b);
        if (b->enabledNotified_) Disable(b);
        if (!bref) continue;
        RoutineScheduler::Main().StopAll(*b);
      }
    }
    for (auto& ref : fresh) {
      if (!ref) continue;
      for (auto* b : ref->GetComponents<Behaviour>()) {
        if (!b->IsAlive() || !b->awoken_) continue;
        // Cleared first, so a later round or a nested destroy cannot run OnDestroy a second time.
        b->awoken_ = false;
        Guarded(b, [b] { b->OnDestroy(); });
      }
    }
  }
  // Only now does the tree leave its parent or scene; the hooks above still found it in its place.
  // Holding the owner here keeps go valid for the walk below.
  auto owned = Detach(go);
  // Marked dead after the last hook, so Refs into the tree still resolve while OnDisable and
  // OnDestroy run.
  go->WalkPreOrder(true, [](GameObject* g) {
    for (auto& c : g->components_) c->MarkDead();
    g->MarkDead();
    return true;
  });
  if (owned) Bury(std::move(owned));
}

void SceneRuntime::DestroyComponent(Component* c) {
  if (c->destroying_) return;
  GameObject* go = c->gameObject();
  c->destroying_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    Ref<Behaviour> ref(b);
    if (b->enabledNotified_) Disable(b);
    if (ref) RoutineScheduler::Main().StopAll(*b);
    // OnDisable may have destroyed the whole game object, which runs this component's OnDestroy
    // itself; the Ref is then none and the hook is not repeated.
    if (ref && b->awoken_) {
      b->awoken_ = false;
      Guarded(b, [b] { b->OnDestroy(); });
    }
  }
  c->MarkDead();
  if (!go) return;
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  // Buried rather than freed, as one of the component's own methods may have asked for this and
  // still be running.
  Bury(std::move(owned));
}

// --- ownership ---

std::unique_ptr<GameObject> SceneRuntime::Detach(GameObject* go) {
  // The owning list is the parent's children or, for a root, the scene's roots. Null comes back
  // when there is neither, as for a template root.
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (go->parent_) {
    list = &go->parent_->children_;
  } else if (go->scene_) {
    list = &go->scene_->roots;
  }
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list->erase(it);
  go->parent_ = nullptr;
  return owned;
}

namespace {
// In a list of 3, index 0 inserts at the front, while 3 and -1 both append.
template <typename List>
void InsertAt(List& list, typename List::value_type item, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    list.push_back(std::move(item));
  } else {
    list.insert(list.begin() + index, std::move(item));
  }
}
}  // namespace

void SceneRuntime::AttachChild(GameObject* parent, std::unique_ptr<GameObject> child, int index) {
  GameObject* raw = child.get();
  raw->parent_ = parent;
  InsertAt(parent->children_, std::move(child), index);
  // The whole subtree takes the parent's scene, which is null under a template. No hook runs here;
  // the caller follows up with RefreshActivation where activity may have changed.
  raw->WalkPreOrder(true, [scene = parent->scene_](GameObject* g) {
    g->scene_ = scene;
    return true;
  });
}

void SceneRuntime::AttachRoot(detail::SceneData* scene, std::unique_ptr<GameObject> root, int index) {
  GameObject* raw = root.get();
  raw->parent_ = nullptr;
  InsertAt(scene->roots, std::move(root), index);
  raw->WalkPreOrder(true, [scene](GameObject* g) {
    g->scene_ = scene;
    return true;
  });
}

void SceneRuntime::Bury(std::unique_ptr<GameObject> go) {
  if (go) Runtime().deadObjects.push_back(std::move(go));
}

void SceneRuntime::Bury(std::unique_ptr<Component> c) {
  if (c) Runtime().deadComponents.push_back(std::move(c));
}

void SceneRuntime::Bury(std::shared_ptr<detail::SceneData> scene) {
  if (scene) Runtime().deadScenes.push_back(std::move(scene));
}

}  // namespace engine
