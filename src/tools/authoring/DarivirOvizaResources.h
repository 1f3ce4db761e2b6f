#pragma once
// The loader through which the developer tools read the authoring project by project path
// ("Assets/DarivirOviza/Assets/Procgen/Data/levelscripts_data.json"). Only a tool that sets
// the roots can read; the game never does, and there every load fails with the not-implemented
// error. Mapping (docs/authoring.md):
//   "Assets/DarivirOviza/Assets/Data/LevelData/TestLevels/..." -> data/Data/LevelData/TestLevels/...
//   "Assets/DarivirOviza/Assets/..." and "Assets/DarivirOviza/..." -> authoring/...
//   other "Assets/..."                                       -> data/...
// Segments match with letter case ignored; two entries of one folder that differ only in case
// are an error naming both. Absolute paths, "..", "." and empty segments, backslashes, NUL,
// paths outside "Assets/" and links that leave their root are refused with an error naming the
// path.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class TextAsset;
class Texture2D;
}  // namespace engine

namespace Quorbit {

// A project path the loader will not follow.
class RefusedAssetPath : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class DarivirOvizaResources {
 public:
  // The project's data path as the tools see it.
  static constexpr const char* DataPath = "Assets";
  static constexpr const char* OutsideEditorMessage = "DarivirOvizaResources.Load called outside of Editor!";

  // Roots of the authoring project and of the game's data folder. Tools set them once at
  // start; tests set and clear them.
  static void SetRoots(const std::filesystem::path& authoring, const std::filesystem::path& data);
  static void ClearRoots();
  static bool HasRoots();

  // The file of a project path, or nothing when there is none. Throws RefusedAssetPath for a
  // refused path or an ambiguous entry; the not-implemented error without roots.
  static std::optional<std::filesystem::path> Resolve(std::string_view projectPath);

  // The asset of the requested kind, or nullptr when there is no file (or, for an image, when it
  // does not decode: logged). Throws as Resolve does.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view projectPath);
};

template <>
std::shared_ptr<engine::TextAsset> DarivirOvizaResources::Load<engine::TextAsset>(std::string_view projectPath);
template <>
std::shared_ptr<engine::Texture2D> DarivirOvizaResources::Load<engine::Texture2D>(std::string_view projectPath);

}  // namespace Quorbit
