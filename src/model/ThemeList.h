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
};

// Where a prop stands in a scene. The scene's slot component re-exports this as its SlotSize.
enum class ThemeSlotSize : std::int32_t { LARGE = 0, SMALL = 1, MAIN = 2 };

// The saved placement of one prop.
struct ThemeScenePropSaveData {
  std::string id;
  std::int32_t slotIndex = 0;
  bool operator==(const ThemeScenePropSaveData&) const = default;
};

// A buyable prop, as far as the profile reads it.
struct ThemeScenePropData {
  std::string id;
  ThemeSlotSize slotSize = ThemeSlotSize::LARGE;
};

void to_json(nlohmann::ordered_json& j, const ThemeScenePropSaveData& prop);
// Members "id" and "slotIndex"; missing members keep their defaults.
void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, ThemeScenePropSaveData& out);

}  // namespace Quorbit
