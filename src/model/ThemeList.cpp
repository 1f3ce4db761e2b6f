/*
 * Holds the fixed theme and scene tables, answers lookups by scanning them, and converts saved
 * prop placements to and from JSON.
 */
#include "src/model/ThemeList.h"

#include <algorithm>

#include "src/foundation/OrderedJsonRead.h"

namespace Quorbit {

const std::vector<std::string>& ThemeList::themeList() {
  static const std::vector<std::string> themes{"Jungle", "Beach"};
  return themes;
}

const std::vector<std::pair<std::string, std::vector<std::string>>>& ThemeList::completeList() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> list{
      {"Jungle", {"VirezeTownHall", "ParkPath", "VillageMarket", "BananaFarm"}},
      {"Beach", {"OnTheBeach", "SurfsUp", "Shipwrecked", "Vuvarovavo"}},
  };
  return list;
}

// The pointer leads into the static table, so it stays valid for the rest of the program.
const std::vector<std::string>* ThemeList::ScenesOf(const std::string& themeId) {
  for (const auto& [theme, scenes] : completeList())
    if (theme == themeId) return &scenes;
  return nullptr;
}

// The match is exact and ignores which theme holds the scene: "BananaFarm" is found, "bananafarm"
// is not.
bool ThemeList::HoldsScene(const std::string& sceneId) {
  for (const auto& [theme, scenes] : completeList())
    if (std::find(scenes.begin(), scenes.end(), sceneId) != scenes.end()) return true;
  return false;
}

void to_json(nlohmann::ordered_json& j, const ThemeScenePropSaveData& prop) {
  j = nlohmann::ordered_json::object();
  j["id"] = prop.id;
  j["slotIndex"] = prop.slotIndex;
}

void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, ThemeScenePropSaveData& out) {
  const auto& object = OrderedJson::RequireObject(value, path);
  // Filled as a local first, so a read that throws part-way leaves the caller's record as it was.
  ThemeScenePropSaveData prop;
  OrderedJson::ReadMember(object, path, "id", prop.id);
  OrderedJson::ReadMember(object, path, "slotIndex", prop.slotIndex);
  out = std::move(prop);
}

}  // namespace Quorbit
