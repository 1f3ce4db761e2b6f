/*
 * Parses the backend settings document, checks it key by key and keeps one shared copy for the
 * whole process. FromJson throws at the first bad key, so a caller receives either a fully checked
 * object or nothing. Current fills the shared slot on first use, Set replaces it, and
 * UrlsExtensions::Urls picks an environment's addresses out of it.
 */
#include "src/backend/transport/BackendSettings.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/assets/JsonAssets.h"

namespace Tessaro {

namespace {

// A function-local static is built on first call, so code running during static initialisation in
// another source can already use it.
std::optional<BackendSettings>& Slot() {
  static std::optional<BackendSettings> settings;
  return settings;
}

// Takes the key and the broken rule but not the value, which keeps the secrets read below out of
// the error text.
[[noreturn]] void Bad(const std::string& key, const char* what) {
  throw std::invalid_argument("backend settings: \"" + key + "\" " + what);
}

std::int32_t ReadId(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) Bad(key, "must be a whole number");
  const auto v = it->get<std::int64_t>();
  // Above the signed 64-bit maximum, the conversion to v wraps: 18446744073709551615 would arrive
  // as -1 and pass the range test below. The unsigned reading catches it first.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    Bad(key, "must fit a 32-bit signed number");
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    Bad(key, "must fit a 32-bit signed number");
  return static_cast<std::int32_t>(v);
}

// The path serves only the error text; the lookup itself uses the bare key in j.
std::string ReadText(const nlohmann::json& j, const std::string& path, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) Bad(path + key, "must be a text");
  return it->get<std::string>();
}

std::string ReadUrl(const nlohmann::json& j, const std::string& path, const char* key) {
  std::string url = ReadText(j, path, key);
  // Empty is accepted and means no service there. It must be tested first, because back() on an
  // empty string is undefined.
  if (!url.empty() && url.back() == '/') Bad(path + key, "must not end with \"/\"");
  return url;
}

// Builds the dotted path for errors, so a missing "cdn" under STAGING is reported as
// "environments.STAGING.cdn".
UrlsDefinitionAttribute ReadUrls(const nlohmann::json& j, const char* name) {
  const std::string path = std::string("environments.") + name;
  const auto it = j.find(name);
  if (it == j.end() || !it->is_object()) Bad(path, "must be an object");
  const std::string p = path + ".";
  // Filled by position, so this order must match the members Api, Cdn, Webview, Priority. Braces
  // also evaluate left to right, so the first bad key in this order is the one reported.
  return {ReadUrl(*it, p, "api"), ReadUrl(*it, p, "cdn"), ReadUrl(*it, p, "webview"), ReadUrl(*it, p, "priority")};
}

}  // namespace

BackendSettings BackendSettings::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::invalid_argument("backend settings: expected an object");
  BackendSettings s;
  s.appID = ReadId(j, "appID");
  s.skuID = ReadId(j, "skuID");
  s.skuSignature = ReadText(j, "", "skuSignature");
  if (s.skuSignature.empty()) Bad("skuSignature", "must not be empty");
  const auto env = j.find("environments");
  if (env == j.end() || !env->is_object()) Bad("environments", "must be an object");
  s.staging = ReadUrls(*env, "STAGING");
  s.production = ReadUrls(*env, "PRODUCTION");
  s.analyticsBaseUrl = ReadUrl(j, "", "analyticsBaseUrl");
  // An optional key falls back to its default only when it is absent. A key present with null
  // fails the type check and throws, here and for the optional keys below.
  if (j.contains("analyticsSalt")) s.analyticsSalt = ReadText(j, "", "analyticsSalt");
  if (j.contains("analyticsStagingHost")) s.analyticsStagingHost = ReadUrl(j, "", "analyticsStagingHost");
  if (j.contains("analyticsProductionHost")) s.analyticsProductionHost = ReadUrl(j, "", "analyticsProductionHost");
  if (j.contains("scramblerAddend")) {
    s.scramblerAddend = ReadId(j, "scramblerAddend");
    if (s.scramblerAddend < 0 || s.scramblerAddend > 255) Bad("scramblerAddend", "must lie in 0-255");
  }
  if (j.contains("scramblerPeriod")) {
    s.scramblerPeriod = ReadId(j, "scramblerPeriod");
    if (s.scramblerPeriod < 1 || s.scramblerPeriod > 255) Bad("scramblerPeriod", "must lie in 1-255");
  }
  if (j.contains("appPackageId")) s.appPackageId = ReadText(j, "", "appPackageId");
  if (j.contains("crossPromoImageHosts")) {
    const auto& hosts = j.at("crossPromoImageHosts");
    if (!hosts.is_array()) Bad("crossPromoImageHosts", "must be a list of host names");
    for (const auto& host : hosts) {
      if (!host.is_string() || host.get<std::string>().empty()) Bad("crossPromoImageHosts", "must be a list of host names");
      s.crossPromoImageHosts.push_back(host.get<std::string>());
    }
  }
  if (j.contains("giftSenders")) {
    const auto& senders = j.at("giftSenders");
    if (!senders.is_array()) Bad("giftSenders", "must be a list of sender names");
    // The default list already holds the system sender. Clearing it makes the file's list a
    // replacement, so a file that still wants that sender must name it, and an empty list leaves
    // no senders.
    s.giftSenders.clear();
    for (const auto& sender : senders) {
      if (!sender.is_string() || sender.get<std::string>().empty()) Bad("giftSenders", "must be a list of sender names");
      s.giftSenders.push_back(sender.get<std::string>());
    }
  }
  if (j.contains("giftMaxProductCount")) {
    s.giftMaxProductCount = ReadId(j, "giftMaxProductCount");
    if (s.giftMaxProductCount < 0) Bad("giftMaxProductCount", "must not be negative");
  }
  return s;
}

const BackendSettings& BackendSettings::Current() {
  auto& slot = Slot();
  // The slot is assigned only after loading and parsing succeed. A throw leaves it empty, which is
  // why the next call tries again.
  if (!slot) slot = FromJson(engine::Assets::LoadJson(kAddress));
  return *slot;
}

// When settings are already present they are overwritten in place, so references obtained from
// Current then show the new values.
void BackendSettings::Set(BackendSettings settings) { Slot() = std::move(settings); }

// Destroys the stored settings; references obtained from Current must not be used afterwards.
void BackendSettings::ResetForTests() { Slot().reset(); }

// Goes through Current, so the first lookup may load the file and throw its errors. The result
// refers into the shared settings.
const UrlsDefinitionAttribute& UrlsExtensions::Urls(Environments environment) {
  switch (environment) {
    case Environments::STAGING: return BackendSettings::Current().staging;
    case Environments::PRODUCTION: return BackendSettings::Current().production;
  }
  // Reached when an integer outside the enum was cast to it, such as 7.
  throw std::out_of_range("Environments: no member with the value " + std::to_string(static_cast<int>(environment)));
}

const char* EnvironmentName(Environments environment) {
  switch (environment) {
    case Environments::STAGING: return "STAGING";
    case Environments::PRODUCTION: return "PRODUCTION";
  }
  // Unlike Urls, an unknown value yields an empty name here and does not throw.
  return "";
}

}  // namespace Tessaro
