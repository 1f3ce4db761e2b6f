#pragma once
// Loading and unloading scenes by name. A name resolves to a registered file, or else to
// "<scenes folder>/<name>.scene.json" (default folder data/Scenes). Loading builds the whole
// tree first, so a bad file changes nothing; then, for a single-mode load, every other scene
// except "DontDestroyOnLoad" is unloaded; then the new scene's objects wake (Awake/OnEnable
// after the whole tree is in place) and sceneLoaded is raised. A load asked for while a
// single-mode load unloads the other scenes (from OnDestroy or sceneUnloaded) runs right after
// that load, in the order asked for; its handle turns valid then. Every scene raises
// sceneUnloaded once. Main thread only.
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadException.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
 public:
  static void RegisterSceneFile(std::string name, std::string path);
  static void SetScenesFolder(std::string folder);
  static const std::string& scenesFolder();
  // The file a scene name stands for. Throws SceneLoadException for a name that is not a plain
  // file name (no folders, no "..") or whose file does not exist.
  static std::string ResolveScenePath(std::string_view name);

  // Loads at once. Throws SceneLoadException; on failure nothing is unloaded.
  static Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads a scene file given by path; the scene takes the file's "name".
  static Scene LoadSceneFromFile(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at the next frame (the next main-thread pump). `priority` orders nothing here: loads
  // run in the order they were asked for. The task faults with SceneLoadException.
  static Task<Scene> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single, int priority = 0);
  // Unloads at the next frame. The task faults with std::invalid_argument for a scene that is not
  // loaded (or the don't-destroy-on-load scene); for a scene already unloading it does nothing.
  static Task<> UnloadSceneAsync(std::string name);
  static Task<> UnloadSceneAsync(Scene scene);
  // Unloads at once: every root is destroyed (OnDisable, OnDestroy), then sceneUnloaded is raised.
  // False, doing nothing, for a scene that is not loaded or is already unloading.
  static bool UnloadScene(const Scene& scene);

  // The scene new objects go to; invalid when none is loaded.
  static Scene GetActiveScene();
  // False for a scene that is not loaded.
  static bool SetActiveScene(const Scene& scene);
  // Loaded scenes, in load order, without "DontDestroyOnLoad".
  static int sceneCount();
  static Scene GetSceneAt(int index);
  // The first loaded scene with that name; invalid when none.
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByPath(std::string_view path);
  // A new empty loaded scene (additive). Throws std::invalid_argument when the name is empty or
  // a loaded scene already has it.
  static Scene CreateScene(std::string name);
  // Moves a root object to another loaded scene.
  static void MoveGameObjectToScene(GameObject* go, const Scene& scene);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  // (previous active scene, new active scene)
  static Event<Scene, Scene>& activeSceneChanged();

  // Drops every scene and object without callbacks, the registrations and the event handlers.
  static void ResetForTests();
};

}  // namespace engine
