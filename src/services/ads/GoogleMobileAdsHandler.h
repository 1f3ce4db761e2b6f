#pragma once
// Rewarded and interstitial advertisements over the platform's advertising service: one ad per
// rewarded placement and one interstitial, loaded with throttling and retries, shown on the
// player's request. Created by the start-up sequence (Init starts the service and returns at
// once) and handed to the root view and the screens that show advertisements. The operations the
// screens call are virtual so a port or a test can stand in its own handler. Main thread only:
// the SDK's notifications arrive there and only change states and flags and start loads; the
// show flows read them once per frame.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/platform/IAdvertising.h"

namespace Quorbit {

class GoogleMobileAdsHandler {
 public:
  enum class RewardedAdType : std::int32_t {
    BoostLevelRewards = 0,
    CanisterSpeedUp = 1,
    DailyRewardsBonusShot = 2,
    YubExtraShots = 3,
    InStoreBonus = 4,
    OutOfShots = 5,
    Pushdown = 6,
    ShuffleShots = 7,
    GetMoreShots = 8,
    OutOfLives = 9,
  };
  enum class AdState : std::int32_t { NotLoaded = 0, Loading = 1, Loaded = 2 };

  // One SDK advertisement as the handler uses it. Destroy silences the ad for good: every ad the
  // handler lets go is destroyed, so a late notification of an abandoned load changes nothing.
  class IAdAdaptor {
   public:
    virtual ~IAdAdaptor() = default;
    virtual void Show() = 0;
    virtual std::optional<engine::AdResponseInfo> GetResponseInfo() const = 0;
    virtual void Destroy() = 0;
  };
  class RewardedAdAdaptor;
  class InterstitialAdAdaptor;

  struct AdData {
    std::shared_ptr<IAdAdaptor> ad;
    AdState state = AdState::NotLoaded;
    std::int32_t retryCount = 0;
    bool opened = false;
    float timeAtLastLoad = 0.0f;  // seconds since application start
  };

  static constexpr std::int32_t kRetryCount = 3;
  static constexpr float kRefreshInterval = 5.0f;
  // How long a shown advertisement may take to open; the show always waits this long.
  static constexpr double kOpenTimeoutSeconds = 5.0;
  static constexpr const char* kUnkownAdUnitId = "unexpected_platform";
  static constexpr const char* kAdIdsAddress = "Data/Settings/Ads.json";

  GoogleMobileAdsHandler();
  virtual ~GoogleMobileAdsHandler();
  GoogleMobileAdsHandler(const GoogleMobileAdsHandler&) = delete;
  GoogleMobileAdsHandler& operator=(const GoogleMobileAdsHandler&) = delete;

  // Starts the advertising service's initialisation; `initialization()` ends the frame after the
  // service has reported it is ready and the consent settings are applied.
  virtual void Init();
  virtual bool IsRewardedAdLoaded(RewardedAdType type);
  virtual bool IsInterstitialAdLoaded();
  virtual bool IsWatchingAd() const { return watchingRewardedAd || watchingInterstitialAd; }
  // Forced loads of every placement without a loaded or loading ad (the hub calls it on reveal).
  virtual void CheckAndRefreshAllRewardedAds();
  virtual void CheckAndRefreshInterstitialAd();
  // Shows the placement's ad and gives whether the reward was earned; false when none is loaded
  // or it does not open within kOpenTimeoutSeconds (reported as "AdFailed").
  virtual engine::Task<bool> UserChoseToWatchRewardedAd(RewardedAdType type);
  // The same for the interstitial; completes when it is over or could not be shown.
  virtual engine::Task<> UserChoseToWatchInterstitialAd();

  const engine::Task<>& initialization() const { return initializing_; }
  bool initialized = false;
  bool watchingRewardedAd = false;
  bool watchingInterstitialAd = false;
  bool rewardUser = false;

  AdData& GetRewardedAdData(RewardedAdType type);
  AdData& GetInterstitialAdData() { return interstitialAd_; }
  void CreateAndLoadRewardedAd(RewardedAdType type, bool force);
  void CreateAndLoadInterstitialAd(bool force);

  // Every placement, ascending.
  static const std::vector<RewardedAdType>& RewardedAdTypes();
  // The build's ad-unit ids, read once from kAdIdsAddress ("unexpected_platform" when missing).
  static std::string RewardedAdId(RewardedAdType type);
  static std::string InterstitialAdId();
  // Replaces the ids as if read from a document of that text (tests, ports); nullopt re-reads.
  static void SetAdIdsDocumentForTests(std::optional<std::string> json);

 private:
  void GDPRSetup();
  engine::Task<> WaitForInitialisation();
  engine::Task<> WaitOpenTimeout();
  void CreateAndLoad(AdData& data, bool rewarded, std::optional<RewardedAdType> type, bool force);
  // Lets the ad go (destroyed) and leaves the placement NotLoaded.
  static void Release(AdData& data);
  void OnLoaded(AdData& data);
  void OnFailedToLoad(AdData& data, std::optional<RewardedAdType> type, const std::string& error);

  std::map<RewardedAdType, AdData> rewardedAds_;
  AdData interstitialAd_;
  engine::Task<> initializing_;
  // Expires with the handler, so an SDK callback that comes after it is dropped.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
