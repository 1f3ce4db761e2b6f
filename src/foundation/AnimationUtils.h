#pragma once
// Naming of animation targets by their place in the hierarchy.
#include <string>

namespace engine {
class GameObject;
}

namespace Quorbit {

class AnimationUtils {
 public:
  // The names from the root object down to `go`, joined by "/" (empty for no object).
  static std::string GetHeirarchyPathToGameObject(const engine::GameObject* go);
};

}  // namespace Quorbit
