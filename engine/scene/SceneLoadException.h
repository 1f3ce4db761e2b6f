#pragma once
// A scene or template file that cannot be loaded. The message names the file and, where there
// is one, the object: `Title.scene.json: object "Canvas/Panel": unknown component type "Foo"`.
#include <stdexcept>

namespace engine {

class SceneLoadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
