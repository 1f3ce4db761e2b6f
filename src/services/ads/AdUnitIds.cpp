/*
 * Turns the ads settings document into a table of ad-unit ids by placement value and keeps the
 * result for the whole process. The first call of Current loads and parses the text, and later
 * calls return the same object. A missing or malformed part is logged and falls back to the
 * unknown id, so callers get a usable text in every case.
 */
#include "src/services/ads/AdUnitIds.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace Quorbit::ads {

namespace {

constexpr const char* kUnknown = "unexpected_platform";
constexpr const char* kAddress = "Data/Settings/Ads.json";
// The index is the placement value, so the order must match RewardedAdType: 9 is "OutOfLives".
// Parse looks up just these names and ignores other keys.
constexpr std::array<const char*, 10> kNames = {
    "BoostLevelRewards", "CanisterSpeedUp", "DailyRewardsBonusShot", "YubExtraShots", "InStoreBonus",
    "OutOfShots",        "Pushdown",        "ShuffleShots",          "GetMoreShots",  "OutOfLives"};

struct State {
  std::unique_ptr<AdUnitIds> ids;
  std::optional<std::string> testDocument;
};

State& Shared() {
  static State state;
  return state;
}

AdUnitIds Unknown() {
  AdUnitIds ids;
  ids.interstitial = kUnknown;
  return ids;
}

}  // namespace

const char* AdUnitIds::PlacementName(std::int32_t placement) {
  return placement >= 0 && placement < static_cast<std::int32_t>(kNames.size()) ? kNames[placement] : "";
}

// The fallback is applied at lookup, so it covers both a placement without an entry and one whose
// stored id is empty.
std::string AdUnitIds::Rewarded(std::int32_t placement) const {
  auto it = rewarded.find(placement);
  return it == rewarded.end() || it->second.empty() ? kUnknown : it->second;
}

AdUnitIds AdUnitIds::Parse(const std::string& json) {
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // test catches.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Debug::LogError("Ads.json: not a JSON object; every placement uses unexpected_platform");
    return Unknown();
  }
  AdUnitIds ids = Unknown();
  if (auto it = doc.find("rewarded"); it != doc.end()) {
    if (!it->is_object()) {
      engine::Debug::LogError("Ads.json: \"rewarded\" is not an object");
    } else {
      for (std::int32_t v = 0; v < static_cast<std::int32_t>(kNames.size()); ++v) {
        auto entry = it->find(kNames[v]);
        if (entry == it->end()) continue;
        if (entry->is_string()) {
          ids.rewarded[v] = entry->get<std::string>();
        } else {
          engine::Debug::LogError(std::string("Ads.json: the id of ") + kNames[v] + " is not a text");
        }
      }
    }
  }
  if (auto it = doc.find("interstitial"); it != doc.end()) {
    if (it->is_string() && !it->get<std::string>().empty()) {
      ids.interstitial = it->get<std::string>();
    } else {
      engine::Debug::LogError("Ads.json: \"interstitial\" is not a text");
    }
  }
  return ids;
}

// A failed load is kept like a good one and is not tried again. The reference is valid until
// SetDocumentForTests drops the object.
const AdUnitIds& AdUnitIds::Current() {
  auto& state = Shared();
  if (!state.ids) {
    std::optional<std::string> text = state.testDocument;
    if (!text) text = engine::Assets::TryLoadText(kAddress);
    if (!text) {
      engine::Debug::LogError("Ads.json: missing; every placement uses unexpected_platform");
      state.ids = std::make_unique<AdUnitIds>(Unknown());
    } else {
      state.ids = std::make_unique<AdUnitIds>(Parse(*text));
    }
  }
  return *state.ids;
}

void AdUnitIds::SetDocumentForTests(std::optional<std::string> json) {
  auto& state = Shared();
  state.testDocument = std::move(json);
  state.ids.reset();
}

}  // namespace Quorbit::ads
