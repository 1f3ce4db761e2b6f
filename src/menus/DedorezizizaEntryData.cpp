/*
 * Turns the JSON of one encyclopedia entry into a DedorezizizaEntryData and registers that reader
 * with the data-asset registry. FromJson checks the asset type, then rejects unknown members, and
 * only then reads the values, so a misspelt name is reported before any default is used. Each
 * check of its own throws through Bad with a message quoting the member concerned.
 */
#include "src/menus/DedorezizizaEntryData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/assets/DataAssets.h"
#include "src/presentation/DataAssetJson.h"

namespace Quorbit {

namespace {

// The position of a name is its enum value, since both conversions below cast the index. Keep this
// order in step with the enum: "Rederer" is at index 3, so "type": 3 means Rederer.
constexpr std::string_view kNames[] = {"Virezes", "MegaVirezes", "Heroes", "Rederer", "Powerups", "None"};
// A new member must be added here as well as read in FromJson, or assets that use it fail to load.
constexpr std::string_view kMembers[] = {"$type", "id", "order", "type", "icon", "isObstacle", "strengths", "weaknesses"};

[[noreturn]] void Bad(const std::string& what) { throw std::invalid_argument(what); }

std::vector<std::string> ReadReferences(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  auto it = j.find(key);
  // An absent list and an explicit null both mean no references.
  if (it == j.end() || it->is_null()) return out;
  if (!it->is_array()) Bad("\"" + std::string(key) + "\" must be an array of texts");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& item = (*it)[i];
    // The message gives the zero-based position: a number as second item of "strengths" yields
    // "strengths"[1].
    if (!item.is_string()) Bad("\"" + std::string(key) + "\"[" + std::to_string(i) + "] must be a text");
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

std::optional<DedorezizizaEntryType> ParseDedorezizizaEntryType(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<DedorezizizaEntryType>(i);
  return std::nullopt;
}

std::optional<DedorezizizaEntryType> DedorezizizaEntryTypeFromInt(std::int64_t value) {
  // Checked before the cast, so no value without a name becomes an enum: -1 and 6 both give
  // nothing.
  if (value < 0 || value >= static_cast<std::int64_t>(std::size(kNames))) return std::nullopt;
  return static_cast<DedorezizizaEntryType>(value);
}

std::shared_ptr<DedorezizizaEntryData> DedorezizizaEntryData::FromJson(const nlohmann::json& j) {
  DataAssetJson::RequireType(j, TYPE_NAME);
  // A misspelt member would silently read as its default: the author hears about it instead.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key.starts_with('_')) continue;
    bool known = false;
    for (std::string_view member : kMembers) known = known || member == key;
    if (!known) Bad("\"" + key + "\" is not a member of an entry");
  }
  auto data = std::make_shared<DedorezizizaEntryData>();
  data->id = DataAssetJson::ReadString(j, "id", "");
  if (data->id.empty()) Bad("\"id\" is missing or empty");
  data->order = DataAssetJson::ReadInt(j, "order", 0);
  auto type = j.find("type");
  if (type == j.end() || type->is_null()) Bad("\"type\" is missing");
  // A fraction such as 3.0 or a text such as "3" is refused here rather than converted.
  if (!type->is_number_integer()) Bad("\"type\" must be an integer");
  auto parsed = DedorezizizaEntryTypeFromInt(type->get<std::int64_t>());
  if (!parsed) Bad("\"type\" " + type->dump() + " is not an entry type");
  data->type = *parsed;
  data->icon = DataAssetJson::ReadString(j, "icon", "");
  data->isObstacle = DataAssetJson::ReadBool(j, "isObstacle", false);
  // The references are stored as written; whether they name an existing entry is not checked here.
  data->strengths = ReadReferences(j, "strengths");
  data->weaknesses = ReadReferences(j, "weaknesses");
  return data;
}

void DedorezizizaEntryData::RegisterDataAsset() {
  // The check makes repeated calls harmless: only the first one registers the reader.
  if (!engine::DataAssetRegistry::IsRegistered(TYPE_NAME))
    engine::DataAssetRegistry::Register<DedorezizizaEntryData>(
        TYPE_NAME, [](const nlohmann::json& j) { return DedorezizizaEntryData::FromJson(j); });
}

}  // namespace Quorbit
