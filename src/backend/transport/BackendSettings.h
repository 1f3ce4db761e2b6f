#pragma once
// The backend's deployment settings, read once from "Data/Settings/Backend.json": the
// application and sku ids, the sku secret, the base URLs of each environment and the analytics
// service's base. The secret is read here and handed to its users; it is never logged, shown or
// put into an error text. A bad file is an error naming the key, never its value.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "src/backend/transport/Environments.h"

namespace Tessaro {

struct BackendSettings {
  std::int32_t appID = 0;
  std::int32_t skuID = 0;
  std::string skuSignature;
  UrlsDefinitionAttribute staging;
  UrlsDefinitionAttribute production;
  std::string analyticsBaseUrl;
  // The game's own analytics service (optional keys, empty by default: no service). The salt
  // signs every uploaded event; like the sku secret it is never logged or put in an error text.
  std::string analyticsSalt;
  std::string analyticsStagingHost;
  std::string analyticsProductionHost;
  // The shift of the settings scrambler's body; every producer of settings documents uses the
  // same values (docs/backend.md). Optional keys; addend 0-255, period 1-255.
  std::int32_t scramblerAddend = 42;
  std::int32_t scramblerPeriod = 9;
  // The package identifier the stores know the game by (optional key, empty by default).
  std::string appPackageId;
  // The hosts cross-promotion pictures may come from (optional key). Absent: the host of each
  // environment's static storage ("priority") base.
  std::vector<std::string> crossPromoImageHosts;
  // The senders whose inbox messages count as gifts (optional key); anyone may post to a
  // player's channel, so a message from any other sender is never granted.
  std::vector<std::string> giftSenders{kSystemSender};
  // The most times one gift entry may grant a store product's rewards (optional key, 0 or more).
  std::int32_t giftMaxProductCount = 100;

  // The sender of the messages the service itself posts.
  static constexpr const char* kSystemSender = "system";

  static constexpr std::string_view kAddress = "Data/Settings/Backend.json";

  // Throws std::invalid_argument naming the bad key.
  static BackendSettings FromJson(const nlohmann::json& j);
  // Loaded on first use; a missing or bad file throws (std::invalid_argument naming the key, or
  // the asset store's error) and is tried again on the next call.
  static const BackendSettings& Current();
  static void Set(BackendSettings settings);
  static void ResetForTests();
};

}  // namespace Tessaro
