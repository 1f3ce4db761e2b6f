#pragma once
// Ties one asset load to the scene object that shows it: the load is released when the object
// is destroyed, when the scene it was in at registration unloads, or when the next load is
// registered with the same releaser.
#include <string>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Ordered.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace Quorbit {

class ResourceReleaser : public engine::Behaviour {
 public:
  ResourceReleaser() = default;
  // A copy of an object owns nothing: the load stays with the original.
  ResourceReleaser(const ResourceReleaser& other) : engine::Behaviour(other) {}
  ~ResourceReleaser() override;

  // The one load this releaser owns; invalid when none.
  engine::AsyncOperationHandle<> toRelease;

  // Releases what it owned so far, then owns `handle`; lists this releaser under its object's
  // current scene (once per scene, however many handles it is given).
  template <typename T>
  void ReleaseOnDestroy(const engine::AsyncOperationHandle<T>& handle) {
    ReleaseOnDestroyUntyped(handle);
  }
  void ReleaseOnDestroyUntyped(const engine::AsyncOperationHandle<>& handle);
  // Releases the owned load, if any.
  void Release();

  // Every releaser that received a handle, under the name of its object's scene at that moment.
  // Weak handles: a releaser destroyed before its scene unloads is skipped.
  static engine::OrderedMap<std::string, std::vector<engine::Ref<ResourceReleaser>>>& trackedReleasers();
  static void SceneUnloaded(engine::Scene scene);
  // For tests: forgets the lists and the scene-unloaded subscription.
  static void ResetForTests();

 protected:
  void OnDestroy() override { Release(); }
};

}  // namespace Quorbit
