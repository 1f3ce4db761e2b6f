#pragma once
// The play flows' analytics events, sent through the game's analytics sink with the keys the
// analytics catalogue fixes; like every report they do nothing while analytics is disabled.
#include <cstdint>
#include <string>

namespace Quorbit::PlayAnalytics {

void SpentVirezeMoney(std::int32_t gameIndex, std::int32_t cost, std::int32_t remaining, const std::string& reason);
void RetryLostLevel(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& loseReason, bool wasAd);
void GetMoreShots(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd, const std::string& reason);
void RestartLevel(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd);
void UsedPowerup(std::int32_t gameIndex, const std::string& powerupName, std::int32_t remaining,
                 const std::string& allUsed);
void ShuffleShots(std::int32_t gameIndex, bool wasAd);
void PurchasedPowerup(const std::string& itemId, std::int32_t itemCount, std::int32_t gameIndex, std::int32_t cost,
                      std::int32_t remaining, std::int32_t prior);

}  // namespace Quorbit::PlayAnalytics
