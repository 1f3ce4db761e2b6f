#pragma once
// A component with an enabled flag and the lifecycle hooks the frame loop calls:
//   Awake      once, when the object is first active in a scene (at once when added to an active
//              object; after the whole tree is built when a tree is loaded or instantiated)
//   OnEnable   right after Awake when enabled, and whenever it becomes active and enabled again
//   Start      once, at the start of the next update pass, before its first FixedUpdate/Update
//   FixedUpdate, Update, LateUpdate   each frame while active and enabled, once started
//   OnDisable  when disabled or its object goes inactive (also before OnDestroy)
//   OnDestroy  on destruction, for behaviours that were awoken
// Routines started here stop when the object is deactivated or destroyed; disabling only the
// behaviour leaves them running.
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and its object active in hierarchy.
  bool isActiveAndEnabled() const;

  // Runs the routine on the main scheduler, owned by this behaviour. On an inactive object it
  // logs an error and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class SceneRuntime;

  bool enabled_ = true;
  bool awoken_ = false;
  // OnEnable has run and OnDisable has not since: the behaviour counts as active and enabled.
  bool enabledNotified_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
