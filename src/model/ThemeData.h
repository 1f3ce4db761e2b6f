#pragma once
// A theme's asset record, as far as the level reads it: the level backgrounds to cycle through.
// The themes loaded by the menus register here; a theme that is not loaded is not found.
#include <memory>
#include <string>
#include <vector>

namespace Quorbit {

struct ThemeData {
  std::string id;
  // Addresses of the background templates, at least one for a theme the level plays in.
  std::vector<std::string> backgrounds;

  // The loaded theme with this id, or null.
  static std::shared_ptr<const ThemeData> GetThemeData(const std::string& themeId);
  // Makes a loaded theme findable (replacing one with the same id); null is ignored.
  static void RegisterTheme(std::shared_ptr<const ThemeData> theme);
  static void UnregisterTheme(const std::string& themeId);
  // No themes loaded.
  static void ResetForTests();
};

}  // namespace Quorbit
