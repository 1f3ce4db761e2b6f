#pragma once
// The addressable asset store: loads by key (an address or a GUID from the catalogue) with one
// load per key and type and a reference count, loads by label, tracked template instances and
// scenes by key. Main thread only.
//
// Timing: the first load of a key completes at a later main-thread pump (MainThread::Pump),
// never inside the call; loading a key that is already loaded hands back a done handle. Each load
// adds one reference, each Release drops one; at zero the store lets go of the asset (it is
// freed once nothing else holds it) and every handle to that load reads as invalid.
//
// Failures are failed operations, never exceptions from these calls: an unknown key fails with
// AssetNotFoundException ("Asset not found: \"<key>\""), a file of the wrong kind or one its
// reader refuses with AssetLoadException naming the key and the file.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetReader.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/Task.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Transform;

// A scene loaded through the store.
struct SceneInstance {
  engine::Scene scene;
  const engine::Scene& Scene() const { return scene; }
};

struct ResourceLocation {
  std::string address;
  std::string guid;
  std::string path;  // relative to the data folder
  AssetType type = AssetType::TextAsset;
};

class AssetStore {
 public:
  // Uses the catalogue of a data folder (AssetCatalog::Build) for the store and for Assets;
  // drops every load. Throws AssetCatalogException.
  static void Initialise(const std::filesystem::path& dataRoot);
  // Uses a catalogue (tests), shared with Assets; drops every load.
  static void SetCatalog(std::shared_ptr<const AssetCatalog> catalog);

  template <typename T>
  static AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
    using Traits = detail::HandleTraits<T>;
    return AsyncOperationHandle<T>(LoadCore(key, detail::ReaderInfoFor<T>(), Traits::kAccepts, &detail::TypeNameOf<T>));
  }

  // Every asset carrying the label that T can be read from, in catalogue order; `perAsset` runs
  // once per loaded asset, in that order. No asset of that kind with the label: a failed operation
  // naming the label. One member failing fails the list (the others are still handed to perAsset).
  template <typename T>
  static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(
      std::string_view label, std::function<void(const std::shared_ptr<T>&)> perAsset) {
    using Traits = detail::HandleTraits<T>;
    std::function<void(const std::shared_ptr<Object>&)> each;
    if (perAsset) each = [perAsset](const std::shared_ptr<Object>& o) { perAsset(std::dynamic_pointer_cast<T>(o)); };
    return AsyncOperationHandle<std::vector<std::shared_ptr<T>>>(
        LoadByLabelCore(label, detail::ReaderInfoFor<T>(), Traits::kAccepts, &detail::TypeNameOf<T>, std::move(each)));
  }

  // At once, for engine loaders that must answer synchronously (Sprite::Load): the object of a
  // current load or of an earlier one still alive elsewhere, else read now. The store keeps no
  // reference. Throws AssetNotFoundException / AssetLoadException.
  template <typename T>
  static std::shared_ptr<T> LoadNow(std::string_view key) {
    auto o = LoadNowCore(key, detail::ReaderInfoFor<T>());
    auto typed = std::dynamic_pointer_cast<T>(o);
    if (!typed) ThrowMismatch(key, o.get(), detail::TypeNameOf<T>());
    return typed;
  }

  // Instantiates the template at the key under `parent` (in its local space unless
  // worldPositionStays) once it is loaded: at once when it already is. Releasing the handle
  // (ReleaseInstance) destroys the instance; destroying the instance drops its reference. A
  // parent destroyed before the template arrives fails the operation.
  static AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, Transform* parent = nullptr,
                                                           bool worldPositionStays = false);
  // Destroys the instance (end of frame) and releases its operation; false for an invalid handle.
  static bool ReleaseInstance(const AsyncOperationHandle<GameObject>& handle);

  // Loads the scene whose catalogue address is the key. The file's scene name must equal the
  // address. A failure builds and unloads nothing. Scenes are always activated on load here and
  // the priority orders nothing (loads run in the order asked). Releasing the handle's last
  // reference unloads the scene if it is still loaded.
  static AsyncOperationHandle<SceneInstance> LoadSceneAsync(std::string_view key,
                                                            LoadSceneMode mode = LoadSceneMode::Single,
                                                            bool activateOnLoad = true, int priority = 100);
  // Unloads a scene loaded through the store; with autoReleaseHandle, its load handle is released
  // when the unload is done. An invalid scene completes at once.
  static Task<> UnloadSceneAsync(const SceneInstance& scene, bool autoReleaseHandle = true);

  // The entries a key stands for (an address, a GUID, else a label): done at once; empty for an
  // unknown key.
  static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(std::string_view key);

  // A done operation: succeeded when errorText is empty, else failed with that text.
  template <typename T>
  static AsyncOperationHandle<T> CreateCompletedOperation(typename detail::HandleTraits<T>::Result result,
                                                          std::string errorText) {
    using Traits = detail::HandleTraits<T>;
    auto op = std::make_shared<detail::AsyncOperation>();
    Traits::Set(*op, std::move(result));
    auto ticket = detail::NewTicket(op, Traits::kAccepts, &detail::TypeNameOf<T>);
    FinishCompleted(op, std::move(errorText));
    return AsyncOperationHandle<T>(ticket);
  }

  // Releases one reference; an invalid or already released handle is ignored.
  static void Release(const AsyncOperationHandle<>& handle) { handle.Release(); }

  // Whether the catalogue knows the key (an address or a GUID).
  static bool IsKnownKey(std::string_view key);
  // Queries for tests and tools: references held on the key's loads (all types), and how many
  // files the readers have read since the last reset.
  static int ReferenceCount(std::string_view key);
  static std::size_t FileReads();
  static std::size_t ActiveLoadCount();

  // Test hook: while held, finished loads wait instead of completing; releasing the hold lets
  // them complete at the next pump, in order.
  static void HoldCompletions(bool hold);
  static std::size_t HeldCompletionCount();
  // For tests: forgets every load (without releasing), the held completions and the counters.
  static void ResetForTests();

 private:
  static std::shared_ptr<detail::HandleTicket> LoadCore(std::string_view key, const detail::ReaderInfo& reader,
                                                        detail::AcceptsFn accepts, detail::TypeNameFn typeName);
  static std::shared_ptr<detail::HandleTicket> LoadByLabelCore(std::string_view label, const detail::ReaderInfo& reader,
                                                               detail::AcceptsFn accepts, detail::TypeNameFn typeName,
                                                               std::function<void(const std::shared_ptr<Object>&)> each);
  static std::shared_ptr<Object> LoadNowCore(std::string_view key, const detail::ReaderInfo& reader);
  [[noreturn]] static void ThrowMismatch(std::string_view key, const Object* got, const std::string& wanted);
  static void FinishCompleted(const std::shared_ptr<detail::AsyncOperation>& op, std::string errorText);
};

}  // namespace engine
