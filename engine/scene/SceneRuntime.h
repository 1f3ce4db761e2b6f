#pragma once
// The running state of the scene system: the loaded scenes, the behaviours that get frame
// calls, pending Starts, pending destroys. The frame loop calls the passes; the rest of
// engine/scene uses the lifecycle and ownership helpers. Main thread only.
//
// Destroyed objects read as none at once but their memory is kept until the end of the frame,
// so a behaviour that destroys itself (or unloads its own scene) may still finish its call.
#include <memory>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;

namespace detail {
struct SceneData;
}

class SceneRuntime {
 public:
  // --- frame passes, in frame order ---
  // Start for every behaviour enabled since the last pass (and those they create meanwhile).
  static void RunPendingStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  // End of frame: carries out the Destroy calls that are due, then frees destroyed objects.
  static void ProcessDestroys();
  // Frees objects destroyed so far (part of ProcessDestroys; for tools without a frame loop).
  static void FreeDestroyed();

  // To every awoken behaviour of the loaded scenes and the don't-destroy-on-load scene.
  static void SendApplicationQuit();
  // To every active and enabled behaviour.
  static void SendApplicationFocus(bool hasFocus);
  static void SendApplicationPause(bool paused);

  // Drops every scene and object without callbacks, and all pending work. For tests.
  static void ResetForTests();

  // --- lifecycle (used by the scene system) ---
  // After `root` became active in hierarchy: Awake (when not yet awoken) then OnEnable, per
  // component, objects in pre-order; inactive subtrees are skipped.
  static void ActivateTree(GameObject* root);
  // After `root` stopped being active in hierarchy: OnDisable for everything that was enabled
  // and routines stopped, in pre-order.
  static void DeactivateTree(GameObject* root);
  // Calls whichever of the two applies after a change that may have moved `go` in or out of
  // the active part of a scene.
  static void RefreshActivation(GameObject* go, bool wasActive);
  // A component just attached to `go`: wakes it when the object is active in hierarchy.
  static void ComponentAdded(Component* c);
  static void SetBehaviourEnabled(Behaviour* b, bool value);

  // --- destruction ---
  static void QueueDestroy(Object* obj, float delaySeconds);
  static void DestroyImmediate(Object* obj);
  static std::size_t PendingDestroyCount();

  // --- ownership ---
  // Takes `go` out of its parent or scene; its subtree keeps its scene pointer until attached.
  static std::unique_ptr<GameObject> Detach(GameObject* go);
  // index < 0 or past the end appends.
  static void AttachChild(GameObject* parent, std::unique_ptr<GameObject> child, int index = -1);
  static void AttachRoot(detail::SceneData* scene, std::unique_ptr<GameObject> root, int index = -1);
  // Keeps a removed object alive (and unreachable) until FreeDestroyed.
  static void Bury(std::unique_ptr<GameObject> go);
  static void Bury(std::unique_ptr<Component> c);
  // Keeps an unloaded scene's data alive while its destroyed objects may still point at it.
  static void Bury(std::shared_ptr<detail::SceneData> scene);

  // --- scenes ---
  // Loaded scenes in load order (not the don't-destroy-on-load scene).
  static std::vector<std::shared_ptr<detail::SceneData>>& LoadedScenes();
  // The don't-destroy-on-load scene, created on first use.
  static detail::SceneData* PersistentScene();
  static detail::SceneData* PersistentSceneIfAny();
  static std::shared_ptr<detail::SceneData>& ActiveScene();
  // Where new objects go: the active scene, creating an empty "Untitled" one when none is loaded.
  static detail::SceneData* SceneForNewObjects();
  static int NextSceneHandle();

 private:
  static void Wake(Behaviour* b);
  static void Enable(Behaviour* b);
  static void Disable(Behaviour* b);
  static void DestroyGameObject(GameObject* go);
  static void DestroyComponent(Component* c);
};

}  // namespace engine
