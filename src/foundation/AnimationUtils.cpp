/*
 * Builds a slash-joined path by walking the parent links upward and prepending each name, so a
 * root object yields its own name.
 */
#include "src/foundation/AnimationUtils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

std::string AnimationUtils::GetHeirarchyPathToGameObject(const engine::GameObject* go) {
  if (!go) return {};
  std::string path = go->name();
  for (const engine::Transform* p = go->transform()->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace Quorbit
