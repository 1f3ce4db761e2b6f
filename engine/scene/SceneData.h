#pragma once
// What a Scene handle refers to. Internal to the scene system.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;

namespace detail {

struct SceneData : std::enable_shared_from_this<SceneData> {
  int handle = 0;
  std::string name;
  std::string path;
  bool loaded = false;
  // Its objects are being destroyed; it counts as loaded but cannot be unloaded again.
  bool unloading = false;
  // The don't-destroy-on-load scene: never unloaded, not counted among the loaded scenes.
  bool persistent = false;
  std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace detail
}  // namespace engine
