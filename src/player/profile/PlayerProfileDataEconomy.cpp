// Economy rules of the profile: rewards, powerups, purchases, the advertisement windows, the daily
// advertisement prize, the hub-popping day counter and the daily-reward reshuffle.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Numeric.h"
#include "engine/log/Log.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/Random.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/WeightedGroup.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

std::int64_t NowTicks() { return TimeUtil::OnlineTime().Ticks(); }

// Returns a copy, so callers need not keep the settings alive. Without settings, the limiters' own
// defaults apply.
AdLimiters CurrentAdLimiters() {
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  return sku && sku->settings.adLimiters ? *sku->settings.adLimiters : AdLimiters{};
}

// The smallest number of whole periods that brings `end` to `now` or past it.
std::int64_t PeriodsToReach(std::int64_t end, std::int64_t now, std::int64_t period) {
  // Needs a period other than 0, as it divides by it. A gap of 25 with a period of 10 gives 2 + 1
  // = 3 periods; a gap of 20 gives exactly 2.
  const std::int64_t gap = now - end;
  return gap / period + (gap % period != 0 ? 1 : 0);
}

}  // namespace

// Money and pomblestones are added whatever their sign, but only positive amounts are reported.
void PlayerProfileData::AwardReward(const RewardPackage* reward, const std::string& from) {
  if (reward == nullptr) return;
  // Every counter stops at its type's limit: huge rewards never wrap it negative.
  virezeMoney = engine::SaturatingAdd(virezeMoney, reward->virezeMoney);
  if (reward->virezeMoney > 0) AnalyticsManager::GainedVirezeMoney(reward->virezeMoney, from);
  redereRtones = engine::SaturatingAdd(redereRtones, reward->pomblestones);
  if (reward->pomblestones > 0) AnalyticsManager::GainedRederertones(reward->pomblestones, from);
  // Uncapped and unreported, unlike AddLives: a reward may lift lives above the regeneration cap.
  lives = engine::SaturatingAdd(lives, reward->lives);
  // Regeneration is settled after the reward's lives are in, so it fills only what is still
  // missing below 5: with 3 lives, 1 awarded and 2 hours owed, the result is 5.
  const std::int64_t now = NowTicks();
  CheckAndUpdateLives(now);
  // Widened to 64 bits before multiplying, since minutes in ticks soon pass the 32-bit range. A
  // reward of 0 minutes moves an expired end up to now, which still counts as inactive because the
  // check is strictly less.
  infiniteLivesTicks =
      engine::SaturatingAdd(std::max(infiniteLivesTicks, now), std::int64_t{reward->infiniteLifeTime} * TICKS_PER_MINUTE);
  if (reward->pombletonium > 0) {
    AddPombletoniumToCanister(reward->pombletonium);
    // The full amount, whether or not the canisters could take it all.
    AnalyticsManager::GainedPombletonium(reward->pombletonium, from);
  }
  for (const auto& [type, count] : reward->powerups) {
    if (count <= 0) continue;
    AwardPowerup(type, count);
    AnalyticsManager::GainedPowerup(PowerupsEnumUtil::AsString(type), count, from);
  }
  // The sign decides: positive removes the ads, negative brings them back, and 0 leaves the flag
  // alone.
  if (reward->removeAds > 0) removeInterstitialAds = true;
  if (reward->removeAds < 0) removeInterstitialAds = false;
}

void PlayerProfileData::AwardPowerup(PowerUpType type, std::int32_t increment) {
  // The first award of a type creates its entry at 0, which also fixes its place in the saved
  // order.
  auto& count = powerUpsCount[type];
  count = engine::SaturatingAdd(count, increment);
}

std::int32_t PlayerProfileData::GetPowerupCount(PowerUpType type) const {
  // Looks up with find, not the index operator, so asking about a type never adds an entry.
  const auto it = powerUpsCount.find(type);
  return it == powerUpsCount.end() ? 0 : it->second;
}

void PlayerProfileData::OnPurchaseStoreItem(const std::string& storeItemId) {
  if (!purchasedStoreItems.contains(storeItemId)) purchasedStoreItems.insert(storeItemId);
}

bool PlayerProfileData::HasPurchasedStoreItem(const std::string& storeItemId) const {
  return purchasedStoreItems.contains(storeItemId);
}

// Both lists count as granted, so an id is still recognised after it is confirmed. An empty id
// never matches.
bool PlayerProfileData::GrantLedger::Contains(std::string_view transactionId) const {
  if (transactionId.empty()) return false;
  return std::find(unconfirmed.begin(), unconfirmed.end(), transactionId) != unconfirmed.end() ||
         std::find(confirmed.begin(), confirmed.end(), transactionId) != confirmed.end();
}

void PlayerProfileData::GrantLedger::AddUnconfirmed(const std::string& transactionId) {
  if (transactionId.empty() || Contains(transactionId)) return;
  unconfirmed.push_back(transactionId);
}

// Erasing before appending keeps the id unique and moves a repeated confirmation to the newest
// end. An id that was never in unconfirmed is recorded too.
void PlayerProfileData::GrantLedger::MarkConfirmed(const std::string& transactionId) {
  if (transactionId.empty()) return;
  std::erase(unconfirmed, transactionId);
  std::erase(confirmed, transactionId);
  confirmed.push_back(transactionId);
  // Drops from the front, where the oldest ids are: at 101 entries the first one goes.
  if (confirmed.size() > kConfirmedKept)
    confirmed.erase(confirmed.begin(), confirmed.end() - static_cast<std::ptrdiff_t>(kConfirmedKept));
}

bool PlayerProfileData::HasPurchasedAnyStoreItems() const {
  return !purchasedStoreItems.empty() || removeInterstitialAds;
}

// A window never started is set one tick in the past, so it falls through to the renewal below and
// gets its first full period. With 4-hour periods and an end 9 hours ago, 3 periods are added and
// the window ends 3 hours from now.
void PlayerProfileData::CheckAndUpdatePombletoniumAdWatchTimer() {
  const std::int64_t now = NowTicks();
  if (pombletoniumAdWatchTime_ == 0) pombletoniumAdWatchTime_ = now - 1;
  if (pombletoniumAdWatchTime_ >= now) return;
  const std::int64_t period = std::int64_t{CurrentAdLimiters().pombletoniumAdRefreshHours} * TICKS_PER_HOUR;
  pombletoniumAdWatchCount_ = 0;
  // This return also keeps a zero period away from the division in PeriodsToReach.
  if (period <= 0) {
    // A window of no length could never be passed: it simply ends now.
    pombletoniumAdWatchTime_ = now;
    return;
  }
  // Whole periods from the window's first start, all at once.
  pombletoniumAdWatchTime_ += PeriodsToReach(pombletoniumAdWatchTime_, now, period) * period;
}

bool PlayerProfileData::IsPombletoniumAdWatchAvailable() {
  CheckAndUpdatePombletoniumAdWatchTimer();
  return pombletoniumAdWatchCount_ < CurrentAdLimiters().pombletoniumAdCap;
}

std::int64_t PlayerProfileData::TimeTillNextPombletoniumAdWatch() const { return pombletoniumAdWatchTime_ - NowTicks(); }

void PlayerProfileData::ConsumePombletoniumAdWatch() {
  // Renewing first counts this view in the current window; otherwise the next renewal would wipe
  // it.
  CheckAndUpdatePombletoniumAdWatchTimer();
  ++pombletoniumAdWatchCount_;
}

// Works on a countdown: each call takes off the time since the last one. With 2 ads used, 3 hours
// left and the last check 5 hours ago, the rest falls below 0, so count and time both go to 0.
// While no ad is used, lastChecked restarts at now and nothing is taken off.
void PlayerProfileData::UpdateBonusAdWindow(BonusAdWindow& window, std::int64_t currentTime) {
  if (window.lastChecked == 0 || window.count == 0) window.lastChecked = currentTime;
  const std::int64_t period = std::int64_t{CurrentAdLimiters().bonusRewardsAdRefreshHours} * TICKS_PER_HOUR;
  // If the settings shorten the period, a longer countdown already saved is cut down to it.
  if (window.refreshTime > period) window.refreshTime = period;
  if (window.lastChecked < currentTime) {
    window.refreshTime -= currentTime - window.lastChecked;
    // Exactly 0 left keeps the count; the window is over only once it is passed.
    if (window.refreshTime < 0) {
      window.count = 0;
      window.refreshTime = 0;
    }
  }
  // Set even when the clock went back; that step takes nothing off, and counting goes on from the
  // earlier time.
  window.lastChecked = currentTime;
}

void PlayerProfileData::CheckAndUpdateAdRefreshTime(std::int64_t currentTime) {
  BonusAdWindow window{bonusAdCount_, bonusAdRefreshTime_, lastCheckedBonusAdRefreshTime_};
  UpdateBonusAdWindow(window, currentTime);
  bonusAdCount_ = window.count;
  bonusAdRefreshTime_ = window.refreshTime;
  lastCheckedBonusAdRefreshTime_ = window.lastChecked;
}

bool PlayerProfileData::hasBonusAdInventory() {
  CheckAndUpdateAdRefreshTime(NowTicks());
  return bonusAdCount_ < CurrentAdLimiters().bonusRewardsAdCap;
}

bool PlayerProfileData::BonusAdInventoryAsOfNow() const {
  // Updates a copy that is then dropped, so the answer matches hasBonusAdInventory while the
  // profile stays as it was.
  BonusAdWindow window{bonusAdCount_, bonusAdRefreshTime_, lastCheckedBonusAdRefreshTime_};
  UpdateBonusAdWindow(window, NowTicks());
  return window.count < CurrentAdLimiters().bonusRewardsAdCap;
}

void PlayerProfileData::UseBonusAd(std::int32_t count) {
  // Brought up to date first, so an expired window is back at 0 and this use opens a new one.
  // Later uses in the same window leave its countdown alone.
  CheckAndUpdateAdRefreshTime(NowTicks());
  if (bonusAdCount_ == 0)
    bonusAdRefreshTime_ = std::int64_t{CurrentAdLimiters().bonusRewardsAdRefreshHours} * TICKS_PER_HOUR;
  bonusAdCount_ += count;
}

std::int64_t PlayerProfileData::GetBonusAdRefreshTime() {
  CheckAndUpdateAdRefreshTime(NowTicks());
  return bonusAdRefreshTime_;
}

std::int32_t PlayerProfileData::AdWatchPrizeDayNumber() const {
  // Single precision, as the prize day has always been measured.
  const float days = std::floor(static_cast<float>(NowTicks() - startDate) / static_cast<float>(TICKS_PER_DAY));
  // The upper bound is the largest float below 2^31; converting anything beyond the integer range
  // would be undefined.
  return static_cast<std::int32_t>(std::clamp(days, -2147483648.0f, 2147483520.0f));
}

// At or past today's number counts as claimed, so a clock that moves back does not reopen a prize.
bool PlayerProfileData::HasClaimedAdWatchPrize() const { return adWatchPrizeCount >= AdWatchPrizeDayNumber(); }

RewardPackage PlayerProfileData::GetNextAdWatchPrize() const {
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  if (!sku || sku->rewards.randomAdWatchPrizes.empty()) return RewardPackage();
  const std::int32_t day = AdWatchPrizeDayNumber();
  WeightedGroup<RewardData> group;
  for (const RewardWeightings& prize : sku->rewards.randomAdWatchPrizes) group.Add(prize.reward, prize.weight);
  // Seeding with the day number repeats the same draw all day, as long as the prize list and its
  // weights stay the same.
  group.SetSeed(day);
  return RewardPackage({group.GetRandom()}, day);
}

// Stores today's day number, not a running count, and hands out nothing itself.
void PlayerProfileData::ClaimAdwatchPrize() { adWatchPrizeCount = AdWatchPrizeDayNumber(); }

std::int32_t PlayerProfileData::GetPlayModeRewardCount(std::int64_t currentTime) {
  if (playModePombleRewardTime == 0) {
    playModePombleRewardTime = currentTime;
    return playModePombleRewardCount;
  }
  // An end 2.5 days ago moves on by 3 days, to half a day from now, and both counters restart. At
  // exactly the end the old counts still hold.
  if (playModePombleRewardTime < currentTime) {
    playModePombleRewardCount = 0;
    currentPlayModePopCount = 0;
    // Whole days at once, so the day keeps its time of day however long the player was away.
    playModePombleRewardTime += PeriodsToReach(playModePombleRewardTime, currentTime, TICKS_PER_DAY) * TICKS_PER_DAY;
  }
  return playModePombleRewardCount;
}

// Shuffles in place by swapping each slot with itself or a later one, so every reward stays in the
// list exactly once. The arrays have nine entries, so j must stay below 9.
void PlayerProfileData::ResetDailyRewards() {
  ++currentJackpot;
  Random random;
  for (std::int32_t i = 0; i < 9; ++i) {
    const std::int32_t j = random.Next(i, 9);
    std::swap(dailyRewards[static_cast<std::size_t>(i)], dailyRewards[static_cast<std::size_t>(j)]);
    dailyRewardsOpened[static_cast<std::size_t>(i)] = false;
  }
}

}  // namespace Quorbit
