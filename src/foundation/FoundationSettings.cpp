/*
 * Loads the network settings on first request and caches them. Network fills the optional held by
 * Current, SetNetwork replaces its value, and ResetForTests empties it so that the next Network
 * call loads again. References returned by Network point into that optional and must not be kept
 * across a reset.
 */
#include "src/foundation/FoundationSettings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/JsonAssets.h"
#include "engine/log/Log.h"

namespace Quorbit {

namespace {

std::optional<NetworkSettings>& Current() {
  static std::optional<NetworkSettings> settings;
  return settings;
}

}  // namespace

void from_json(const nlohmann::json& j, NetworkSettings& s) {
  if (!j.is_object()) throw std::invalid_argument("network settings: expected an object");
  // Parsing into a local leaves s untouched when a check throws.
  NetworkSettings r;
  const auto host = j.find("ntpServerHost");
  if (host == j.end() || !host->is_string()) {
    throw std::invalid_argument("network settings: \"ntpServerHost\" must be a text");
  }
  r.ntpServerHost = host->get<std::string>();
  if (const auto port = j.find("ntpServerPort"); port != j.end()) {
    // The range is checked before the narrowing cast, which would turn 65536 into 0. A missing
    // port keeps the default.
    if (!port->is_number_integer() || port->get<std::int64_t>() < 1 || port->get<std::int64_t>() > 65535) {
      throw std::invalid_argument("network settings: \"ntpServerPort\" must be a whole number from 1 to 65535");
    }
    r.ntpServerPort = static_cast<std::uint16_t>(port->get<std::int64_t>());
  }
  s = std::move(r);
}

const NetworkSettings& FoundationSettings::Network() {
  auto& current = Current();
  if (!current) {
    NetworkSettings loaded;
    // Without settings the clock still runs on local time. The warning says why, never what
    // the file held: a parser's message may quote it.
    std::string reason;
    try {
      loaded = engine::Assets::LoadJson(kNetworkSettingsAddress).get<NetworkSettings>();
    } catch (const engine::AssetNotFoundException&) {
      reason = "the asset is missing";
    } catch (const std::invalid_argument& e) {
      reason = e.what();  // from_json's own texts name keys only
    } catch (const std::exception&) {
      // Parse errors from nlohmann derive from std::exception but not std::invalid_argument, so
      // they end here and their text is dropped.
      reason = "the asset could not be read";
    }
    if (!reason.empty()) {
      engine::Debug::LogWarning("FoundationSettings: network settings unavailable (" + reason +
                                "); server time queries are off.");
    }
    // Stored after a failure too, so defaults are served and the load and its warning are not
    // repeated on each call.
    current = std::move(loaded);
  }
  return *current;
}

void FoundationSettings::SetNetwork(NetworkSettings settings) { Current() = std::move(settings); }

void FoundationSettings::ResetForTests() { Current().reset(); }

}  // namespace Quorbit
