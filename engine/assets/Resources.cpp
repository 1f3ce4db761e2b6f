/*
 * Maps catalogue paths to resource paths and finds the first acceptable entry for one. Nothing is
 * cached: each lookup walks the catalogue and derives every candidate's path anew.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/Assets.h"

namespace engine {

namespace {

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

}  // namespace

std::string Resources::ResourcePathOf(std::string_view dataPath) {
  static constexpr std::string_view kFolder = "resources";
  // The last folder segment named "Resources".
  std::size_t start = std::string_view::npos;
  std::size_t segment = 0;
  while (segment < dataPath.size()) {
    const std::size_t slash = dataPath.find('/', segment);
    // What follows the last slash is the file name, so a file called "Resources" does not count as
    // a folder.
    if (slash == std::string_view::npos) break;
    if (EqualsIgnoreCase(dataPath.substr(segment, slash - segment), kFolder)) start = slash + 1;
    segment = slash + 1;
  }
  if (start == std::string_view::npos || start >= dataPath.size()) return {};
  std::string rest(dataPath.substr(start));
  const std::size_t lastSlash = rest.rfind('/');
  // Searching from the file name keeps dots in folders: "v1.2/Body.mat.json" becomes "v1.2/Body".
  const std::size_t nameStart = lastSlash == std::string::npos ? 0 : lastSlash + 1;
  // Every extension goes: data files carry compound ones (".mat.json").
  const std::size_t dot = rest.find('.', nameStart);
  if (dot != std::string::npos) rest.resize(dot);
  return rest;
}

std::string Resources::FindAddress(std::string_view path, bool (*accepts)(AssetType)) {
  // Files outside a Resources folder also map to an empty path, so an empty request would match
  // them.
  if (path.empty()) return {};
  const auto catalog = Assets::Catalog();
  if (!catalog) return {};
  for (const AssetEntry& e : catalog->entries()) {
    // A null `accepts` admits every type.
    if (accepts && !accepts(e.type)) continue;
    // Unlike the folder name, this comparison is case-sensitive.
    if (ResourcePathOf(e.path) == path) return e.address;
  }
  return {};
}

}  // namespace engine
