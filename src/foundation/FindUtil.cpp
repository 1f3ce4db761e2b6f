/*
 * Finds objects by walking hierarchies and reports misses to the error log. The transform searches
 * by full name share FirstIgnoringCase and differ in what they log. The scene searches share
 * FirstInScene, which stays silent so that FindInScenes can try several scenes and report a single
 * miss. In the walks a callback returns true to continue and false to stop.
 */
#include "src/foundation/FindUtil.h"

#include "engine/scene/SceneManager.h"

namespace Quorbit {

namespace {

// Folds only A to Z, so "PlayButton" equals "playbutton", while letters outside ASCII must match
// byte for byte. Two empty names are equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Pre-order over the transform and all its descendants, inactive ones included.
engine::Transform* FirstIgnoringCase(engine::Transform* root, std::string_view name) {
  engine::GameObject* found = nullptr;
  root->gameObject()->WalkPreOrder(true, [&](engine::GameObject* go) {
    // The root is tested too, so searching for the container's own name returns the container, not
    // a descendant that shares it.
    if (EqualsIgnoreCase(go->name(), name)) found = go;
    return found == nullptr;
  });
  return found ? found->transform() : nullptr;
}

engine::GameObject* FirstInScene(const engine::Scene& scene, std::string_view name, bool includeInactive) {
  engine::GameObject* found = nullptr;
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    root->WalkPreOrder(includeInactive, [&](engine::GameObject* go) {
      if (go->name() == name) found = go;
      return found == nullptr;
    });
    // Returning false ends only the current root's walk; without this break a match under a later
    // root would replace the first one.
    if (found) break;
  }
  return found;
}

}  // namespace

void FindUtil::LogNullContainer(std::string_view name) {
  engine::Debug::LogError("Attempting to find child with name: " + std::string(name) + " inside null container.");
}

void FindUtil::LogObjectNotFound(std::string_view name) {
  engine::Debug::LogError("Could not find object with name: " + std::string(name));
}

engine::Transform* FindUtil::Child(engine::Transform* transform, std::string_view name, bool expectToFind) {
  if (!transform) {
    LogNullContainer(name);
    return nullptr;
  }
  engine::Transform* found = FirstIgnoringCase(transform, name);
  if (!found && expectToFind)
    engine::Debug::LogError("Could not find child with name: " + std::string(name) + " in object: " + transform->name());
  return found;
}

engine::GameObject* FindUtil::Child(engine::GameObject* object, std::string_view name) {
  if (!object) {
    LogNullContainer(name);
    return nullptr;
  }
  // The null check above has to precede this call to transform(). A miss is logged inside the
  // called overload, so none is logged here.
  engine::Transform* found = Child(object->transform(), name, true);
  return found ? found->gameObject() : nullptr;
}

engine::Transform* FindUtil::FindTopLevelChild(engine::Transform* parent, std::string_view name) {
  return parent ? FirstIgnoringCase(parent, name) : nullptr;
}

engine::Transform* FindUtil::ChildRecursive(engine::Transform* transform, std::string_view name) {
  if (!transform) {
    LogNullContainer(name);
    return nullptr;
  }
  return FirstIgnoringCase(transform, name);
}

std::vector<engine::Transform*> FindUtil::FindAllStartsWith(engine::Transform* transform, std::string_view startsWith,
                                                            bool includeInactive) {
  std::vector<engine::Transform*> out;
  if (!transform) {
    LogNullContainer(startsWith);
    return out;
  }
  transform->gameObject()->WalkPreOrder(includeInactive, [&](engine::GameObject* go) {
    // A name shorter than the prefix yields a shorter piece and fails to match; an empty prefix
    // matches every visited object.
    if (std::string_view(go->name()).substr(0, startsWith.size()) == startsWith) out.push_back(go->transform());
    // The walk goes on below a match, so nested matches are all returned, parents before their
    // children.
    return true;
  });
  return out;
}

engine::Transform* FindUtil::Find(std::string_view name, bool expectToFind) {
  engine::GameObject* go = engine::GameObject::Find(name);
  if (!go) {
    if (expectToFind) LogObjectNotFound(name);
    return nullptr;
  }
  return go->transform();
}

engine::GameObject* FindUtil::FindInScene(const engine::Scene& scene, std::string_view name, bool includeInactive) {
  engine::GameObject* found = FirstInScene(scene, name, includeInactive);
  if (!found) engine::Debug::LogError("Could not find child with name: " + std::string(name));
  return found;
}

engine::GameObject* FindUtil::FindInScene(std::string_view sceneName, std::string_view name, bool includeInactive) {
  engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
  // Returning here keeps a scene that is not loaded to one log entry, separate from the message
  // for a missing object.
  if (!scene.isLoaded()) {
    engine::Debug::LogError("FindUtil.FindInScene() - could not load find loaded scene: " + std::string(sceneName));
    return nullptr;
  }
  return FindInScene(scene, name, includeInactive);
}

engine::GameObject* FindUtil::FindInScenes(std::string_view name, bool includeInactive) {
  const int count = engine::SceneManager::sceneCount();
  // When two scenes hold the name, the one with the lower index wins and later scenes are not
  // searched.
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* found = FirstInScene(engine::SceneManager::GetSceneAt(i), name, includeInactive))
      return found;
  // Reached only after every scene has failed, so a hit in the second scene logs nothing about the
  // first.
  engine::Debug::LogError("Could not find child with name: " + std::string(name));
  return nullptr;
}

}  // namespace Quorbit
