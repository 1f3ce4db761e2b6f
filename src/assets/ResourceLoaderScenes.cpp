// Scenes by name, recorded so each name loads once and a view can keep a scene's contents after
// the scene itself is unloaded.
#include "engine/async/Delay.h"
#include "src/assets/AtlasManager.h"
#include "src/assets/ResourceLoader.h"
#include "src/assets/ResourceReleaser.h"

namespace Quorbit {

using engine::AsyncOperationStatus;
using engine::LoadSceneMode;

namespace {
// Set by the atlas manager: scene loads wait for atlases still loading before they report.
bool NoAtlasLoading() { return false; }
bool (*atlasesAreLoading)() = &NoAtlasLoading;
}  // namespace

namespace detail {
void SetAtlasLoadingQuery(bool (*query)()) { atlasesAreLoading = query ? query : &NoAtlasLoading; }
}  // namespace detail

engine::OrderedMap<std::string, AsyncOperationHandle<SceneInstance>>& ResourceLoader::sceneInstanceDict() {
  static engine::OrderedMap<std::string, AsyncOperationHandle<SceneInstance>> record;
  return record;
}

engine::Task<SceneInstance> ResourceLoader::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  auto& record = sceneInstanceDict();
  const bool firstRequest = record.find(name) == record.end();
  if (firstRequest) {
    if (mode == LoadSceneMode::Single) {
      // Moved out first: a release may re-enter the facade.
      std::vector<AsyncOperationHandle<SceneInstance>> loads;
      for (const auto& [n, h] : record) loads.push_back(h);
      record.clear();
      for (const auto& h : loads) Release(h);
    }
    record[name] = engine::AssetStore::LoadSceneAsync(name, mode, true, 100);
  }
  AsyncOperationHandle<SceneInstance> handle = record.at(name);
  if (!handle.IsDone()) {
    try {
      co_await handle.Task();
    } catch (...) {
      // Reported below through the handle's status.
    }
    if (ResourceLoader::Succeeded(handle)) {
      while (atlasesAreLoading()) co_await engine::Yield();
    }
  }
  if (!ResourceLoader::Succeeded(handle) && firstRequest) {
    auto it = sceneInstanceDict().find(name);
    if (it != sceneInstanceDict().end() && it->second == handle) {
      sceneInstanceDict().erase(it);
      Release(handle);
    }
  }
  co_return handle.Result();
}

AsyncOperationHandle<SceneInstance> ResourceLoader::AcquireScene(std::string_view name) {
  auto& record = sceneInstanceDict();
  auto it = record.find(std::string(name));
  if (it == record.end() || !Succeeded(it->second)) return {};
  return it->second.Acquire();
}

engine::Task<> ResourceLoader::UnloadSceneAsync(SceneInstance scene) {
  if (!scene.scene.IsValid()) co_return;
  sceneInstanceDict().erase(scene.scene.name());
  co_await engine::AssetStore::UnloadSceneAsync(scene, true);
}

void ResourceLoader::ResetForTests() {
  sceneInstanceDict().clear();
  ResourceReleaser::ResetForTests();
  AtlasManager::ResetForTests();
}

}  // namespace Quorbit
