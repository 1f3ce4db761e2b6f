/*
 * Turns a scene object into a view's root and walks the view tree to hide, reveal or switch views.
 * Loading comes first: it fills in the root and scene handle that the views' own show and hide
 * methods work on. The tree helpers take plain nodes and convert each one to its view interface,
 * throwing when a node has none.
 */
#include "src/shell/views/UiViewUtil.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/assets/DataFileError.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/shell/views/IUiView.h"
#include "src/shell/views/UiNode.h"

namespace Quorbit {

namespace {

IUiView* RequireView(UiNode* node) {
  auto* view = dynamic_cast<IUiView*>(node);
  if (!view) throw std::runtime_error("UiViewUtil: node \"" + node->id + "\" is not a view");
  return view;
}

}  // namespace

engine::Task<> UiViewUtil::LoadViewAssetFromScene(IUiView* view, std::string sceneName, std::string assetName,
                                                  engine::Transform* container) {
  auto loading = ResourceLoader::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);  // named first: see Task.h
  SceneInstance instance = co_await loading;
  engine::GameObject* found = nullptr;
  if (instance.Scene().IsValid()) {
    found = FindUtil::FindInScene(instance.Scene(), assetName);
    if (found) {
      // The object must leave the scene before the unload below, or it would go with the scene.
      // Passing false keeps its local placement under the new parent.
      found->transform()->SetParent(container, false);
      if (LocalizationManager* loc = LocalizationManager::Instance()) loc->MirrorForActiveLanguage(found->transform());
    }
    for (engine::GameObject* rootObject : instance.Scene().GetRootGameObjects()) rootObject->SetActive(false);
  } else {
    engine::Debug::LogError("Could not load scene: " + sceneName);
  }
  if (!found) {
    // Nothing is kept: the scene goes again and the view stays unconstructed.
    const bool loaded = instance.Scene().IsValid();
    if (loaded) {
      auto unloading = ResourceLoader::UnloadSceneAsync(instance);  // named first: see Task.h
      co_await unloading;
    }
    // A shipped screen's scene: the file is at fault, which no retry mends.
    throw DataFileError::ForAddress(sceneName, loaded ? "no object \"" + assetName + "\" in scene \"" + sceneName + "\""
                                                      : "the scene \"" + sceneName + "\" does not load");
  }
  // The view's own reference is acquired before this function unloads its instance, so the load
  // stays referenced throughout.
  view->SetSceneHandle(ResourceLoader::AcquireScene(sceneName));
  view->SetRoot(found);
  found->SetActive(false);
  auto unloading = ResourceLoader::UnloadSceneAsync(instance);  // named first: see Task.h
  co_await unloading;
}

// The node itself is not hidden, only what lies below it; each child is hidden before its own
// descendants.
void UiViewUtil::HideAllChildren(UiNode* node) {
  if (!node) return;
  for (const auto& child : node->children()) {
    RequireView(child.get())->Hide(nullptr);
    HideAllChildren(child.get());
  }
}

void UiViewUtil::GotoAddress(const std::string& address, UiNode* rootNode) {
  // Hiding first clears the previous path, so only nodes on the new one end up revealed.
  HideAllChildren(rootNode);
  UiNode* current = rootNode;
  std::size_t start = 0;
  while (current) {
    const std::size_t slash = address.find('/', start);
    // For "a/b" the slash is at 1: the first pass reveals "a" and sets start to 2, the second
    // finds no slash, reveals "b" and returns. For "a/x" with no child "x", "a" stays revealed.
    const std::string segment = address.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    UiNode* child = current->FindChild(segment);
    if (!child) return;
    RequireView(child)->Reveal(nullptr).Forget();
    current = child;
    if (slash == std::string::npos) return;
    start = slash + 1;
  }
}

void UiViewUtil::SetInteractability(const std::vector<UiNode*>& nodes, bool s) {
  for (UiNode* node : nodes) {
    // RequireView reads the node's id for its error text, so null has to be turned away before the
    // call.
    if (!node) throw std::runtime_error("UiViewUtil: a missing node is not a view");
    RequireView(node)->SetInteractable(s);
  }
}

}  // namespace Quorbit
