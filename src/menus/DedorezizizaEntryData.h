#pragma once
// One encyclopedia entry as authored (a data asset with the label "dedoreziziza"):
//   { "$type": "DedorezizizaEntryData", "id": "Red", "order": 10, "type": 3,
//     "icon": "<sprite address>", "isObstacle": false,
//     "strengths": ["Virezes/DartVireze", ...], "weaknesses": [...] }
// `id` is the stem of the entry's text keys and its key in the profile's seen and claimed sets;
// `type` is the tab (DedorezizizaEntryType as an integer); a reference names a tab and another
// entry asset's object name (its file name without extension). Members starting with "_" are
// notes. A missing id or type, a type outside the tabs, a member of the wrong kind or a member
// the format does not know fails the load with std::invalid_argument naming it.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetReader.h"
#include "src/menus/DedorezizizaEntryType.h"

namespace Quorbit {

class DedorezizizaEntryData : public engine::ScriptableObject {
 public:
  static constexpr const char* TYPE_NAME = "DedorezizizaEntryData";
  static constexpr const char* LABEL = "dedoreziziza";

  static std::shared_ptr<DedorezizizaEntryData> FromJson(const nlohmann::json& j);
  // Adds the reader to the data-asset registry (idempotent).
  static void RegisterDataAsset();

  std::string id;
  std::int32_t order = 0;
  DedorezizizaEntryType type = DedorezizizaEntryType::None;
  std::string icon;
  bool isObstacle = false;
  std::vector<std::string> strengths;
  std::vector<std::string> weaknesses;
};

}  // namespace Quorbit
