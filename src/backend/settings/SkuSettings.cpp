#include "src/backend/settings/SkuSettings.h"

#include <utility>

#include "src/backend/settings/GameEventConverter.h"
#include "src/foundation/StrictJson.h"

namespace Quorbit {

namespace {

std::shared_ptr<const Sku>& Current() {
  static std::shared_ptr<const Sku> current;
  return current;
}

void ReadCanisterData(const nlohmann::json& value, const JsonPath& path, PombletoniumCanisterData& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  PombletoniumCanisterData data;
  ReadJsonMember(object, path, "canisterMinutes", data.canisterMinutes);
  ReadJsonMember(object, path, "canisterCostTotal", data.canisterCostTotal);
  ReadJsonMember(object, path, "canisterCostPerHalfHour", data.canisterCostPerHalfHour);
  out = data;
}

void ReadAdLimiters(const nlohmann::json& value, const JsonPath& path, AdLimiters& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  AdLimiters data;
  ReadJsonMember(object, path, "bonusRewardsAdCap", data.bonusRewardsAdCap);
  ReadJsonMember(object, path, "bonusRewardsAdRefreshHours", data.bonusRewardsAdRefreshHours);
  ReadJsonMember(object, path, "pombletoniumAdCap", data.pombletoniumAdCap);
  ReadJsonMember(object, path, "pombletoniumAdRefreshHours", data.pombletoniumAdRefreshHours);
  out = data;
}

void ReadInterstitial(const nlohmann::json& value, const JsonPath& path, InterstitialSettings& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  InterstitialSettings data;
  ReadJsonMember(object, path, "startAt", data.startAt);
  ReadJsonMember(object, path, "reevaluateAt", data.reevaluateAt);
  ReadJsonMember(object, path, "cadence", data.cadence);
  out = data;
}

template <class T, class Reader>
void ReadOptionalMember(const nlohmann::json& object, const JsonPath& path, const char* key, std::optional<T>& out,
                        Reader read) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  T record{};
  read(*it, path.Member(key), record);
  out = std::move(record);
}

void ReadVersions(const nlohmann::json& value, const JsonPath& path, Versions& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "minimum", out.minimum);
  ReadJsonMember(object, path, "current", out.current);
  ReadJsonMember(object, path, "updateURL", out.updateURL);
}

}  // namespace

std::shared_ptr<const Sku> SkuSettings::Instance() { return Current(); }

void SkuSettings::SetInstance(std::shared_ptr<const Sku> sku) { Current() = std::move(sku); }


Sku SkuSettings::Parse(std::string_view json) {
  try {
    return ParseUnwrapped(json);
  } catch (const std::exception& e) {
    throw SkuDeserialisationException({e.what()});
  }
}

std::shared_ptr<const Sku> SkuSettings::ParseDocument(std::string_view json) {
  try {
    const nlohmann::json document = nlohmann::json::parse(json.data(), json.data() + json.size());
    if (document.is_null()) return nullptr;
  } catch (const std::exception& e) {
    throw SkuDeserialisationException({e.what()});
  }
  return std::make_shared<const Sku>(Parse(json));
}

Sku SkuSettings::ParseUnwrapped(std::string_view json) {
  const nlohmann::json document = nlohmann::json::parse(json.data(), json.data() + json.size());
  const JsonPath& root = JsonPath::Root();
  const nlohmann::json& object = RequireJsonObject(document, root);
  Sku sku;
  if (const auto it = object.find("events"); it != object.end() && !it->is_null()) {
    const JsonPath path = root.Member("events");
    if (!it->is_array()) ThrowJsonTypeError(path, "a list", *it);
    std::size_t index = 0;
    for (const auto& element : *it) sku.events.push_back(GameEventConverter::Read(element, path.Element(index++)));
  }
  if (const auto it = object.find("settings"); it != object.end() && !it->is_null()) {
    const JsonPath path = root.Member("settings");
    const nlohmann::json& settings = RequireJsonObject(*it, path);
    ReadOptionalMember(settings, path, "levelLoop", sku.settings.levelLoop,
                       [](const nlohmann::json& v, const JsonPath& p, LevelLoopData& o) { ReadJson(v, p, o); });
    ReadOptionalMember(settings, path, "pombletoniumCanisterData", sku.settings.pombletoniumCanisterData,
                       ReadCanisterData);
    Settings& s = sku.settings;
    ReadJsonMember(settings, path, "cacheLifeInSec", s.cacheLifeInSec);
    ReadJsonMember(settings, path, "imageUrlPrefix", s.imageUrlPrefix);
    ReadJsonMember(settings, path, "conflictScreen", s.conflictScreen);
    ReadOptionalMember(settings, path, "interstitialSettings", s.interstitialSettings, ReadInterstitial);
    ReadOptionalMember(settings, path, "adLimiters", s.adLimiters, ReadAdLimiters);
    ReadJsonMember(settings, path, "pombletoniumAdWatchReductionAmount", s.pombletoniumAdWatchReductionAmount);
    ReadJsonMember(settings, path, "webviewVersion", s.webviewVersion);
    ReadJsonMember(settings, path, "loginPromptInterval", s.loginPromptInterval);
    ReadJsonMember(settings, path, "ratingPromptInterval", s.ratingPromptInterval);
    ReadJsonMember(settings, path, "teamEventDelay", s.teamEventDelay);
    ReadJsonMember(settings, path, "onFireInGameCost", s.onFireInGameCost);
    ReadJsonMember(settings, path, "onFireMainMenuCost", s.onFireMainMenuCost);
    ReadJsonMember(settings, path, "canisterReminderDelay", s.canisterReminderDelay);
    ReadJsonMember(settings, path, "forceQuitOnException", s.forceQuitOnException);
  }
  ReadOptionalMember(object, root, "versions", sku.versions, ReadVersions);
  // A null record reads as no shot counts, like a missing one.
  if (const auto it = object.find("levelShotData"); it != object.end() && !it->is_null())
    ReadJson(*it, root.Member("levelShotData"), sku.levelShotData);
  return sku;
}

}  // namespace Quorbit
