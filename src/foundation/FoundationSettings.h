#pragma once
// Settings of the foundation's network services. They come from the data asset
// "Data/Settings/Network.json" unless the app sets them; nothing here has a built-in host, and
// the values are never logged. Main thread only.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Quorbit {

struct NetworkSettings {
  // The SNTP server the clock asks when it has no backend time; empty means "no server", so
  // every query fails and the clock keeps local time.
  std::string ntpServerHost;
  std::uint16_t ntpServerPort = 123;
};

// Reads { "ntpServerHost": text, "ntpServerPort": 1..65535 (optional) }; other keys are ignored.
// Throws std::invalid_argument naming the bad key (never its value).
void from_json(const nlohmann::json& j, NetworkSettings& s);

class FoundationSettings {
 public:
  static constexpr std::string_view kNetworkSettingsAddress = "Data/Settings/Network.json";

  // Loaded from kNetworkSettingsAddress on first use. A missing or bad asset is logged as a
  // warning (without its values) and gives the empty settings.
  static const NetworkSettings& Network();
  static void SetNetwork(NetworkSettings settings);

  // Forgets set or loaded settings; the next Network() loads the asset again.
  static void ResetForTests();
};

}  // namespace Quorbit
