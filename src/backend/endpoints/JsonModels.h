#pragma once
// Records of the friends and document endpoints, which carry free-form JSON values. This header
// pulls in the full JSON library; only the code that uses these endpoints includes it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tsl/ordered_map.h>

#include "src/backend/endpoints/UserModels.h"
#include "src/backend/transport/Environments.h"

namespace Tessaro {

enum class FriendStatus : std::int32_t {
  AWAITING_THEIR_RESPONSE = 1,
  AWAITING_YOUR_RESPONSE = 2,
  FRIENDS = 3,
  BLOCKED = 4,
};

// Sent by name ("on", "off").
enum class FriendSetting : std::int32_t { on = 0, off = 1 };
const char* FriendSettingName(FriendSetting value);

struct FriendModel {
  OptionalText VantuID;  // "txapiID"
  FriendStatus Status{};  // "status"
  OptionalText DisplayName;  // "displayName"
  // "gameState": per game, named values of any kind, in reply order.
  std::optional<tsl::ordered_map<std::string, tsl::ordered_map<std::string, nlohmann::ordered_json>>> GameState;
};

struct FriendsListResponse {
  std::optional<std::vector<FriendModel>> Friends;  // "friendsList"
  std::optional<std::map<std::string, FriendSetting>> Settings;  // "settings"
};

// One document of the document index. `Document` is the whole object as the service sent it.
struct ESDocument {
  OptionalText ID;
  std::int64_t CreatedAt = 0;
  nlohmann::ordered_json Document;

  // "<cdn>/appdocs/<appID>/es/<index>/<ID>"
  std::string GetDataURL(std::int32_t appID, Environments environment, const std::string& index) const;
};

}  // namespace Tessaro
