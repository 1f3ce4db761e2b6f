/*
 * Turns each play-flow report into a named event whose values are all strings, then hands it to
 * one shared sender. Numbers go through std::to_string and booleans through Flag, so the sender
 * deals with text pairs alone. The functions keep no state, so the caller must pass figures that
 * already reflect the action being reported.
 */
#include "src/playscreen/PlayAnalytics.h"

#include <utility>

#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/TXAnalytics.h"

namespace Quorbit::PlayAnalytics {

namespace {
std::string Flag(bool v) { return v ? "true" : "false"; }

// Through the game's analytics pipeline, as every other event goes.
void Send(AnalyticsEventData event) {
  // The event and its strings are built before this check, so a disabled run skips the sending but
  // not the formatting.
  if (!AnalyticsManager::enabled) return;
  AnalyticsData data(std::move(event.name));
  // The event was taken by value, so its name, keys and values can be moved out rather than
  // copied; it must not be read after this loop.
  for (auto& [key, value] : event.parameters) data.Add(std::move(key), std::move(value));
  TXAnalytics::Send(std::move(data), AnalyticsEventGroup::global, static_cast<std::int32_t>(AnalyticsServiceFilter::All));
}
}  // namespace

// The remaining amount is the balance after the charge: with 500 held and a cost of 200, the
// caller passes 200 and 300. PreGamePanel passes -1 as the game index.
void SpentVirezeMoney(std::int32_t gameIndex, std::int32_t cost, std::int32_t remaining, const std::string& reason) {
  Send({"SpentVirezeMoney",
        {{"game_index", std::to_string(gameIndex)},
         {"cost", std::to_string(cost)},
         {"vireze_money_remaining", std::to_string(remaining)},
         {"reason", reason}}});
}

void RetryLostLevel(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& loseReason, bool wasAd) {
  Send({"RetryLostLevel",
        {{"game_index", std::to_string(gameIndex)},
         {"shot_number", std::to_string(shotNumber)},
         {"lose_reason", loseReason},
         {"was_ad", Flag(wasAd)}}});
}

void GetMoreShots(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd, const std::string& reason) {
  Send({"GetMoreShots",
        {{"game_index", std::to_string(gameIndex)},
         {"shot_number", std::to_string(shotNumber)},
         {"was_ad", Flag(wasAd)},
         {"reason", reason}}});
}

void RestartLevel(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd) {
  Send({"RestartLevel",
        {{"game_index", std::to_string(gameIndex)},
         {"shot_number", std::to_string(shotNumber)},
         {"was_ad", Flag(wasAd)}}});
}

// The event is sent as "PowerupUsed", which differs from the function's name, so search for both
// when tracing it.
void UsedPowerup(std::int32_t gameIndex, const std::string& powerupName, std::int32_t remaining,
                 const std::string& allUsed) {
  Send({"PowerupUsed",
        {{"game_index", std::to_string(gameIndex)},
         {"powerup_name", powerupName},
         {"powerups_remaining", std::to_string(remaining)},
         {"all_powerups_used", allUsed}}});
}

void ShuffleShots(std::int32_t gameIndex, bool wasAd) {
  Send({"ShuffleShots", {{"game_index", std::to_string(gameIndex)}, {"was_ad", Flag(wasAd)}}});
}

// The balance before and after are both passed in and sent as given; nothing here checks that
// prior minus cost equals remaining.
void PurchasedPowerup(const std::string& itemId, std::int32_t itemCount, std::int32_t gameIndex, std::int32_t cost,
                      std::int32_t remaining, std::int32_t prior) {
  Send({"PurchasedPowerup",
        {{"item_id", itemId},
         {"item_count", std::to_string(itemCount)},
         {"game_index", std::to_string(gameIndex)},
         {"vireze_money_cost", std::to_string(cost)},
         {"vireze_money_remaining", std::to_string(remaining)},
         {"vireze_money_prior", std::to_string(prior)}}});
}

}  // namespace Quorbit::PlayAnalytics
