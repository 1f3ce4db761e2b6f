/*
 * Loads, activates and unloads the scenes in SceneRuntime's loaded list and raises events along
 * the way. A load reads its file first, so a bad file throws while the current scenes are
 * untouched; Load() then hands the document to Install(), which in single mode unloads the others
 * before adding its own. Object hooks and event handlers run in the middle of these steps and may
 * call back in. For that reason scenes are flagged while unloading, roots are held through Ref
 * handles, and loads requested during a single-mode unload wait in a queue in ManagerState.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

const char* kDefaultFolder = "data/Scenes";
// Rounds of destroying roots in one unload, so an OnDestroy that makes a new object each time
// cannot keep it going forever.
constexpr int kMaxUnloadRounds = 8;
// Bounds a single-mode load against unload hooks that keep making new scenes.
constexpr int kMaxSceneUnloads = 1024;

// A load asked for while a single-mode load is unloading the other scenes: its file is already
// read; it is installed once that load is done.
struct DeferredLoad {
  // Shared with the handle already returned to the caller, which is how that handle turns valid
  // once Install() marks the data loaded.
  std::shared_ptr<detail::SceneData> data;
  SceneDocument doc;
  LoadSceneMode mode;
};

struct ManagerState {
  // Scene name to file path, consulted before the folder.
  std::unordered_map<std::string, std::string> files;
  std::string folder = kDefaultFolder;
  // How many single-mode loads are unloading the other scenes right now.
  int singleUnloads = 0;
  // Set while a Load() empties the queue, so a Load() called from a hook does not start a second
  // loop inside it.
  bool runningDeferred = false;
  std::deque<DeferredLoad> deferred;
};

ManagerState& State() {
  static ManagerState s;
  return s;
}

// Applies to names that become file names in the scenes folder. ".." is refused anywhere, so
// "a..b" fails as well as "a/b".
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; without it the view would stop before that
  // character.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

void SetActive(const std::shared_ptr<detail::SceneData>& next) {
  auto& active = SceneRuntime::ActiveScene();
  if (active == next) return;
  // Saved first, because `active` refers to the shared slot that the next line overwrites. The
  // switch precedes the event, so handlers asking for the active scene get the new one.
  Scene previous = active ? Scene(active) : Scene();
  active = next;
  SceneManager::activeSceneChanged().Invoke(previous, next ? Scene(next) : Scene());
}

// Unloads `data` unless it is unloaded or already unloading (an OnDestroy or a sceneUnloaded
// handler asking again); false then.
bool UnloadNow(const std::shared_ptr<detail::SceneData>& data) {
  if (!data->loaded || data->unloading) return false;
  // Set before any hook runs: a nested unload of this scene stops at the check above, and
  // LoadedData() turns the scene away.
  data->unloading = true;
  // Objects an OnDestroy creates in this scene go too, within reason.
  for (int round = 0; round < kMaxUnloadRounds && !data->roots.empty(); ++round) {
    // Handles are gathered first because destroying one root may run hooks that change the list or
    // destroy another root, whose handle then reads as none.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : data->roots) roots.emplace_back(r.get());
    for (auto& r : roots)
      if (GameObject* go = r.Get()) DestroyImmediate(go);
  }
  // Whatever is left (roots whose destruction is already under way) is buried with the scene.
  auto leftovers = std::move(data->roots);
  data->roots.clear();
  for (auto& go : leftovers) SceneRuntime::Bury(std::move(go));
  // From here on, handles to this scene report it as invalid, including in the event handlers
  // below.
  data->loaded = false;
  data->unloading = false;
  auto& scenes = SceneRuntime::LoadedScenes();
  scenes.erase(std::remove(scenes.begin(), scenes.end(), data), scenes.end());
  SceneRuntime::Bury(data);
  // The first scene still loaded takes over; with none left, handlers get an empty Scene. This
  // comes before sceneUnloaded, whose handlers therefore see the new active scene.
  if (SceneRuntime::ActiveScene() == data) {
    std::shared_ptr<detail::SceneData> next;
    for (auto& s : scenes)
      if (s->loaded) {
        next = s;
        break;
      }
    SetActive(next);
  }
  SceneManager::sceneUnloaded().Invoke(Scene(data));
  return true;
}

// Returned by value, because UnloadNow() erases the list entry and a reference into the list would
// not survive that.
std::shared_ptr<detail::SceneData> NextToUnload() {
  for (auto& s : SceneRuntime::LoadedScenes())
    if (s->loaded && !s->unloading && !s->persistent) return s;
  return nullptr;
}

// Unloads every other scene for a single-mode load, including scenes its unload hooks create.
void UnloadForSingleLoad() {
  // The destructor lowers the count even when a hook throws; otherwise later loads would be queued
  // and not run.
  struct Phase {
    Phase() { ++State().singleUnloads; }
    ~Phase() { --State().singleUnloads; }
  } phase;
  // Searches afresh each turn, as hooks may add or remove scenes. The limit is tested only once
  // another scene is found, so exactly 1024 unloads end without an error.
  for (int n = 0;; ++n) {
    auto next = NextToUnload();
    if (!next) return;
    if (n == kMaxSceneUnloads) {
      Debug::LogError("Loading a scene: unload hooks keep making scenes; \"" + next->name + "\" and later stay loaded");
      return;
    }
    UnloadNow(next);
  }
}

void Install(const std::shared_ptr<detail::SceneData>& data, SceneDocument doc, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) UnloadForSingleLoad();
  // Marked and listed only after the others are gone, or NextToUnload() would pick this scene too.
  data->loaded = true;
  SceneRuntime::LoadedScenes().push_back(data);
  auto& active = SceneRuntime::ActiveScene();
  // An additive load takes over only when no loaded scene is active. This happens before the
  // objects wake, so their hooks already see the result.
  if (mode == LoadSceneMode::Single || !active || !active->loaded) SetActive(data);
  // Attaches all roots before activating the first, so an early hook can find later roots. Handles
  // are used because a hook may destroy a root still waiting its turn.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : doc.roots) {
    roots.emplace_back(r.get());
    SceneRuntime::AttachRoot(data.get(), std::move(r));
  }
  for (auto& r : roots)
    if (GameObject* go = r.Get()) SceneRuntime::ActivateTree(go);
  SceneManager::sceneLoaded().Invoke(Scene(data), mode);
}

// Loads a read file now, or, while a single-mode load is unloading the other scenes, after that
// load: it must end with exactly its own scene. Deferred loads run in the order asked for; the
// handle becomes valid when its load runs.
Scene Load(std::string name, std::string path, SceneDocument doc, LoadSceneMode mode) {
  auto data = std::make_shared<detail::SceneData>();
  data->handle = SceneRuntime::NextSceneHandle();
  data->name = std::move(name);
  data->path = std::move(path);
  auto& state = State();
  if (state.singleUnloads > 0) {
    state.deferred.push_back({data, std::move(doc), mode});
    return Scene(data);
  }
  Install(data, std::move(doc), mode);
  // A load made from within the loop below just returns; whatever it queued is picked up by that
  // loop, which tests the queue again after each install.
  if (!state.runningDeferred) {
    struct Running {
      Running() { State().runningDeferred = true; }
      ~Running() { State().runningDeferred = false; }
    } running;
    while (!state.deferred.empty()) {
      // Taken off the queue before installing, since hooks run by Install() may add entries to it.
      DeferredLoad next = std::move(state.deferred.front());
      state.deferred.pop_front();
      Install(next.data, std::move(next.doc), next.mode);
    }
  }
  return Scene(data);
}

// The gate for operations that change a scene. It gives null for an empty handle and for an
// unloaded, unloading or persistent scene, so the persistent one cannot be unloaded, made active
// or moved into from here.
std::shared_ptr<detail::SceneData> LoadedData(const Scene& scene) {
  const auto& data = scene.data();
  if (!data || !data->loaded || data->unloading || data->persistent) return nullptr;
  auto& scenes = SceneRuntime::LoadedScenes();
  return std::find(scenes.begin(), scenes.end(), data) == scenes.end() ? nullptr : data;
}

}  // namespace

void SceneManager::RegisterSceneFile(std::string name, std::string path) {
  // Registering a name again replaces its path.
  State().files[std::move(name)] = std::move(path);
}

void SceneManager::SetScenesFolder(std::string folder) { State().folder = std::move(folder); }

const std::string& SceneManager::scenesFolder() { return State().folder; }

std::string SceneManager::ResolveScenePath(std::string_view name) {
  auto& s = State();
  auto it = s.files.find(std::string(name));
  std::string path;
  // A registered path is used as it stands; only an unregistered name must be plain. With the
  // default folder, "Title" becomes data/Scenes/Title.scene.json.
  if (it != s.files.end()) {
    path = it->second;
  } else {
    if (!IsPlainName(name))
      throw SceneLoadException("Scene \"" + std::string(name) + "\" couldn't be loaded: not a scene name");
    path = (std::filesystem::path(s.folder) / (std::string(name) + ".scene.json")).string();
  }
  // With an error code, a failed file query returns false instead of throwing its own exception,
  // and so ends in the SceneLoadException below.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw SceneLoadException("Scene \"" + std::string(name) + "\" couldn't be loaded: no scene file \"" + path + "\"");
  return path;
}

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  std::string path = ResolveScenePath(name);
  auto doc = SceneSerializer::LoadFile(path);
  return Load(std::string(name), path, std::move(doc), mode);
}

Scene SceneManager::LoadSceneFromFile(const std::string& path, LoadSceneMode mode) {
  auto doc = SceneSerializer::LoadFile(path);
  // Copied out first: reading doc.name in the same call that moves `doc` would depend on the order
  // in which arguments are evaluated.
  std::string name = doc.name;
  return Load(std::move(name), path, std::move(doc), mode);
}

// The name is taken by value so that the coroutine owns it across the wait. LoadScene() resolves
// it again afterwards, so a file that vanished in between still throws.
Task<Scene> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode, int priority) {
  (void)priority;
  // Fail early for a name that cannot resolve; the load itself happens next frame.
  ResolveScenePath(name);
  co_await Yield();
  co_return LoadScene(name, mode);
}

Task<> SceneManager::UnloadSceneAsync(std::string name) {
  Scene scene = GetSceneByName(name);
  if (!scene.IsValid()) throw std::invalid_argument("Scene to unload is invalid: \"" + name + "\" is not loaded");
  co_await UnloadSceneAsync(scene);
}

Task<> SceneManager::UnloadSceneAsync(Scene scene) {
  // A scene already unloading (asked from its own unload) is left to that unload.
  const bool unloading = scene.data() && scene.data()->loaded && scene.data()->unloading;
  if (!unloading && !LoadedData(scene)) throw std::invalid_argument("Scene to unload is invalid");
  co_await Yield();
  // The scene may have been unloaded during the wait; the call then returns false and the task
  // ends normally.
  UnloadScene(scene);
}

bool SceneManager::UnloadScene(const Scene& scene) {
  auto data = LoadedData(scene);
  return data && UnloadNow(data);
}

Scene SceneManager::GetActiveScene() {
  auto& active = SceneRuntime::ActiveScene();
  return active && active->loaded ? Scene(active) : Scene();
}

bool SceneManager::SetActiveScene(const Scene& scene) {
  auto data = LoadedData(scene);
  if (!data) return false;
  SetActive(data);
  return true;
}

// Scenes being unloaded still count, as they leave the list only after their objects are gone.
int SceneManager::sceneCount() { return static_cast<int>(SceneRuntime::LoadedScenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& scenes = SceneRuntime::LoadedScenes();
  if (index < 0 || index >= static_cast<int>(scenes.size()))
    throw std::out_of_range("Scene index " + std::to_string(index) + " is out of range");
  return Scene(scenes[static_cast<std::size_t>(index)]);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  // Loads may repeat a name; the earliest one in the list wins.
  for (auto& s : SceneRuntime::LoadedScenes())
    if (s->loaded && s->name == name) return Scene(s);
  return Scene();
}

Scene SceneManager::GetSceneByPath(std::string_view path) {
  for (auto& s : SceneRuntime::LoadedScenes())
    if (s->loaded && !s->path.empty() && s->path == path) return Scene(s);
  return Scene();
}

Scene SceneManager::CreateScene(std::string name) {
  if (name.empty()) throw std::invalid_argument("A scene needs a name");
  if (GetSceneByName(name).IsValid()) throw std::invalid_argument("A scene named \"" + name + "\" is already loaded");
  auto data = std::make_shared<detail::SceneData>();
  data->handle = SceneRuntime::NextSceneHandle();
  data->name = std::move(name);
  data->loaded = true;
  SceneRuntime::LoadedScenes().push_back(data);
  auto& active = SceneRuntime::ActiveScene();
  // Another loaded active scene keeps its role. No sceneLoaded event is raised for a created
  // scene.
  if (!active || !active->loaded) SetActive(data);
  return Scene(data);
}

void SceneManager::MoveGameObjectToScene(GameObject* go, const Scene& scene) {
  if (!go || !go->IsAlive()) throw std::invalid_argument("MoveGameObjectToScene needs an object");
  auto data = LoadedData(scene);
  if (!data) throw std::invalid_argument("MoveGameObjectToScene: the scene is not loaded");
  if (go->transform()->parent()) throw std::invalid_argument("Only root objects can be moved to another scene");
  if (go->isDetached()) throw std::invalid_argument("A template cannot be moved into a scene; instantiate it");
  if (go->scene().data() == data) return;
  auto owned = SceneRuntime::Detach(go);
  if (owned) SceneRuntime::AttachRoot(data.get(), std::move(owned));
}

// The events are function-local statics, built on first use, so subscribing works even during
// static initialization.
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  static Event<Scene, LoadSceneMode> e;
  return e;
}

Event<Scene>& SceneManager::sceneUnloaded() {
  static Event<Scene> e;
  return e;
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  static Event<Scene, Scene> e;
  return e;
}

void SceneManager::ResetForTests() {
  SceneRuntime::ResetForTests();
  State() = ManagerState{};
  // Handlers live in those statics and would otherwise carry over from one test to the next.
  sceneLoaded().Clear();
  sceneUnloaded().Clear();
  activeSceneChanged().Clear();
}

}  // namespace engine
