// Tracked template instances and scenes loaded by key.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetStoreState.h"
#include "engine/assets/Assets.h"
#include "engine/async/MainThread.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/Transform.h"

namespace engine {

using detail::Store;

namespace {

// Rides on an instance made by the store: when the instance goes (however it is destroyed), its
// operation's reference goes with it. A copy of the instance is not tracked.
class AssetInstanceTracker final : public Component {
 public:
  explicit AssetInstanceTracker(std::shared_ptr<detail::HandleTicket> ticket) : ticket_(std::move(ticket)) {}
  ~AssetInstanceTracker() override { detail::ReleaseTicket(ticket_); }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<AssetInstanceTracker>(nullptr); }

 private:
  std::shared_ptr<detail::HandleTicket> ticket_;
};

std::exception_ptr Error(const std::string& text) { return std::make_exception_ptr(AssetLoadException(text)); }

// The name the scene reader gives a file without "name": its file name before ".scene.json".
std::string FileSceneName(const std::string& file) {
  std::string n = std::filesystem::path(file).filename().string();
  for (const char* suffix : {".scene.json", ".json"}) {
    const std::string s(suffix);
    if (n.size() > s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0) return n.substr(0, n.size() - s.size());
  }
  return n;
}

}  // namespace

std::shared_ptr<Object> AssetReader<GameObject>::Read(const AssetSource& source) {
  std::shared_ptr<GameObject> root(SceneSerializer::LoadTemplateText(source.ReadText(), source.file.string()));
  return root;
}

AsyncOperationHandle<GameObject> AssetStore::InstantiateAsync(std::string_view key, Transform* parent,
                                                              bool worldPositionStays) {
  using Traits = detail::HandleTraits<GameObject>;
  auto templ = LoadCore(key, detail::ReaderInfoFor<GameObject>(), Traits::kAccepts, &detail::TypeNameOf<GameObject>);
  auto op = std::make_shared<detail::AsyncOperation>();
  op->key = std::string(key);
  op->file = templ->op->file;
  detail::Track(op);
  auto ticket = detail::NewTicket(op, Traits::kAccepts, &detail::TypeNameOf<GameObject>);
  op->onFreed = [templ](detail::AsyncOperation&) { detail::ReleaseTicket(templ); };

  // Holds the instance's ticket until the instance exists, so a caller that keeps no handle
  // still gets its instance, whose tracker then owns the reference.
  auto finish = [ticket, templ, parentRef = Ref<Transform>(parent), hadParent = parent != nullptr, worldPositionStays] {
    const auto& op = ticket->op;
    if (!detail::TicketValid(ticket.get()) || op->done) return;
    AsyncOperationHandle<GameObject> t(templ);
    if (t.Status() != AsyncOperationStatus::Succeeded) {
      detail::FailOperation(op, t.OperationException() ? t.OperationException() : Error("Cannot load \"" + op->key + "\""));
      return;
    }
    if (hadParent && !parentRef) {
      detail::FailOperation(op, Error("Cannot instantiate \"" + op->key + "\": its parent was destroyed"));
      return;
    }
    GameObject* instance = nullptr;
    try {
      instance = Instantiate(t.Result().Get(), parentRef.Get(), worldPositionStays);
    } catch (...) {
      detail::FailOperation(op, std::current_exception());
      return;
    }
    instance->AddComponentInstance(std::make_unique<AssetInstanceTracker>(ticket));
    Traits::Set(*op, Ref<GameObject>(instance));
    detail::SucceedOperation(op);
  };
  if (templ->op->done) {
    finish();
  } else {
    detail::AddTicketHandler(templ, finish);
  }
  return AsyncOperationHandle<GameObject>(ticket);
}

bool AssetStore::ReleaseInstance(const AsyncOperationHandle<GameObject>& handle) {
  if (!handle.IsValid()) return false;
  GameObject* instance = handle.Result().Get();
  handle.Release();
  if (instance) Destroy(instance);
  return true;
}

AsyncOperationHandle<SceneInstance> AssetStore::LoadSceneAsync(std::string_view key, LoadSceneMode mode,
                                                               bool activateOnLoad, int priority) {
  (void)activateOnLoad;  // scenes here are always activated as they load
  (void)priority;        // loads run in the order they were asked for
  using Traits = detail::HandleTraits<SceneInstance>;
  auto catalog = Assets::Catalog();
  const AssetEntry* entry = catalog->Resolve(key);
  if (!entry) {
    return AsyncOperationHandle<SceneInstance>(detail::DeferredFailure(
        key, std::make_exception_ptr(AssetNotFoundException(key)), nullptr, &detail::TypeNameOf<SceneInstance>));
  }
  const std::string file = catalog->FullPath(*entry).string();
  if (entry->type != AssetType::Scene) {
    return AsyncOperationHandle<SceneInstance>(detail::DeferredFailure(
        key, Error("Asset \"" + std::string(key) + "\" (\"" + file + "\") is a " + AssetTypeName(entry->type) + ", not a Scene"),
        nullptr, &detail::TypeNameOf<SceneInstance>));
  }
  auto op = std::make_shared<detail::AsyncOperation>();
  op->key = std::string(key);
  op->file = file;
  detail::Track(op);
  auto ticket = detail::NewTicket(op, nullptr, &detail::TypeNameOf<SceneInstance>);
  const auto gen = Store().generation;
  op->onFreed = [gen, raw = op.get()](detail::AsyncOperation& o) {
    Scene scene = Traits::Get(o).scene;
    auto& scenes = Store().scenes;
    if (Store().generation == gen) std::erase_if(scenes, [raw](const detail::SceneRecord& r) { return r.op.expired() || r.op.lock().get() == raw; });
    // The last reference of a scene still shown takes the scene with it, at the next pump (a
    // release can come from inside another scene's teardown).
    if (scene.isLoaded()) {
      MainThread::Post([scene] {
        if (scene.isLoaded()) SceneManager::UnloadScene(scene);
      });
    }
  };
  std::weak_ptr<detail::HandleTicket> primary = ticket;
  detail::Defer([op, primary, key = std::string(key), address = entry->address, file, mode] {
    if (!op->alive) return;
    try {
      // Checked before anything is built: the scene's own name is what callers unload it by.
      AssetSource source{key, AssetEntry{}, file};
      auto j = nlohmann::json::parse(source.ReadText(), nullptr, false);
      std::string name = FileSceneName(file);  // a file without "name" takes its file's
      if (j.is_object() && j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
      if (!j.is_discarded() && name != address) {
        throw AssetLoadException("Scene \"" + address + "\" (\"" + file + "\") is named \"" + name +
                                 "\"; a scene's name must equal its address");
      }
      Scene scene = SceneManager::LoadSceneFromFile(file, mode);
      Traits::Set(*op, SceneInstance{scene});
      Store().scenes.push_back({scene, primary, op});
    } catch (...) {
      detail::FailOperation(op, std::current_exception());
      return;
    }
    detail::SucceedOperation(op);
  });
  return AsyncOperationHandle<SceneInstance>(ticket);
}

Task<> AssetStore::UnloadSceneAsync(const SceneInstance& instance, bool autoReleaseHandle) {
  Scene scene = instance.scene;
  if (!scene.IsValid()) co_return;
  std::weak_ptr<detail::HandleTicket> primary;
  for (const auto& r : Store().scenes)
    if (r.scene == scene) primary = r.primary;
  co_await SceneManager::UnloadSceneAsync(scene);
  if (autoReleaseHandle) {
    if (auto t = primary.lock()) detail::ReleaseTicket(t);
  }
}

}  // namespace engine
