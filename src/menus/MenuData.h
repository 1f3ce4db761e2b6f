#pragma once
// The menus' data loads at start-up: the data asset of every theme of the theme list
// ("Data/Themes/<id>", JSON), registered as the ThemeData records the level and the hub read:
//   { "id": "<theme>", "backgrounds": ["<template address>", ...],
//     "scenes": [ { "id": "<scene>", "scene": "<template>", "introScene": "<template>",
//                   "sceneProps": [ { "id", "cost", "redereRtoneCost", "icon", "propPrefab",
//                                     "propSelectedPrefab", "slotSize" (0 large, 1 small, 2 main),
//                                     "upgradeObject", "placementEffectPrefab",
//                                     "lockInEffectPrefab", "clickEffectPrefab",
//                                     "upgradeEffectPrefab", "audioDefData" } ] } ] }
// Every template a scene names is loaded with it and kept for the run. A missing or malformed
// theme asset is logged and its scenes stay unknown (the level then fails for lack of a
// background, the hub shows no scene); a template that cannot be loaded is logged and skipped.
#include <string>

#include "engine/async/Task.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

struct ThemeData;

class ThemeDataAssets {
 public:
  static engine::Task<> Init();
  // Reads one theme asset's text; std::runtime_error naming the address when it is malformed.
  static ThemeData Parse(const std::string& text, const std::string& themeId, const std::string& address);
  // The loaded template at the address, or null.
  static const engine::GameObject* Template(const std::string& address);
  // Loads the template at the address once (later calls for it complete at once).
  static engine::Task<> LoadTemplate(std::string address);
  static void ResetForTests();
};

}  // namespace Quorbit
