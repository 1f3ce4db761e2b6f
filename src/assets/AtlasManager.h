#pragma once
// Answers the engine's sprite-atlas requests by loading the atlas through the asset store (the
// atlas name is its address), one load per name for the run, and holds the root objects of a
// scene loaded while atlases load inactive until they are all in.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/Routine.h"
#include "engine/core/Event.h"
#include "engine/core/Ordered.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "src/foundation/MonoBehaviourSingleton.h"

namespace Quorbit {

class AtlasManager : public MonoBehaviourSingleton<AtlasManager> {
 public:
  using AtlasCallback = std::function<void(std::shared_ptr<engine::SpriteAtlas>)>;

  engine::OrderedMap<std::string, engine::AsyncOperationHandle<engine::SpriteAtlas>> atlasHandles;
  engine::OrderedSet<std::string> temporarilyDisabledScenes;

  // Makes sure the instance exists (run once at start-up).
  static void sInit();
  void Init() {}

  bool AtlasesAreLoading() const;
  bool IsSceneTemporarilyDisabled(const std::string& sceneName) const;
  void OnAtlasRequested(const std::string& atlasName, AtlasCallback callback);
  // One load per name; every request gets its own callback call (at once when already loaded).
  engine::AsyncOperationHandle<engine::SpriteAtlas> TryLoadAtlas(const std::string& atlasName, AtlasCallback callback);
  // Releases a loaded atlas; false (and nothing changed) when it is unknown, loading or failed.
  bool TryReleaseAtlas(const std::string& atlasName);
  void SceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  engine::Routine ActivateAfterLateBind(engine::Scene scene);

  // Whether any atlas is loading, without creating the instance.
  static bool AnyAtlasLoading();
  // For tests: forgets the instance (its loads are not released).
  static void ResetForTests();

 protected:
  void SingletonAwake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken sceneLoadedToken_;
  engine::EventToken atlasRequestToken_;
};

}  // namespace Quorbit
