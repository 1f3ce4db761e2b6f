#pragma once
// The profile's JSON reader and writer, with access to its own fields. Internal to the profile's
// JSON sources; pulls in the full JSON library.
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/foundation/StrictJson.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

class PlayerProfileJson {
 public:
  static nlohmann::ordered_json Write(const PlayerProfileData& p);
  // Overlays one stored member; members the record does not know are ignored.
  static void ReadMember(PlayerProfileData& p, std::string_view key, const nlohmann::ordered_json& value,
                         const JsonPath& path);
};

}  // namespace Quorbit
