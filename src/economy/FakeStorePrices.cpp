#include "src/economy/FakeStorePrices.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/PlatformServices.h"

namespace Quorbit {

namespace {
constexpr const char* kAddress = "Data/Settings/FakeStorePrices.json";
}

int FakeStorePrices::Apply() {
  // The cast gives null for another kind of store, and the file is then not even loaded.
  auto store = std::dynamic_pointer_cast<engine::FakeInAppStore>(engine::PlatformServices::Store());
  if (!store) return 0;
  const std::optional<std::string> text = engine::Assets::TryLoadText(kAddress);
  if (!text) {
    engine::Debug::LogWarning("FakeStorePrices.json: missing; every product sells at the store's default price");
    return 0;
  }
  return Apply(*text, *store);
}

int FakeStorePrices::Apply(const std::string& json, engine::FakeInAppStore& store) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw; the
  // test below catches it.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  const auto prices = doc.is_object() ? doc.find("prices") : doc.end();
  if (doc.is_discarded() || !doc.is_object() || prices == doc.end() || !prices->is_object()) {
    engine::Debug::LogError("FakeStorePrices.json: no \"prices\" object; nothing priced");
    return 0;
  }
  int priced = 0;
  for (const auto& [id, entry] : prices->items()) {
    // The value may be absent and then counts as 0.0, but one that is not a number rejects the
    // entry, because reading it as a double below would throw.
    const bool ok = entry.is_object() && entry.contains("price") && entry["price"].is_string() &&
                    entry.contains("currency") && entry["currency"].is_string() &&
                    (!entry.contains("value") || entry["value"].is_number());
    if (!ok) {
      engine::Debug::LogError("FakeStorePrices.json: the entry of \"" + id + "\" needs a price and a currency text");
      continue;
    }
    engine::FakeCatalogEntry price;
    price.priceString = entry["price"].get<std::string>();
    price.currencyCode = entry["currency"].get<std::string>();
    price.price = entry.value("value", 0.0);
    store.SetCatalogEntry(id, price);
    ++priced;
  }
  return priced;
}

}  // namespace Quorbit
