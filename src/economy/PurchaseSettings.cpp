/*
 * Loads the store settings on the first call of Current and keeps the result, failed or not, for
 * later calls. Parse turns a bad document into a default object, so callers get a usable reference
 * whatever was read.
 */
#include "src/economy/PurchaseSettings.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Quorbit {

namespace {
constexpr const char* kAddress = "Data/Settings/Store.json";

struct State {
  std::unique_ptr<PurchaseSettings> settings;
  std::optional<std::string> testDocument;
};
State& Shared() {
  static State state;
  return state;
}
}  // namespace

PurchaseSettings PurchaseSettings::Parse(const std::string& json) {
  PurchaseSettings out;
  // With exceptions off, a syntax error comes back as a discarded value, which the next check
  // catches.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogError("Store.json: not a JSON object; no receipt will verify");
    return out;
  }
  const auto key = doc.find("receiptPublicKey");
  // The is_string test must precede get, which throws on another type.
  if (key == doc.end() || !key->is_string() || key->get<std::string>().empty()) {
    engine::Debug::LogError("Store.json: no \"receiptPublicKey\" text; no receipt will verify");
    return out;
  }
  out.receiptPublicKey = key->get<std::string>();
  return out;
}

const PurchaseSettings& PurchaseSettings::Current() {
  State& state = Shared();
  if (!state.settings) {
    std::optional<std::string> text = state.testDocument;
    if (!text) text = engine::Assets::TryLoadText(kAddress);
    if (!text) engine::Debug::LogError("Store.json: missing; no receipt will verify");
    state.settings = std::make_unique<PurchaseSettings>(text ? Parse(*text) : PurchaseSettings{});
  }
  return *state.settings;
}

void PurchaseSettings::SetDocumentForTests(std::optional<std::string> json) {
  State& state = Shared();
  state.testDocument = std::move(json);
  // Destroys the cached object, so references handed out by Current before this call dangle; the
  // next Current loads again.
  state.settings.reset();
}

}  // namespace Quorbit
