#pragma once
// Rewarded and interstitial advertisements over the platform's advertising service: one ad per
// rewarded placement and one interstitial, loaded on demand, shown on the player's request.
// Created by the start-up sequence (Init starts the service and returns at once) and handed to
// the root view and the screens that show advertisements. The operations are virtual so a port
// or a test can stand in its own handler. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"

namespace engine {
class IFullScreenAd;
}

namespace Quorbit {

class GoogleMobileAdsHandler {
 public:
  enum class RewardedAdType : std::int32_t {
    OutOfShots = 5,
    Pushdown = 6,
    ShuffleShots = 7,
    GetMoreShots = 8,
    OutOfLives = 9,
  };
  // How long a shown advertisement may take to open.
  static constexpr double kOpenTimeoutSeconds = 5.0;

  GoogleMobileAdsHandler() = default;
  virtual ~GoogleMobileAdsHandler() = default;
  GoogleMobileAdsHandler(const GoogleMobileAdsHandler&) = delete;
  GoogleMobileAdsHandler& operator=(const GoogleMobileAdsHandler&) = delete;

  // Starts the advertising service's initialisation; nothing to wait for.
  virtual void Init();
  // True when the placement's ad is loaded; otherwise starts a load (unless one runs) and false.
  virtual bool IsRewardedAdLoaded(RewardedAdType type);
  // True when the interstitial is loaded; otherwise starts a load (unless one runs) and false.
  virtual bool IsInterstitialAdLoaded();
  virtual bool IsWatchingAd() const { return watching_; }
  // Shows the placement's ad and gives whether the reward was earned; false when none is loaded
  // or it does not open within kOpenTimeoutSeconds (reported as "AdFailed").
  virtual engine::Task<bool> UserChoseToWatchRewardedAd(RewardedAdType type);
  // The same for the interstitial; completes when it is over or could not be shown.
  virtual engine::Task<> UserChoseToWatchInterstitialAd();

  static std::string AdUnitId(RewardedAdType type);
  static constexpr const char* kInterstitialUnit = "interstitial";

 private:
  std::shared_ptr<engine::IFullScreenAd> EnsureAd(bool rewarded, const std::string& unit);
  engine::Task<bool> Show(std::shared_ptr<engine::IFullScreenAd> ad, std::string placement);
  void Forget(const std::string& unit);

  std::map<std::string, std::shared_ptr<engine::IFullScreenAd>> ads_;
  std::map<std::string, bool> loading_;
  bool watching_ = false;
};

}  // namespace Quorbit
