// The advertisement and store-purchase events.
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

struct AnalyticsManagerAccess {
  static void Send(AnalyticsEventData event) { AnalyticsManager::Send(std::move(event)); }
};

namespace {
std::string Text(std::int32_t value) { return std::to_string(value); }
std::string Text(bool value) { return value ? "true" : "false"; }
void Item(const char* name, const std::string& itemId) { AnalyticsManagerAccess::Send({name, {{"item_id", itemId}}}); }
}  // namespace

void AnalyticsManager::WatchAd(std::int32_t gameIndex, bool rewarded, std::int32_t shotCount,
                               const std::string& reason) {
  Send({"WatchAd",
        {{"game_index", Text(gameIndex)},
         {"earned_reward", Text(rewarded)},
         {"shot_number", Text(shotCount)},
         {"reason", reason}}});
}

void AnalyticsManager::WatchInterstitialAd(std::int32_t gameIndex, std::int32_t levelIndex) {
  Send({"WatchInterstitialAd", {{"game_index", Text(gameIndex)}, {"level_index", Text(levelIndex)}}});
}

void AnalyticsManager::AdFailed(const std::string& placement, const std::string& reason) {
  Send({"AdFailed", {{"placement", placement}, {"reason", reason}}});
}

void AnalyticsManager::PurchasedStoreItem(const std::string& itemId) { Item("PurchasedStoreItem", itemId); }
void AnalyticsManager::FailedPurchasedStoreItem(const std::string& itemId) { Item("FailedPurchasedStoreItem", itemId); }
void AnalyticsManager::CancelledPurchasedStoreItem(const std::string& itemId) {
  Item("CancelledPurchasedStoreItem", itemId);
}

}  // namespace Quorbit
