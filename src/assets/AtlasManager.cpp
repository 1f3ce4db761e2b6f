/*
 * Two engine events drive this code while the component is enabled. An atlas request goes to
 * TryLoadAtlas, which keeps its handle in atlasHandles under the atlas name; a scene load starts a
 * coroutine that watches those same handles frame by frame. SingletonAwake must have run before
 * AnyAtlasLoading can answer true, because it fills the static reference which that query reads.
 */
#include "src/assets/AtlasManager.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "src/assets/ResourceLoader.h"

namespace Quorbit {

namespace detail {
void SetAtlasLoadingQuery(bool (*query)());
}  // namespace detail

void AtlasManager::sInit() { Instance(); }

namespace {
// The live instance, read without creating one.
engine::Ref<AtlasManager>& Current() {
  static engine::Ref<AtlasManager> current;
  return current;
}
}  // namespace

void AtlasManager::SingletonAwake() {
  Current() = engine::Ref<AtlasManager>(this);
  // A static function is passed, so the query's holder needs no instance and gets false when there
  // is none.
  detail::SetAtlasLoadingQuery(&AtlasManager::AnyAtlasLoading);
}

bool AtlasManager::AnyAtlasLoading() {
  const auto& self = Current();
  return self && self->AtlasesAreLoading();
}

bool AtlasManager::AtlasesAreLoading() const {
  for (const auto& [name, handle] : atlasHandles)
    if (ResourceLoader::Loading(handle)) return true;
  return false;
}

bool AtlasManager::IsSceneTemporarilyDisabled(const std::string& sceneName) const {
  return temporarilyDisabledScenes.count(sceneName) != 0;
}

void AtlasManager::OnAtlasRequested(const std::string& atlasName, AtlasCallback callback) {
  (void)TryLoadAtlas(atlasName, std::move(callback));
}

engine::AsyncOperationHandle<engine::SpriteAtlas> AtlasManager::TryLoadAtlas(const std::string& atlasName,
                                                                             AtlasCallback callback) {
  auto it = atlasHandles.find(atlasName);
  const bool firstRequest = it == atlasHandles.end();
  engine::AsyncOperationHandle<engine::SpriteAtlas> handle;
  if (firstRequest) {
    handle = ResourceLoader::LoadAsync<engine::SpriteAtlas>(atlasName);
    // Stored before any completion handler is attached, so a second request for the name finds
    // this handle and starts no load of its own.
    atlasHandles[atlasName] = handle;
  } else {
    handle = it->second;
  }
  // A running load defers the callback to its completion; a finished one calls it below, before
  // this method returns. A failed load calls no callback, so the caller sees the failure only in
  // the returned handle.
  if (!handle.IsDone()) {
    engine::Ref<AtlasManager> self(this);
    handle.OnCompleted([self, atlasName, firstRequest, callback](const engine::AsyncOperationHandle<engine::SpriteAtlas>& h) {
      const bool ok = ResourceLoader::Succeeded(h);
      // Only the handler of the request that began the load drops the failed entry, so a later
      // request can load again. Comparing the handles spares an entry that a newer load has since
      // put under the same name.
      if (firstRequest && !ok && self) {
        auto found = self->atlasHandles.find(atlasName);
        if (found != self->atlasHandles.end() && found->second == h) self->atlasHandles.erase(atlasName);
      }
      if (ok && callback) callback(h.Result());
    });
  } else if (ResourceLoader::Succeeded(handle) && callback) {
    callback(handle.Result());
  }
  return handle;
}

bool AtlasManager::TryReleaseAtlas(const std::string& atlasName) {
  auto it = atlasHandles.find(atlasName);
  if (it == atlasHandles.end() || !ResourceLoader::Succeeded(it->second)) return false;
  // Copied out first, because erasing the entry invalidates the iterator.
  auto handle = it->second;
  atlasHandles.erase(atlasName);
  ResourceLoader::Release(handle);
  return true;
}

void AtlasManager::SceneLoaded(engine::Scene scene, engine::LoadSceneMode) { StartCoroutine(ActivateAfterLateBind(scene)); }

engine::Routine AtlasManager::ActivateAfterLateBind(engine::Scene scene) {
  if (!AtlasesAreLoading()) co_return;
  std::vector<engine::Ref<engine::GameObject>> disabled;
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    // Only roots that are active now are switched off and remembered, so an object the scene keeps
    // inactive is not switched on at the end.
    if (root->activeSelf()) {
      root->SetActive(false);
      disabled.emplace_back(root);
    }
  }
  if (disabled.empty()) co_return;
  const std::string name = scene.name();
  temporarilyDisabledScenes.insert(name);
  while (AtlasesAreLoading()) co_yield engine::WaitForNextFrame{};
  temporarilyDisabledScenes.erase(name);
  for (const auto& go : disabled)
    if (go) go->SetActive(true);
}

void AtlasManager::OnEnable() {
  // Both handlers capture this, so the subscriptions must not outlast the component; OnDisable
  // disposes of both tokens.
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
      [this](engine::Scene scene, engine::LoadSceneMode mode) { SceneLoaded(scene, mode); });
  atlasRequestToken_ = engine::SpriteAtlasManager::atlasRequested().Subscribe(
      [this](const std::string& name, engine::SpriteAtlasManager::Callback cb) { OnAtlasRequested(name, std::move(cb)); });
}

void AtlasManager::OnDisable() {
  sceneLoadedToken_.Dispose();
  atlasRequestToken_.Dispose();
}

void AtlasManager::ResetForTests() {
  MonoBehaviourSingleton<AtlasManager>::ResetForTests();
  Current() = nullptr;
  detail::SetAtlasLoadingQuery(nullptr);
}

}  // namespace Quorbit
