#pragma once
// Reading the settings document into a Sku. Internal to the settings model: SkuSettings::Parse
// wraps these and turns their errors into SkuDeserialisationException.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/backend/settings/Sku.h"

namespace Quorbit::SkuRead {

// The document order of the members of the maps whose order the game can observe. The JSON
// library's ordered objects look members up linearly, which makes reading a large object (the
// shot counts of thousands of levels) quadratic; the document is therefore read into sorted
// objects and only these few members' order is noted on the way.
struct KeyOrder {
  std::vector<std::string> weightingSets;      // rewards.randomPowerupWeightingSets
  std::vector<std::string> sceneDailyRewards;  // rewards.sceneDailyRewards
  std::vector<std::string> teamGoalFlavors;    // gameEvents.teamGoalFlavors
  // rewards.randomPowerupWeightingSets.<set>.weightings, by set
  std::unordered_map<std::string, std::vector<std::string>> weightings;
};

// Parses the text, noting the key order above. Throws the JSON library's parse error.
nlohmann::json ParseNotingOrder(std::string_view text, KeyOrder& order);

// Reads a parsed document that must be an object; errors name the member
// ("settings.cacheLifeInSec").
Sku ReadSku(const nlohmann::json& document, const KeyOrder& order);

}  // namespace Quorbit::SkuRead
