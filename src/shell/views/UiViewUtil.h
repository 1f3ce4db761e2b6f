#pragma once
// Helpers over views: loading a view's visual root out of its own scene, hiding a subtree, plain
// navigation without history, and interactability of a list of views.
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class IUiView;
class UiNode;

class UiViewUtil {
 public:
  // Loads the scene additively, moves its object `assetName` under the container (inactive) as
  // the view's root, keeps a reference on the scene's load in the view's SceneHandle and unloads
  // the scene. Without the object (or a usable scene) the lookup error is logged, the task fails
  // and the view stays unconstructed. The view must outlive the task.
  static engine::Task<> LoadViewAssetFromScene(IUiView* view, std::string sceneName, std::string assetName,
                                               engine::Transform* container);
  // Hides every node below `node`, depth first, children in order; a node that is not a view is
  // an error (std::runtime_error naming its id).
  static void HideAllChildren(UiNode* node);
  // Hides everything below the root, then reveals the node of each "/"-separated segment in turn,
  // stopping at the first that names no child. No history, no "+".
  static void GotoAddress(const std::string& address, UiNode* rootNode);
  // SetInteractable(s) on each node in order; a node that is not a view is an error.
  static void SetInteractability(const std::vector<UiNode*>& nodes, bool s);
};

}  // namespace Quorbit
