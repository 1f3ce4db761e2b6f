#pragma once
// A theme's asset record: its scenes with their props, and the level backgrounds to cycle through.
// The themes loaded by the menus register here; a theme that is not loaded is not found.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/model/ThemeList.h"

namespace Quorbit {

// One scene of a theme: its decorated template (with "LargeSlots", "SmallSlots", "MainSlot" and
// an optional "Cameras"), its intro template and its props, the main slot's base object before
// its upgrades.
struct ThemeSceneData {
  std::string id;  // the scene id, unique across all themes
  std::string scene;
  std::string introScene;
  std::vector<ThemeScenePropData> sceneProps;
};

struct ThemeData {
  ThemeData() = default;
  ThemeData(std::string themeId, std::vector<std::string> backgroundTemplates, std::vector<ThemeSceneData> sceneList = {})
      : id(std::move(themeId)), scenes(std::move(sceneList)), backgrounds(std::move(backgroundTemplates)) {}

  std::string id;
  std::vector<ThemeSceneData> scenes;
  // Addresses of the background templates, at least one for a theme the level plays in.
  std::vector<std::string> backgrounds;

  // The loaded theme with this id, or null.
  static std::shared_ptr<const ThemeData> GetThemeData(const std::string& themeId);
  // The first scene of the loaded theme whose id equals `sceneId` (exact); null when the theme is
  // not loaded or holds no such scene. Valid while the theme stays registered.
  static const ThemeSceneData* GetSceneData(const std::string& themeId, const std::string& sceneId);
  // Makes a loaded theme findable (replacing one with the same id); null is ignored.
  static void RegisterTheme(std::shared_ptr<const ThemeData> theme);
  static void UnregisterTheme(const std::string& themeId);
  // No themes loaded.
  static void ResetForTests();
};

}  // namespace Quorbit
