/*
 * Puts pombles and obstacles on screen as copies of prefab templates. A request enters through
 * SceneAvatarFactory, whose Create call fetches the cached template with LoadPrefab, copies it
 * under the container, scales the copy and syncs it with the first data. The caller gets a handle
 * that forwards later changes to the component and destroys the scene object when the handle
 * itself goes. Both avatar kinds share one template cache, keyed by project path.
 */
#include "src/tools/editor/EditorAvatars.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/Transform.h"
#include "src/foundation/DebugLog.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/tools/authoring/DarivirOvizaResources.h"

namespace Quorbit {

namespace {

// The map is allocated once and deliberately not deleted, so no static destructor releases the
// templates at program exit, when other engine statics may already be gone.
std::map<std::string, std::shared_ptr<engine::GameObject>>& PrefabCache() {
  static auto* cache = new std::map<std::string, std::shared_ptr<engine::GameObject>>();
  return *cache;
}

// Copies the template at path under parent and returns the avatar component of the copy. Null
// means that the template did not load or that its root object lacks an Avatar component, so
// callers must check before they sync.
template <class Avatar>
Avatar* InstantiateAvatar(const char* path, engine::Transform* parent, float scale) {
  std::shared_ptr<engine::GameObject> original = EditorResources::LoadPrefab(path);
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original.get(), parent);
  Avatar* avatar = copy->GetComponent<Avatar>();
  if (!avatar) {
    DebugLog::LogError(std::string("The avatar template has no avatar component: ") + path);
    // The copy already sits under parent at this point, so it is removed before returning;
    // otherwise each failed attempt would leave a stray object in the scene.
    engine::DestroyImmediate(copy);
    return nullptr;
  }
  // The copy's own renderer (the template's reference points into the template).
  avatar->spriteRenderer = copy->GetComponent<engine::SpriteRenderer>();
  // Replaces the scale stored in the template instead of multiplying it, on all three axes.
  copy->transform()->SetLocalScale({scale, scale, scale});
  return avatar;
}

// Changes z alone and keeps x and y. The Sync methods do the reverse, so depth and position can be
// set in either order.
void SetDepthOf(engine::Component* c, float z) {
  engine::Transform* t = c->transform();
  engine::Vector3 p = t->localPosition();
  p.z = z;
  t->SetLocalPosition(p);
}

// Owns the scene object behind one pomble: destroying the handle destroys the avatar. The
// component is held through a Ref and looked up on each call, so when Get() gives null the setters
// do nothing.
class PombleAvatarHandle final : public IPombleAvatar {
 public:
  explicit PombleAvatarHandle(PombleAvatar* avatar) : avatar_(avatar) {}
  ~PombleAvatarHandle() override {
    if (PombleAvatar* a = avatar_.Get()) a->Destroy();
  }
  void Sync(const PombleData& data, engine::Vector2 position) override {
    if (PombleAvatar* a = avatar_.Get()) a->Sync(data, position.x, position.y);
  }
  void SetScale(float scale) override {
    if (PombleAvatar* a = avatar_.Get()) a->SetScale(scale);
  }
  void SetDepth(float z) override {
    if (PombleAvatar* a = avatar_.Get()) SetDepthOf(a, z);
  }
  // Without a component the answer is a default Vector3, which a caller can't tell apart from a
  // real position with the same values.
  engine::Vector3 WorldPosition() const override {
    if (PombleAvatar* a = avatar_.Get()) return a->transform()->position();
    return {};
  }

 private:
  engine::Ref<PombleAvatar> avatar_;
};

// The obstacle counterpart of PombleAvatarHandle, with the same ownership and null handling. Sync
// takes no separate position, because the obstacle's data carries it.
class ObstacleAvatarHandle final : public IObstacleAvatar {
 public:
  explicit ObstacleAvatarHandle(ObstacleAvatar* avatar) : avatar_(avatar) {}
  ~ObstacleAvatarHandle() override {
    if (ObstacleAvatar* a = avatar_.Get()) a->Destroy();
  }
  void Sync(const PositionableObstacleData& data) override {
    if (ObstacleAvatar* a = avatar_.Get()) a->Sync(data);
  }
  void SetScale(float scale) override {
    if (ObstacleAvatar* a = avatar_.Get()) a->SetScale(scale);
  }
  void SetDepth(float z) override {
    if (ObstacleAvatar* a = avatar_.Get()) SetDepthOf(a, z);
  }

 private:
  engine::Ref<ObstacleAvatar> avatar_;
};

}  // namespace

// Answers from the cache when it can, otherwise resolves the path to a file and reads it. A
// SceneLoadException is logged and becomes null; other exceptions, such as those from Resolve,
// reach the caller.
std::shared_ptr<engine::GameObject> EditorResources::LoadPrefab(std::string_view projectPath) {
  const std::string key(projectPath);
  auto& cache = PrefabCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::optional<std::filesystem::path> file = DarivirOvizaResources::Resolve(projectPath);
  if (!file) return nullptr;
  std::shared_ptr<engine::GameObject> loaded;
  try {
    loaded = engine::SceneSerializer::LoadTemplate(file->string());
  } catch (const engine::SceneLoadException& e) {
    DebugLog::LogError(e.what());
    return nullptr;
  }
  // Stored only after a successful load. A missing or unreadable file leaves no entry, so the next
  // request tries the disk again.
  cache[key] = loaded;
  return loaded;
}

void EditorResources::ResetForTests() { PrefabCache().clear(); }

PombleAvatar* PombleAvatar::Create(const PombleData& data, engine::Transform* parent, float scale) {
  PombleAvatar* avatar = InstantiateAvatar<PombleAvatar>(AssetPath, parent, scale);
  if (avatar) avatar->Sync(data);
  return avatar;
}

// Moves the avatar and swaps its sprite only when the type differs from the last one shown. Moving
// a pomble of unchanged type therefore costs no sprite lookup. The position is passed apart from
// data so that a caller can draw the pomble somewhere other than its stored position.
void PombleAvatar::Sync(const PombleData& data, float x, float y) {
  if (pombleType != data.type) {
    std::shared_ptr<engine::Sprite> sprite = RedereRpriteLoader::GetSprite(data, 0);
    if (!sprite) DebugLog::LogError("PombleAvatar - Sprite was not found");
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(sprite);
    pombleType = data.type;
  }
  // The current z is read back and reused, so a depth given through SetDepth survives later syncs.
  const float z = transform()->localPosition().z;
  transform()->SetLocalPosition({x, y, z});
}

void PombleAvatar::SetScale(float s) { transform()->SetLocalScale({s, s, s}); }
void PombleAvatar::SetActive(bool state) { gameObject()->SetActive(state); }
void PombleAvatar::Destroy() { engine::Destroy(gameObject()); }

ObstacleAvatar* ObstacleAvatar::Create(const PositionableObstacleData& data, engine::Transform* parent, float scale) {
  ObstacleAvatar* avatar = InstantiateAvatar<ObstacleAvatar>(AssetPath, parent, scale);
  if (avatar) avatar->Sync(data);
  return avatar;
}

// Unlike PombleAvatar, this keeps no record of the last type, so the sprite is fetched and set
// again on every call.
void ObstacleAvatar::Sync(const PositionableObstacleData& data) {
  const float z = transform()->localPosition().z;
  transform()->SetLocalPosition({data.position.x, data.position.y, z});
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(ObstacleSpriteLoader::GetSprite(data.type));
}

void ObstacleAvatar::SetScale(float s) { transform()->SetLocalScale({s, s, s}); }
void ObstacleAvatar::SetActive(bool state) { gameObject()->SetActive(state); }
void ObstacleAvatar::Destroy() { engine::Destroy(gameObject()); }

SceneAvatarFactory::SceneAvatarFactory(engine::Transform* container) : container_(container) {}

// Returns null when no avatar could be made; otherwise the caller owns the handle, and with it the
// avatar's lifetime.
std::unique_ptr<IPombleAvatar> SceneAvatarFactory::CreatePombleAvatar(const PombleData& data, float scale) {
  PombleAvatar* avatar = PombleAvatar::Create(data, container_.Get(), scale);
  if (!avatar) return nullptr;
  return std::make_unique<PombleAvatarHandle>(avatar);
}

std::unique_ptr<IObstacleAvatar> SceneAvatarFactory::CreateObstacleAvatar(const PositionableObstacleData& data,
                                                                          float scale) {
  ObstacleAvatar* avatar = ObstacleAvatar::Create(data, container_.Get(), scale);
  if (!avatar) return nullptr;
  return std::make_unique<ObstacleAvatarHandle>(avatar);
}

// Ties the component names used in template files to these classes and reads their renderer
// reference. That reference belongs to the template; InstantiateAvatar replaces it in every copy.
void RegisterEditorAvatarComponents() {
  engine::ComponentRegistry::Register<PombleAvatar>(
      "PombleAvatar", [](PombleAvatar& a, engine::FieldReader& in) { in.ReadComponent("spriteRenderer", a.spriteRenderer); });
  engine::ComponentRegistry::Register<ObstacleAvatar>(
      "ObstacleAvatar", [](ObstacleAvatar& a, engine::FieldReader& in) { in.ReadComponent("spriteRenderer", a.spriteRenderer); });
}

}  // namespace Quorbit
