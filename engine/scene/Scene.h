#pragma once
// A handle to a scene. It stays readable (name, path) after the scene is unloaded, but is then
// no longer valid or loaded.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

namespace detail {
struct SceneData;
}

class Scene {
 public:
  Scene() = default;
  explicit Scene(std::shared_ptr<detail::SceneData> data) : data_(std::move(data)) {}

  // Refers to a scene that is loaded right now.
  bool IsValid() const;
  const std::string& name() const;
  const std::string& path() const;
  bool isLoaded() const;
  // -1: scenes here are loaded by name, not from a build list.
  int buildIndex() const { return -1; }
  int handle() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const;

  bool operator==(const Scene& o) const { return data_ == o.data_; }
  bool operator!=(const Scene& o) const { return data_ != o.data_; }

  const std::shared_ptr<detail::SceneData>& data() const { return data_; }

 private:
  std::shared_ptr<detail::SceneData> data_;
};

}  // namespace engine
