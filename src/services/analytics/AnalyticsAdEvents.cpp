// The advertisement, store, currency, life and powerup events.
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

// The header names this struct as a friend of AnalyticsManager, which lets it reach the private
// Send. It must stay in the Quorbit namespace: moved into the unnamed one below, it would be a
// different type from the declared friend and the call would no longer compile.
struct AnalyticsManagerAccess {
  static void Send(AnalyticsData data) { AnalyticsManager::Send(std::move(data)); }
};

namespace {

// Shared body of the three store item events, which differ only in name. It tests the flag itself
// because its callers don't, and Send does not test it either.
void Item(const char* name, const std::string& itemId) {
  if (!AnalyticsManager::enabled) return;
  AnalyticsData data(name);
  data.AddPair("item_id", itemId);
  // The move hands over the event's columns and its spare strings, so the emptied local returns
  // nothing to the thread's shelf when it ends.
  AnalyticsManagerAccess::Send(std::move(data));
}

// The amount column goes in before the text column, and that is the order in the uploaded body.
// The two keys must differ, since AddPair throws on a name already present. The text is copied
// into the event, so the view need only last for the call. GainedLife(2, "gift") gives amount "2",
// reason "gift".
void AmountAnd(const char* name, const char* amountKey, std::int32_t amount, const char* textKey,
               std::string_view text) {
  if (!AnalyticsManager::enabled) return;
  AnalyticsData data(name);
  data.AddPair(amountKey, amount).AddPair(textKey, text);
  AnalyticsManagerAccess::Send(std::move(data));
}

}  // namespace

// Outside a level the -1 values are sent like any other number: game_index "-1" and shot_number
// "-1", not left out.
void AnalyticsManager::WatchAd(std::int32_t gameIndex, bool rewarded, std::int32_t shotCount,
                               const std::string& reason) {
  if (!enabled) return;
  AnalyticsData data("WatchAd");
  data.AddPair("game_index", gameIndex)
      .AddPair("earned_reward", rewarded)
      .AddPair("shot_number", shotCount)
      .AddPair("reason", reason);
  Send(std::move(data));
}

void AnalyticsManager::WatchInterstitialAd(std::int32_t gameIndex, std::int32_t levelIndex) {
  if (!enabled) return;
  AnalyticsData data("WatchInterstitialAd");
  data.AddPair("game_index", gameIndex).AddPair("level_index", levelIndex);
  Send(std::move(data));
}

// Empty texts still add their columns, so a failure carries the same four keys whether or not a
// response was known.
void AnalyticsManager::AdFailed(const std::string& adType, const std::string& responseId,
                                const std::string& adapterClass, const std::string& reason) {
  if (!enabled) return;
  AnalyticsData data("AdFailed");
  data.AddPair("ad_type", adType)
      .AddPair("response_id", responseId)
      .AddPair("adapter_class", adapterClass)
      .AddPair("reason", reason);
  Send(std::move(data));
}

// Four arguments select the overload above, which also makes the enabled check.
void AnalyticsManager::AdFailed(const std::string& adType, const std::string& reason) {
  AdFailed(adType, std::string(), std::string(), reason);
}

void AnalyticsManager::PurchasedStoreItem(const std::string& itemId) { Item("PurchasedStoreItem", itemId); }
void AnalyticsManager::FailedPurchasedStoreItem(const std::string& itemId) { Item("FailedPurchasedStoreItem", itemId); }
void AnalyticsManager::CancelledPurchasedStoreItem(const std::string& itemId) {
  Item("CancelledPurchasedStoreItem", itemId);
}

// The cost and the remaining balance go out as passed; nothing here subtracts one from the other,
// so the caller decides whether the balance is taken after the spending.
void AnalyticsManager::SpentVirezeMoney(std::int32_t gameIndex, std::int32_t cost, std::int32_t virezeMoneyRemaining,
                                        const std::string& reason) {
  if (!enabled) return;
  AnalyticsData data("SpentVirezeMoney");
  data.AddPair("game_index", gameIndex)
      .AddPair("cost", cost)
      .AddPair("vireze_money_remaining", virezeMoneyRemaining)
      .AddPair("reason", reason);
  Send(std::move(data));
}

// The three currency gains share their column keys, so only the event name tells which currency
// grew.
void AnalyticsManager::GainedVirezeMoney(std::int32_t amount, std::string_view gainedBy) {
  AmountAnd("GainedVirezeMoney", "amount_gained", amount, "gained_by", gainedBy);
}
void AnalyticsManager::GainedRederertones(std::int32_t amount, std::string_view gainedBy) {
  AmountAnd("GainedRederertones", "amount_gained", amount, "gained_by", gainedBy);
}
void AnalyticsManager::GainedPombletonium(std::int32_t amount, std::string_view gainedBy) {
  AmountAnd("GainedPombletonium", "amount_gained", amount, "gained_by", gainedBy);
}
// Lives use the keys "amount" and "reason", unlike the currency gains. SpentLife uses the same
// two, so the direction lies in the event name and the amount's sign is left as passed.
void AnalyticsManager::GainedLife(std::int32_t amount, std::string_view reason) {
  AmountAnd("GainedLife", "amount", amount, "reason", reason);
}
void AnalyticsManager::SpentLife(std::int32_t amount, std::string_view reason) {
  AmountAnd("SpentLife", "amount", amount, "reason", reason);
}

void AnalyticsManager::SpentRederertones(std::int32_t cost, std::int32_t pomblestonesRemaining,
                                         const std::string& reason) {
  if (!enabled) return;
  AnalyticsData data("SpentRederertones");
  data.AddPair("cost", cost).AddPair("pombletonium_remaining", pomblestonesRemaining).AddPair("reason", reason);
  Send(std::move(data));
}

// Built by hand because AmountAnd takes one text column and this event has two.
void AnalyticsManager::GainedPowerup(const std::string& powerupType, std::int32_t amount, const std::string& gainedBy) {
  if (!enabled) return;
  AnalyticsData data("GainedPowerup");
  data.AddPair("powerup_type", powerupType).AddPair("amount_gained", amount).AddPair("gained_by", gainedBy);
  Send(std::move(data));
}

// Five integers follow the item id, so two swapped arguments still compile; match each one to its
// key when changing a call.
void AnalyticsManager::PurchasedPowerup(const std::string& itemId, std::int32_t itemCount, std::int32_t gameIndex,
                                        std::int32_t virezeMoneyCost, std::int32_t virezeMoneyRemaining,
                                        std::int32_t virezeMoneyPrior) {
  if (!enabled) return;
  AnalyticsData data("PurchasedPowerup");
  data.AddPair("item_id", itemId)
      .AddPair("item_count", itemCount)
      .AddPair("game_index", gameIndex)
      .AddPair("vireze_money_cost", virezeMoneyCost)
      .AddPair("vireze_money_remaining", virezeMoneyRemaining)
      .AddPair("vireze_money_prior", virezeMoneyPrior);
  Send(std::move(data));
}

// The cost is already text and is sent unchanged, while the count is turned into decimal. Column
// names are compared exactly, so the capitals in "MMorIAP" matter to a lookup.
void AnalyticsManager::UnlockedCanister(const std::string& canisterCost, std::int32_t noUnlocked,
                                        const std::string& mmOrIap) {
  if (!enabled) return;
  AnalyticsData data("UnlockCanister");
  data.AddPair("canister_cost", canisterCost).AddPair("no_unlocked", noUnlocked).AddPair("MMorIAP", mmOrIap);
  Send(std::move(data));
}

}  // namespace Quorbit
