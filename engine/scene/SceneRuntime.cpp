/*
 * Drives behaviours through their lifecycle over one shared state: activation changes lead to
 * Wake, Enable and Disable, and the frame passes then call whatever has woken. Wake enters a
 * behaviour in the list that fixes the frame-call order, and Enable queues its Start, which
 * RunPendingStarts must deliver before the update passes will call it. Hooks can destroy, disable
 * or create objects, so the loops hold Refs and test them again between calls. The scene helpers
 * at the end hold the loaded scenes and decide where new objects go.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <exception>

#include "engine/async/RoutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntimeState.h"

namespace engine {

namespace detail {
RuntimeState& Runtime() {
  static RuntimeState state;
  return state;
}
}  // namespace detail

using detail::Guarded;
using detail::Runtime;

namespace {

// Taken as a snapshot before hooks run, since a hook may reparent, add or destroy objects while
// the caller is still looping.
std::vector<Ref<GameObject>> PreOrderRefs(GameObject* root, bool includeInactive) {
  std::vector<Ref<GameObject>> out;
  root->WalkPreOrder(includeInactive, [&out](GameObject* g) {
    out.emplace_back(g);
    return true;
  });
  return out;
}

std::vector<Ref<Behaviour>> BehavioursOf(const GameObject* go) {
  std::vector<Ref<Behaviour>> out;
  for (auto* b : go->GetComponents<Behaviour>()) out.emplace_back(b);
  return out;
}

void CompactBehaviours() {
  auto& list = Runtime().behaviours;
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Behaviour>& r) { return !r; }), list.end());
}

// Walks the awoken behaviours by index: ones woken during the pass are appended and skipped
// (they have not started), destroyed ones read as none.
// A pass run from inside another (a hook sending focus, say) must not compact the list under
// the outer pass's index.
int g_passDepth = 0;

template <typename F>
void ForEachAwoken(F&& f) {
  if (g_passDepth == 0) CompactBehaviours();
  struct Depth {
    Depth() { ++g_passDepth; }
    ~Depth() { --g_passDepth; }
  } depth;
  auto& list = Runtime().behaviours;
  // With 5 entries and 2 more woken during the pass, only the first 5 are called. The second bound
  // in the loop covers a callback that shrinks the list.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    Behaviour* b = list[i].Get();
    if (b) f(b);
  }
}

}  // namespace

// --- lifecycle ---

void SceneRuntime::Enable(Behaviour* b) {
  // Set before the hook, so an OnEnable that switches its own behaviour off still gets the
  // matching OnDisable.
  b->enabledNotified_ = true;
  // startQueued_ keeps one entry per behaviour: off and on again before the next pass does not
  // queue a second Start.
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    Runtime().pendingStarts.emplace_back(b);
  }
  Guarded(b, [b] { b->OnEnable(); });
}

void SceneRuntime::Disable(Behaviour* b) {
  b->enabledNotified_ = false;
  Guarded(b, [b] { b->OnDisable(); });
}

void SceneRuntime::Wake(Behaviour* b) {
  if (b->destroying_ || !b->IsAlive()) return;
  Ref<Behaviour> ref(b);
  if (!b->awoken_) {
    b->awoken_ = true;
    Runtime().behaviours.push_back(ref);
    Guarded(b, [b] { b->Awake(); });
    if (!ref) return;
  }
  // Awake may have changed the outcome. Switched off there, the behaviour gets no OnEnable;
  // switched off and on again, SetBehaviourEnabled has already called it, and enabledNotified_
  // prevents a repeat.
  if (b->enabled_ && !b->enabledNotified_ && !b->destroying_ && b->gameObject()->activeInHierarchy()) Enable(b);
}

void SceneRuntime::ActivateTree(GameObject* root) {
  if (!root || !root->activeInHierarchy()) return;
  for (auto& ref : PreOrderRefs(root, false)) {
    GameObject* go = ref.Get();
    if (!go || go->destroying_ || !go->activeInHierarchy()) continue;
    for (auto& bref : BehavioursOf(go)) {
      // An earlier component's hook may have destroyed or switched off this object; its remaining
      // behaviours are then left for a later activation.
      if (!ref || !go->activeInHierarchy()) break;
      if (Behaviour* b = bref.Get()) SceneRuntime::Wake(b);
    }
  }
}

void SceneRuntime::DeactivateTree(GameObject* root) {
  if (!root) return;
  // Inactive objects are included because the root is already off by now; a walk that skips them
  // would miss the tree.
  for (auto& ref : PreOrderRefs(root, true)) {
    GameObject* go = ref.Get();
    if (!go || go->activeInHierarchy()) continue;  // turned back on by a callback meanwhile
    for (auto& bref : BehavioursOf(go)) {
      Behaviour* b = bref.Get();
      if (!b) continue;
      if (b->enabledNotified_) SceneRuntime::Disable(b);
      // Done even for a behaviour that was not enabled: SetBehaviourEnabled leaves routines
      // running when it switches one off.
      if (bref) RoutineScheduler::Main().StopAll(*b);
    }
  }
}

// The caller reads wasActive before its change. A move between two active parents is no
// transition, so no hook runs.
void SceneRuntime::RefreshActivation(GameObject* go, bool wasActive) {
  if (!go || !go->IsAlive()) return;
  bool now = go->activeInHierarchy();
  if (now && !wasActive) {
    ActivateTree(go);
  } else if (!now && wasActive) {
    DeactivateTree(go);
  }
}

void SceneRuntime::ComponentAdded(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  if (b && b->gameObject()->activeInHierarchy()) SceneRuntime::Wake(b);
}

void SceneRuntime::SetBehaviourEnabled(Behaviour* b, bool value) {
  if (b->enabled_ == value) return;
  b->enabled_ = value;
  // Before Awake only the flag is stored; Wake reads it when the object becomes active.
  if (!b->IsAlive() || !b->awoken_ || b->destroying_ || !b->gameObject()) return;
  if (value && !b->enabledNotified_ && b->gameObject()->activeInHierarchy()) {
    SceneRuntime::Enable(b);
  } else if (!value && b->enabledNotified_) {
    SceneRuntime::Disable(b);
  }
}

// --- frame passes ---

void SceneRuntime::RunPendingStarts() {
  auto& pending = Runtime().pendingStarts;
  while (!pending.empty()) {
    // The batch is moved out so that Starts queued meanwhile land in an empty list: if A's Start
    // enables B, B starts on the next turn of this same loop.
    auto batch = std::move(pending);
    pending.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      // Cleared before the check below, or a behaviour disabled ahead of its Start could not be
      // queued again.
      b->startQueued_ = false;
      if (b->started_ || !b->enabledNotified_) continue;  // queued again when next enabled
      b->started_ = true;
      Guarded(b, [b] { b->Start(); });
    }
  }
}

void SceneRuntime::RunFixedUpdate() {
  ForEachAwoken([](Behaviour* b) {
    // A behaviour enabled after the last RunPendingStarts is passed over until its Start has run.
    if (b->started_ && b->enabledNotified_) Guarded(b, [b] { b->FixedUpdate(); });
  });
}

void SceneRuntime::RunUpdate() {
  ForEachAwoken([](Behaviour* b) {
    if (b->started_ && b->enabledNotified_) Guarded(b, [b] { b->Update(); });
  });
}

void SceneRuntime::RunLateUpdate() {
  ForEachAwoken([](Behaviour* b) {
    if (b->started_ && b->enabledNotified_) Guarded(b, [b] { b->LateUpdate(); });
  });
}

void SceneRuntime::SendApplicationQuit() {
  ForEachAwoken([](Behaviour* b) {
    // Disabled behaviours are called too. One in the middle of its OnDestroy is not, as awoken_ is
    // cleared before that hook.
    if (b->awoken_) Guarded(b, [b] { b->OnApplicationQuit(); });
  });
}

void SceneRuntime::SendApplicationFocus(bool hasFocus) {
  ForEachAwoken([hasFocus](Behaviour* b) {
    if (b->enabledNotified_) Guarded(b, [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
  });
}

void SceneRuntime::SendApplicationPause(bool paused) {
  ForEachAwoken([paused](Behaviour* b) {
    if (b->enabledNotified_) Guarded(b, [b, paused] { b->OnApplicationPause(paused); });
  });
}

// --- scenes ---

std::vector<std::shared_ptr<detail::SceneData>>& SceneRuntime::LoadedScenes() { return Runtime().scenes; }

// Kept outside the scenes list, so loops over LoadedScenes do not meet it.
detail::SceneData* SceneRuntime::PersistentScene() {
  auto& s = Runtime();
  if (!s.persistent) {
    s.persistent = std::make_shared<detail::SceneData>();
    s.persistent->handle = NextSceneHandle();
    s.persistent->name = "DontDestroyOnLoad";
    s.persistent->loaded = true;
    s.persistent->persistent = true;
  }
  return s.persistent.get();
}

detail::SceneData* SceneRuntime::PersistentSceneIfAny() { return Runtime().persistent.get(); }

std::shared_ptr<detail::SceneData>& SceneRuntime::ActiveScene() { return Runtime().active; }

// More than a lookup: when the active scene is gone, the first loaded scene in load order becomes
// the active one.
detail::SceneData* SceneRuntime::SceneForNewObjects() {
  auto& s = Runtime();
  if (s.active && s.active->loaded) return s.active.get();
  for (auto& scene : s.scenes) {
    if (scene->loaded) {
      s.active = scene;
      return scene.get();
    }
  }
  auto untitled = std::make_shared<detail::SceneData>();
  untitled->handle = NextSceneHandle();
  untitled->name = "Untitled";
  untitled->loaded = true;
  s.scenes.push_back(untitled);
  s.active = untitled;
  return untitled.get();
}

int SceneRuntime::NextSceneHandle() { return Runtime().nextHandle++; }

void SceneRuntime::ResetForTests() {
  auto& s = Runtime();
  // Everything goes without callbacks: a test's recorders may already be gone.
  std::vector<std::shared_ptr<detail::SceneData>> scenes = std::move(s.scenes);
  if (s.persistent) scenes.push_back(std::move(s.persistent));
  // The state is blank, with handles counting from 1 again, before the roots of the scenes are
  // freed below.
  s = detail::RuntimeState{};
  // Cleared explicitly, since a shared pointer held elsewhere could keep the scene data, and with
  // it the objects, alive.
  for (auto& scene : scenes) scene->roots.clear();
}

}  // namespace engine
