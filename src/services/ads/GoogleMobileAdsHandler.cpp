#include "src/services/ads/GoogleMobileAdsHandler.h"

#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Event.h"
#include "engine/platform/IAdvertising.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

std::string GoogleMobileAdsHandler::AdUnitId(RewardedAdType type) {
  return "rewarded-" + std::to_string(static_cast<std::int32_t>(type));
}

void GoogleMobileAdsHandler::Init() {
  if (auto ads = engine::PlatformServices::Advertising()) ads->Initialize([] {});
}

std::shared_ptr<engine::IFullScreenAd> GoogleMobileAdsHandler::EnsureAd(bool rewarded, const std::string& unit) {
  auto& ad = ads_[unit];
  if (ad && (ad->IsLoaded() || loading_[unit])) return ad;
  auto service = engine::PlatformServices::Advertising();
  if (!service) return nullptr;
  if (!ad) {
    ad = service->CreateAd(rewarded ? engine::AdKind::Rewarded : engine::AdKind::Interstitial, unit);
    if (!ad) return nullptr;
    // The handler owns the ad, so the ad's events never outlive it.
    auto* self = this;
    ad->loaded.Add([self, unit] { self->loading_[unit] = false; });
    ad->failedToLoad.Add([self, unit](const std::string&) { self->loading_[unit] = false; });
  }
  loading_[unit] = true;
  ad->Load(engine::AdRequest{});
  return ad;
}

void GoogleMobileAdsHandler::Forget(const std::string& unit) {
  auto it = ads_.find(unit);
  if (it == ads_.end()) return;
  if (it->second) it->second->Destroy();
  ads_.erase(it);
  loading_.erase(unit);
}

bool GoogleMobileAdsHandler::IsRewardedAdLoaded(RewardedAdType type) {
  const std::string unit = AdUnitId(type);
  auto it = ads_.find(unit);
  if (it != ads_.end() && it->second && it->second->IsLoaded()) return true;
  // A load started by this question answers a later one, even when it finished at once.
  EnsureAd(true, unit);
  return false;
}

bool GoogleMobileAdsHandler::IsInterstitialAdLoaded() {
  auto ad = EnsureAd(false, kInterstitialUnit);
  return ad && ad->IsLoaded();
}

engine::Task<bool> GoogleMobileAdsHandler::Show(std::shared_ptr<engine::IFullScreenAd> ad, std::string placement) {
  const std::string unit = ad->adUnitId();
  engine::TaskCompletionSource<bool> closed;
  bool opened = false;
  bool earned = false;
  // Declared after the flags they write, so they go first when the frame ends.
  engine::EventToken onOpening = ad->opening.Subscribe([&opened] { opened = true; });
  engine::EventToken onReward = ad->earnedReward.Subscribe([&earned](const engine::AdReward&) { earned = true; });
  engine::EventToken onClosed = ad->closed.Subscribe([closed] { closed.TrySetResult(true); });
  engine::EventToken onFailed = ad->failedToShow.Subscribe([closed](const std::string&) { closed.TrySetResult(false); });
  watching_ = true;
  ad->Show();
  const std::int64_t start = engine::Clock::MonotonicNanos();
  while (!opened && !closed.Task().IsCompleted() &&
         engine::Clock::MonotonicNanos() - start < static_cast<std::int64_t>(kOpenTimeoutSeconds * 1e9)) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
  if (!opened) {
    watching_ = false;
    AnalyticsManager::AdFailed(placement, "Failed to open");
    Forget(unit);
    co_return false;
  }
  auto ending = closed.Task();  // named first: see Task.h
  const bool showed = co_await ending;
  watching_ = false;
  Forget(unit);  // a shown ad is used up; the next question loads a new one
  co_return showed && earned;
}

engine::Task<bool> GoogleMobileAdsHandler::UserChoseToWatchRewardedAd(RewardedAdType type) {
  const std::string unit = AdUnitId(type);
  auto it = ads_.find(unit);
  if (it == ads_.end() || !it->second || !it->second->IsLoaded()) {
    AnalyticsManager::AdFailed(unit, "Tried to show a failed to load ad");
    Forget(unit);
    co_return false;
  }
  auto showing = Show(it->second, unit);  // named first: see Task.h
  co_return co_await showing;
}

engine::Task<> GoogleMobileAdsHandler::UserChoseToWatchInterstitialAd() {
  auto it = ads_.find(kInterstitialUnit);
  if (it == ads_.end() || !it->second || !it->second->IsLoaded()) {
    AnalyticsManager::AdFailed(kInterstitialUnit, "Tried to show a failed to load ad");
    Forget(kInterstitialUnit);
    co_return;
  }
  auto showing = Show(it->second, kInterstitialUnit);  // named first: see Task.h
  co_await showing;
}

}  // namespace Quorbit
