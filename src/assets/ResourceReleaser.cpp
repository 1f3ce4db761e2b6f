#include "src/assets/ResourceReleaser.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "src/assets/ResourceLoader.h"

namespace Quorbit {

namespace {
struct ReleaserState {
  bool subscribed = false;
  engine::OrderedMap<std::string, std::vector<engine::Ref<ResourceReleaser>>> tracked;
};
ReleaserState& State() {
  static ReleaserState s;
  return s;
}
}  // namespace

ResourceReleaser::~ResourceReleaser() {
  // An object destroyed before it ever woke gets no OnDestroy; its load goes all the same.
  Release();
}

engine::OrderedMap<std::string, std::vector<engine::Ref<ResourceReleaser>>>& ResourceReleaser::trackedReleasers() {
  return State().tracked;
}

void ResourceReleaser::ReleaseOnDestroyUntyped(const engine::AsyncOperationHandle<>& handle) {
  Release();
  toRelease = handle;
  auto& s = State();
  if (!s.subscribed) {
    s.subscribed = true;
    engine::SceneManager::sceneUnloaded().Add([](engine::Scene scene) { SceneUnloaded(scene); });
  }
  const std::string sceneName = gameObject() ? gameObject()->scene().name() : std::string();
  // Listed once per scene: an object that loads sprite after sprite would otherwise grow the
  // list for as long as its scene stays loaded; the unload releases its last load either way.
  auto& list = s.tracked[sceneName];
  for (const auto& r : list)
    if (r.Get() == this) return;
  list.push_back(engine::Ref<ResourceReleaser>(this));
}

void ResourceReleaser::Release() {
  if (!toRelease.IsValid()) return;
  auto handle = toRelease;
  toRelease = {};
  ResourceLoader::Release(handle);
}

void ResourceReleaser::SceneUnloaded(engine::Scene scene) {
  auto& tracked = State().tracked;
  auto it = tracked.find(scene.name());
  if (it == tracked.end()) return;
  // Moved out first: a release may register new loads under the same name.
  auto list = std::move(it.value());
  tracked.erase(scene.name());
  for (const auto& releaser : list)
    if (releaser) releaser->Release();
}

void ResourceReleaser::ResetForTests() {
  auto& s = State();
  s.subscribed = false;
  s.tracked.clear();
}

}  // namespace Quorbit
