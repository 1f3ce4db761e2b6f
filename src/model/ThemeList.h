#pragma once
// The themes and their scenes in their fixed order, and the prop records the saved profile keeps
// per scene. The first scene of a theme is its starting scene.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

class JsonPath;

class ThemeList {
 public:
  // Theme ids in order: "Jungle", "Beach".
  static const std::vector<std::string>& themeList();
  // Each theme id with its scene ids in order, in the order of themeList().
  static const std::vector<std::pair<std::string, std::vector<std::string>>>& completeList();
  // The scene ids of one theme; null for a theme the list does not hold.
  static const std::vector<std::string>* ScenesOf(const std::string& themeId);
  // True for a scene id of some theme. Only such an id may go into an asset address: the
  // profile's text could name any file.
  static bool HoldsScene(const std::string& sceneId);
};

// Where a prop stands in a scene. The scene's slot component re-exports this as its SlotSize.
enum class ThemeSlotSize : std::int32_t { LARGE = 0, SMALL = 1, MAIN = 2 };

// The saved placement of one prop.
struct ThemeScenePropSaveData {
  std::string id;
  std::int32_t slotIndex = 0;
  bool operator==(const ThemeScenePropSaveData&) const = default;
};

// A buyable prop of a scene. Templates and effects are asset addresses (empty: none); the menus
// load them with the theme assets.
struct ThemeScenePropData {
  ThemeScenePropData() = default;
  ThemeScenePropData(std::string propId, ThemeSlotSize size, std::int32_t mmCost = 0, std::int32_t stoneCost = 0)
      : id(std::move(propId)), cost(mmCost), redereRtoneCost(stoneCost), slotSize(size) {}

  std::string id;
  std::int32_t cost = 0;             // vireze money
  std::int32_t redereRtoneCost = 0;  // pomblestones; affordable only when both balances cover both
  std::string icon;
  std::string propPrefab;
  std::string propSelectedPrefab;
  ThemeSlotSize slotSize = ThemeSlotSize::LARGE;
  bool upgradeObject = false;  // changes the object already in its slot instead of replacing it
  std::string placementEffectPrefab;
  std::string lockInEffectPrefab;
  std::string clickEffectPrefab;
  std::string upgradeEffectPrefab;
  std::string audioDefData;  // kept by the slot that shows the prop; nothing plays it
};

void to_json(nlohmann::ordered_json& j, const ThemeScenePropSaveData& prop);
// Members "id" and "slotIndex"; missing members keep their defaults.
void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, ThemeScenePropSaveData& out);

}  // namespace Quorbit
