/*
 * Keeps the loaded themes in one program-wide map by id, which registering fills and both lookups
 * read. A scene lookup goes through the theme lookup first, so unregistering a theme hides its
 * scenes too.
 */
#include "src/model/ThemeData.h"

#include <map>
#include <utility>

namespace Quorbit {

namespace {
// Built on the first call, so a theme may register even during static initialisation elsewhere.
std::map<std::string, std::shared_ptr<const ThemeData>, std::less<>>& LoadedThemes() {
  static std::map<std::string, std::shared_ptr<const ThemeData>, std::less<>> themes;
  return themes;
}
}  // namespace

std::shared_ptr<const ThemeData> ThemeData::GetThemeData(const std::string& themeId) {
  const auto& themes = LoadedThemes();
  const auto it = themes.find(themeId);
  return it == themes.end() ? nullptr : it->second;
}

const ThemeSceneData* ThemeData::GetSceneData(const std::string& themeId, const std::string& sceneId) {
  // The local pointer ends on return; the scene pointer handed out then relies on the map's share.
  const std::shared_ptr<const ThemeData> theme = GetThemeData(themeId);
  if (!theme) return nullptr;
  for (const ThemeSceneData& scene : theme->scenes)
    if (scene.id == sceneId) return &scene;
  return nullptr;
}

void ThemeData::RegisterTheme(std::shared_ptr<const ThemeData> theme) {
  if (!theme) return;
  std::string id = theme->id;
  LoadedThemes()[std::move(id)] = std::move(theme);
}

void ThemeData::UnregisterTheme(const std::string& themeId) { LoadedThemes().erase(themeId); }

void ThemeData::ResetForTests() { LoadedThemes().clear(); }

}  // namespace Quorbit
