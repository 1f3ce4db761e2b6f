#pragma once
// The one place the game asks the asset store for anything: data assets, sprites, templates,
// JSON texts and scenes. Static, main thread only; it logs nothing and raises nothing of its
// own: failures arrive through the handle (status failed) or as the failure of an awaited task.
//
// An empty key or an unusable reference gives an already-completed, succeeded operation with no
// result. Handles belong to the caller, who gives them back with Release, ReleaseInstance, Cancel
// or CancelInstance; sprite loads into a target belong to the target's ResourceReleaser.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Ordered.h"
#include "engine/math/Color.h"
#include "src/assets/AssetReferences.h"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Quorbit {

template <typename T>
using AsyncOperationHandle = engine::AsyncOperationHandle<T>;
using engine::SceneInstance;

class ResourceLoader {
 public:
  // A target that can show a sprite.
  class ISpriteAdaptor {
   public:
    virtual ~ISpriteAdaptor() = default;
    // The wrapped component still exists.
    virtual bool IsValid() const = 0;
    virtual engine::GameObject* gameObject() const = 0;
    virtual std::shared_ptr<engine::Sprite> sprite() const = 0;
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual engine::Color color() const = 0;
    virtual void SetColor(engine::Color c) = 0;
  };
  class ImageAdaptor;
  class SpriteRendererAdaptor;
  using SpriteTarget = std::shared_ptr<ISpriteAdaptor>;

  // Starts the store over data/'s catalogue ($QUORBIT_DATA, else ./data). Faults with
  // engine::AssetCatalogException for an unusable catalogue.
  static engine::Task<> InitialiseAsync();
  static bool IsInAssetDBMode() { return false; }

  template <typename T>
  static AsyncOperationHandle<T> LoadAsync(std::string_view key) {
    if (key.empty()) return Empty<T>();
    return engine::AssetStore::LoadAssetAsync<T>(key);
  }
  template <typename T>
  static AsyncOperationHandle<T> LoadAsync(const engine::AssetReferenceT<T>& reference) {
    if (!reference.RuntimeKeyIsValid()) return Empty<T>();
    return engine::AssetStore::LoadAssetAsync<T>(reference.RuntimeKey());
  }
  // Every asset with the label, in catalogue order; `perAsset` runs once per asset as it loads.
  template <typename T>
  static AsyncOperationHandle<std::vector<std::shared_ptr<T>>> LoadByLabelAsync(
      std::string_view label, std::function<void(const std::shared_ptr<T>&)> perAsset) {
    return engine::AssetStore::LoadAssetsAsync<T>(label, std::move(perAsset));
  }

  // The text of the text asset at address + ".json"; the load is released once the text is taken.
  static engine::Task<std::string> LoadJsonAsync(std::string_view address);
  static engine::Task<std::string> LoadJsonAsync(const engine::AssetReferenceT<engine::TextAsset>& reference);
  // Waits for the load, takes the text and releases the handle (also when the load failed).
  static engine::Task<std::string> ReadText(AsyncOperationHandle<engine::TextAsset> handle);

  // One load per scene name, recorded until the scene is unloaded through UnloadSceneAsync; a
  // single-mode load of a name not yet recorded releases every recorded load first. Returns the
  // instance once no sprite atlas is loading any more; a failed load gives an empty instance.
  static engine::Task<SceneInstance> LoadSceneAsync(std::string name,
                                                    engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
  // One more reference to a recorded, succeeded scene load; otherwise an invalid handle.
  static AsyncOperationHandle<SceneInstance> AcquireScene(std::string_view name);
  static engine::Task<> UnloadSceneAsync(SceneInstance scene);

  // The reference's GUID; empty for an empty reference.
  static std::string AddressOf(const engine::AssetReference& reference) { return reference.AssetGUID(); }

  using InstanceCallback = std::function<void(AsyncOperationHandle<engine::GameObject>)>;
  // Instantiates the template under `parent`, in its local space, tracked so that destroying the
  // instance drops its load. The callback runs at once when the operation is already done, else
  // when it completes; never for an empty address or unusable reference.
  static AsyncOperationHandle<engine::GameObject> InstantiateAsync(std::string_view address, engine::Transform* parent,
                                                                   InstanceCallback onComplete = nullptr);
  static AsyncOperationHandle<engine::GameObject> InstantiateAsync(const PrefabReference& reference,
                                                                   engine::Transform* parent,
                                                                   InstanceCallback onComplete = nullptr);

  // Gives the handle back; an invalid handle is ignored.
  static void Release(const AsyncOperationHandle<void>& handle);
  // Destroys the instance and drops its load; an invalid handle is ignored.
  static void ReleaseInstance(const AsyncOperationHandle<engine::GameObject>& handle);
  // A handle still loading is released as soon as it finishes; otherwise nothing.
  static void Cancel(const AsyncOperationHandle<void>& handle);
  static void CancelInstance(const AsyncOperationHandle<engine::GameObject>& handle);
  static bool Loading(const AsyncOperationHandle<void>& handle);
  static bool Succeeded(const AsyncOperationHandle<void>& handle);

  // Sprites into targets: a short fade-in when the target showed nothing, release with the
  // target's object (ResourceReleaser). A null or destroyed target: nothing; an empty address or
  // unusable reference clears the target's sprite.
  static void LoadSpriteAsync(std::string_view address, engine::Image* image, bool forceNoFade = false);
  static void LoadSpriteAsync(std::string_view address, engine::SpriteRenderer* renderer, bool forceNoFade = false);
  static void LoadSpriteAsync(const SpriteReference& reference, engine::Image* image, bool forceNoFade = false);
  static void LoadSpriteAsync(const SpriteReference& reference, engine::SpriteRenderer* renderer,
                              bool forceNoFade = false);
  static void LoadSpriteAsync(std::string_view address, SpriteTarget target, bool forceNoFade = false);
  static void LoadSpriteAsync(const SpriteReference& reference, SpriteTarget target, bool forceNoFade = false);
  static void LoadSpriteAsync(AsyncOperationHandle<engine::Sprite> handle, SpriteTarget target, bool forceNoFade = false);
  static void OnSpriteLoaded(const AsyncOperationHandle<engine::Sprite>& handle, const SpriteTarget& target,
                             bool fadeIn, float toAlpha);
  // Raises the target's alpha once a frame by (1 / target frame rate) / time, up to toAlpha. A
  // target frame rate of 0 or less (the engine's default, -1) steps as at 60.
  static engine::Routine FadeIn(SpriteTarget target, float toAlpha, float time);

  // The scene record: name -> that name's load.
  static engine::OrderedMap<std::string, AsyncOperationHandle<SceneInstance>>& sceneInstanceDict();
  // For tests: forgets the scene record (without releasing).
  static void ResetForTests();

 private:
  template <typename T>
  static AsyncOperationHandle<T> Empty() {
    return engine::AssetStore::CreateCompletedOperation<T>(typename engine::detail::HandleTraits<T>::Result{}, "");
  }
};

}  // namespace Quorbit
