/*
 * Starts the asset store and wraps its loads, instantiations and releases behind static calls that
 * keep no state here. Start-up must finish before other calls, because it gives the store its
 * catalogue. Text loads pass through one coroutine that takes the string and gives the handle back
 * itself; the other loads leave the handle with the caller. Cancelling means releasing on
 * completion: a running operation is left to finish first.
 */
#include "src/assets/ResourceLoader.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "src/assets/DataFileError.h"

namespace Quorbit {

using engine::AsyncOperationStatus;
using engine::GameObject;

// Both failure paths throw inside the outer try, so the caller sees a faulted task and not an
// exception from the call itself.
engine::Task<> ResourceLoader::InitialiseAsync() {
  // The game's data folder ($QUORBIT_DATA, --data, else the one beside the program).
  const std::filesystem::path root = engine::Application::dataPath();
  const std::string catalogName(engine::AssetCatalog::kFileName);
  try {
    // Without its catalogue the game knows none of its addresses: nothing would show.
    std::error_code ec;
    // With the error code passed in, a folder that cannot be examined gives false instead of
    // throwing, so it is reported like a missing catalogue.
    if (!std::filesystem::is_regular_file(root / catalogName, ec))
      throw DataFileError(catalogName, true, "not in the data folder \"" + root.string() + "\"");
    try {
      engine::AssetStore::Initialise(root);
    } catch (const engine::AssetCatalogException& e) {
      throw DataFileError(catalogName, false, e.what());
    }
  } catch (...) {
    return engine::Task<>::FromException(std::current_exception());
  }
  return engine::Task<>::CompletedTask();
}

engine::Task<std::string> ResourceLoader::LoadJsonAsync(std::string_view address) {
  return ReadText(LoadAsync<engine::TextAsset>(std::string(address) + ".json"));
}

engine::Task<std::string> ResourceLoader::LoadJsonAsync(const engine::AssetReferenceT<engine::TextAsset>& reference) {
  return ReadText(LoadAsync<engine::TextAsset>(reference));
}

// The handle is taken by value so that the coroutine keeps its own copy across the wait.
engine::Task<std::string> ResourceLoader::ReadText(AsyncOperationHandle<engine::TextAsset> handle) {
  std::shared_ptr<engine::TextAsset> asset;
  try {
    asset = co_await handle.Task();
  } catch (...) {
    // A failed load is given back too, so a later call tries the file again.
    Release(handle);
    throw;
  }
  Release(handle);
  // Reached when the load succeeded without a result, as for an unusable reference, whose
  // operation is completed but empty.
  if (!asset) throw engine::AssetLoadException("No text asset to read");
  co_return asset->text();
}

namespace {
// An empty callback is dropped here, since calling an empty std::function would throw.
void Attach(const AsyncOperationHandle<GameObject>& handle, ResourceLoader::InstanceCallback onComplete) {
  if (!onComplete) return;
  // Runs at once for a done operation (the handle's completion event does).
  handle.OnCompleted(std::move(onComplete));
}
}  // namespace

AsyncOperationHandle<GameObject> ResourceLoader::InstantiateAsync(std::string_view address, engine::Transform* parent,
                                                                  InstanceCallback onComplete) {
  if (address.empty()) return Empty<GameObject>();
  auto handle = engine::AssetStore::InstantiateAsync(address, parent, false);
  // The callback may run inside this call, before the caller has stored the returned handle, so it
  // should use the handle it is passed.
  Attach(handle, std::move(onComplete));
  return handle;
}

AsyncOperationHandle<GameObject> ResourceLoader::InstantiateAsync(const PrefabReference& reference,
                                                                  engine::Transform* parent,
                                                                  InstanceCallback onComplete) {
  if (!reference.RuntimeKeyIsValid()) return Empty<GameObject>();
  auto handle = engine::AssetStore::InstantiateAsync(reference.RuntimeKey(), parent, false);
  Attach(handle, std::move(onComplete));
  return handle;
}

void ResourceLoader::Release(const AsyncOperationHandle<void>& handle) {
  if (handle.IsValid()) engine::AssetStore::Release(handle);
}

void ResourceLoader::ReleaseInstance(const AsyncOperationHandle<GameObject>& handle) {
  engine::AssetStore::ReleaseInstance(handle);
}

void ResourceLoader::Cancel(const AsyncOperationHandle<void>& handle) {
  // A finished or invalid handle is left alone; a finished one still has to be released by its
  // owner.
  if (!Loading(handle)) return;
  handle.OnCompleted([](const AsyncOperationHandle<void>& h) { Release(h); });
}

void ResourceLoader::CancelInstance(const AsyncOperationHandle<GameObject>& handle) {
  if (!Loading(handle)) return;
  handle.OnCompleted([](const AsyncOperationHandle<GameObject>& h) { ReleaseInstance(h); });
}

bool ResourceLoader::Loading(const AsyncOperationHandle<void>& handle) {
  return handle.IsValid() && handle.Status() == AsyncOperationStatus::None;
}

// True does not promise a result: the operation made for an empty key also counts as succeeded.
bool ResourceLoader::Succeeded(const AsyncOperationHandle<void>& handle) {
  return handle.Status() == AsyncOperationStatus::Succeeded;
}

}  // namespace Quorbit
