#pragma once
// Scene and template files (data/Scenes/*.scene.json; templates use the same format):
//   { "name": "Title",
//     "roots": [ { "name": "Canvas", "active": true, "layer": "UI", "tag": "Untagged",
//                  "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                            "pos": [0,0], "size": [0,0], "rot": [0,0,0], "scale": [1,1,1] },
//                  "components": [ { "type": "TextHolder", "text": "Hello" } ],
//                  "children": [ ... ] } ] }
// "transform": { "pos": [x,y,z], "rot": [euler x,y,z], "scale": [x,y,z] } instead of "rect"
// for world objects. Only "name" is required of an object, and it may not contain "/". Loading builds the objects outside
// any scene and wakes nothing; SceneManager and Instantiate do that. Any fault is a
// SceneLoadException naming the file and the object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadException.h"

namespace engine {

struct SceneDocument {
  std::string name;
  // Detached roots, in file order.
  std::vector<std::unique_ptr<GameObject>> roots;
};

class SceneSerializer {
 public:
  // Objects nested deeper than this are refused (a bound against hostile files).
  static constexpr int kMaxDepth = 128;

  static SceneDocument LoadFile(const std::string& path);
  // `fileName` is what messages call the text. A file without "name" takes the file name's
  // stem before ".scene.json" (or ".json").
  static SceneDocument LoadText(std::string_view text, std::string_view fileName);
  // A template file holds exactly one root; it comes back detached (inactive-held: nothing in it
  // wakes until it is instantiated).
  static std::unique_ptr<GameObject> LoadTemplate(const std::string& path);
  static std::unique_ptr<GameObject> LoadTemplateText(std::string_view text, std::string_view fileName);

  // Throw std::invalid_argument for an object whose name holds "/" (it could not be read back).
  static std::string Save(const Scene& scene);
  static std::string Save(std::string_view name, const std::vector<const GameObject*>& roots);
  static std::string SaveTemplate(const GameObject* root);
  // Writes the text atomically (AtomicFile: temporary file, flush, rename), creating missing
  // folders. Throws std::runtime_error.
  static void SaveFile(const std::string& path, const std::string& text);
};

}  // namespace engine
