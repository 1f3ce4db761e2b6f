#include "src/backend/settings/SkuSettings.h"

#include <utility>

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

template <class T, class Reader>
void ReadOptionalMember(const nlohmann::json& object, const JsonPath& path, const char* key, std::optional<T>& out,
                        Reader read) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  T record{};
  read(*it, path.Member(key), record);
  out = std::move(record);
}

}  // namespace

std::shared_ptr<const Sku> SkuSettings::Instance() { return Current(); }

void SkuSettings::SetInstance(std::shared_ptr<const Sku> sku) { Current() = std::move(sku); }

void SkuSettings::ResetForTests() { Current().reset(); }

Sku SkuSettings::Parse(std::string_view json) {
  const nlohmann::json document = nlohmann::json::parse(json.data(), json.data() + json.size());
  const JsonPath& root = JsonPath::Root();
  const nlohmann::json& object = RequireJsonObject(document, root);
  Sku sku;
  if (const auto it = object.find("settings"); it != object.end() && !it->is_null()) {
    const JsonPath path = root.Member("settings");
    const nlohmann::json& settings = RequireJsonObject(*it, path);
    ReadOptionalMember(settings, path, "levelLoop", sku.settings.levelLoop,
                       [](const nlohmann::json& v, const JsonPath& p, LevelLoopData& o) { ReadJson(v, p, o); });
    ReadOptionalMember(settings, path, "pombletoniumCanisterData", sku.settings.pombletoniumCanisterData,
                       ReadCanisterData);
    ReadJsonMember(settings, path, "webviewVersion", sku.settings.webviewVersion);
  }
  // A null record reads as no shot counts, like a missing one.
  if (const auto it = object.find("levelShotData"); it != object.end() && !it->is_null())
    ReadJson(*it, root.Member("levelShotData"), sku.levelShotData);
  return sku;
}

}  // namespace Quorbit
