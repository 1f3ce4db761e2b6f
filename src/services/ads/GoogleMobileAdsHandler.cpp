/*
 * Keeps one ad slot per rewarded placement and one for the interstitial, and moves each between
 * NotLoaded, Loading and Loaded. CreateAndLoad makes an SDK ad, wires it to its slot and requests
 * it; Release empties a slot. The SDK's notifications change the slots and the watching and reward
 * flags, while the two UserChose coroutines start a show and then poll those flags frame by frame
 * until it is over. Nothing loads until the callback given in Init has set initialized.
 */
#include "src/services/ads/GoogleMobileAdsHandler.h"

#include <exception>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/services/ads/AdUnitIds.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

constexpr const char* kRewardedName = "Rewarded Ad";
constexpr const char* kInterstitialName = "Interstitial Ad";

// An SDK advertisement behind the handler's adaptor; with no object every call does nothing.
class SdkAdAdaptor : public GoogleMobileAdsHandler::IAdAdaptor {
 public:
  explicit SdkAdAdaptor(std::shared_ptr<engine::IFullScreenAd> sdkAd) : ad(std::move(sdkAd)) {}
  // The qualified call names the version that runs, as virtual dispatch does not reach a derived
  // class from a destructor. It also silences an ad whose adaptor is dropped without a Release.
  ~SdkAdAdaptor() override { SdkAdAdaptor::Destroy(); }
  void Show() override {
    if (ad) ad->Show();
  }
  std::optional<engine::AdResponseInfo> GetResponseInfo() const override {
    return ad ? ad->GetResponseInfo() : std::nullopt;
  }
  void Destroy() override {
    if (ad) ad->Destroy();
  }

  std::shared_ptr<engine::IFullScreenAd> ad;
};

}  // namespace

class GoogleMobileAdsHandler::RewardedAdAdaptor final : public SdkAdAdaptor {
  using SdkAdAdaptor::SdkAdAdaptor;
};
class GoogleMobileAdsHandler::InterstitialAdAdaptor final : public SdkAdAdaptor {
  using SdkAdAdaptor::SdkAdAdaptor;
};

// Starting with a completed task lets a caller that awaits initialization() before Init, or after
// a first Init that found no service, go on at once.
GoogleMobileAdsHandler::GoogleMobileAdsHandler() : initializing_(engine::Task<>::CompletedTask()) {}

GoogleMobileAdsHandler::~GoogleMobileAdsHandler() {
  // The ads' notifications point at this handler: silence them before it goes.
  for (auto& [type, data] : rewardedAds_) Release(data);
  Release(interstitialAd_);
}

const std::vector<GoogleMobileAdsHandler::RewardedAdType>& GoogleMobileAdsHandler::RewardedAdTypes() {
  static const std::vector<RewardedAdType> types = [] {
    std::vector<RewardedAdType> all;
    // The loop needs placement values that run from 0 to OutOfLives without a gap. A placement
    // added after it has to become the new bound here and needs its name at the same index in the
    // AdUnitIds table.
    for (std::int32_t v = 0; v <= static_cast<std::int32_t>(RewardedAdType::OutOfLives); ++v)
      all.push_back(static_cast<RewardedAdType>(v));
    return all;
  }();
  return types;
}

std::string GoogleMobileAdsHandler::RewardedAdId(RewardedAdType type) {
  return ads::AdUnitIds::Current().Rewarded(static_cast<std::int32_t>(type));
}

std::string GoogleMobileAdsHandler::InterstitialAdId() { return ads::AdUnitIds::Current().interstitial; }

void GoogleMobileAdsHandler::SetAdIdsDocumentForTests(std::optional<std::string> json) {
  ads::AdUnitIds::SetDocumentForTests(std::move(json));
}

void GoogleMobileAdsHandler::Init() {
  initialized = false;
  auto service = engine::PlatformServices::Advertising();
  if (!service) {
    engine::Debug::LogWarning("GoogleMobileAdsHandler: no advertising service");
    return;
  }
  std::weak_ptr<const int> life = life_;
  service->Initialize([this, life] {
    if (life.expired()) return;
    // The consent settings go in before initialized turns true. CreateAndLoad refuses to work
    // until then, so no ad request from this handler precedes them.
    GDPRSetup();
    initialized = true;
  });
  initializing_ = WaitForInitialisation();
}

engine::Task<> GoogleMobileAdsHandler::WaitForInitialisation() {
  std::weak_ptr<const int> life = life_;
  // The order of the test matters: initialized is a member, so it may be read only once life has
  // shown that the handler still exists.
  while (!life.expired() && !initialized) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
}

void GoogleMobileAdsHandler::GDPRSetup() {
  auto service = engine::PlatformServices::Advertising();
  if (!service) return;
  // Every mediation network is told the user has not consented.
  service->SetMediationSetting("AdColony", "gdprRequired", "true");
  service->SetMediationSetting("AdColony", "gdprConsentString", "0");
  service->SetMediationSetting("AppLovin", "initialize", "true");
  service->SetMediationSetting("AppLovin", "hasUserConsent", "false");
  service->SetMediationSetting("AppLovin", "isAgeRestrictedUser", "true");
  service->SetMediationSetting("IronSource", "consent", "false");
  service->SetMediationSetting("EngineVendorAds", "consent", "false");
  service->SetMediationSetting("Vungle", "consent", "denied");
}

GoogleMobileAdsHandler::AdData& GoogleMobileAdsHandler::GetRewardedAdData(RewardedAdType type) {
  // The first question about a placement creates an empty NotLoaded slot. The reference stays
  // valid while other slots are added, which the show flow relies on when it keeps one across its
  // waits.
  return rewardedAds_[type];
}

void GoogleMobileAdsHandler::Release(AdData& data) {
  // The ad is taken out and the state reset before Destroy runs, so code reached from it already
  // finds the slot empty. retryCount and timeAtLastLoad are kept, which leaves the retry limit and
  // the throttle in force.
  auto ad = std::move(data.ad);
  data.ad = nullptr;
  data.state = AdState::NotLoaded;
  if (ad) ad->Destroy();
}

void GoogleMobileAdsHandler::CreateAndLoadRewardedAd(RewardedAdType type, bool force) {
  CreateAndLoad(GetRewardedAdData(type), true, type, force);
}

void GoogleMobileAdsHandler::CreateAndLoadInterstitialAd(bool force) {
  CreateAndLoad(interstitialAd_, false, std::nullopt, force);
}

// type must be set when rewarded is true, as it is dereferenced; the interstitial passes nullopt.
// A slot that is already Loaded is not skipped: its ad is destroyed and replaced.
void GoogleMobileAdsHandler::CreateAndLoad(AdData& data, bool rewarded, std::optional<RewardedAdType> type,
                                           bool force) {
  if (!initialized) return;
  if (data.state == AdState::Loading) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Repeated unforced questions therefore do not cause a request each time. After a load at 12.0
  // seconds, a call at 16.0 is dropped and one at 17.0 goes through.
  if (!force && now - data.timeAtLastLoad < kRefreshInterval) return;
  data.state = AdState::Loading;
  const std::string unit = rewarded ? RewardedAdId(*type) : InterstitialAdId();
  try {
    auto service = engine::PlatformServices::Advertising();
    // A missing service or ad is thrown so that it ends in the catch below, which puts the slot
    // back to NotLoaded. Left at Loading, the slot would refuse later loads.
    if (!service) throw std::runtime_error("no advertising service");
    auto sdkAd = service->CreateAd(rewarded ? engine::AdKind::Rewarded : engine::AdKind::Interstitial, unit);
    if (!sdkAd) throw std::runtime_error("the advertising service made no ad for " + unit);
    // The earlier ad is let go before the new one can report anything.
    auto previous = std::move(data.ad);
    if (previous) previous->Destroy();
    if (rewarded) {
      data.ad = std::make_shared<RewardedAdAdaptor>(sdkAd);
    } else {
      data.ad = std::make_shared<InterstitialAdAdaptor>(sdkAd);
    }
    // The handler destroys every ad it lets go (and all of them when it goes), so the
    // notifications never reach a gone handler or a placement that moved on.
    AdData* slot = &data;  // map entries stay put
    sdkAd->loaded.Add([this, slot] { OnLoaded(*slot); });
    sdkAd->failedToLoad.Add([this, slot, type](const std::string& error) { OnFailedToLoad(*slot, type, error); });
    sdkAd->opening.Add([slot] { slot->opened = true; });
    if (rewarded) {
      const RewardedAdType placement = *type;
      sdkAd->failedToShow.Add([this, placement](const std::string&) {
        CreateAndLoadRewardedAd(placement, true);
        watchingRewardedAd = false;
      });
      sdkAd->earnedReward.Add([this](const engine::AdReward& reward) { rewardUser = reward.amount > 0.0; });
      sdkAd->closed.Add([this, placement] {
        // Forced, since an ad may close less than 5 seconds after its load was requested. The new
        // load leaves opened as it is, so a show still in its opening wait finds it true
        // afterwards and returns the reward result.
        CreateAndLoadRewardedAd(placement, true);
        watchingRewardedAd = false;
      });
    } else {
      sdkAd->closed.Add([this] {
        CreateAndLoadInterstitialAd(true);
        watchingInterstitialAd = false;
      });
    }
    // Set only once an SDK ad exists, so a failure to create one does not start the throttle.
    data.timeAtLastLoad = now;
    engine::AdRequest request;
    // The npa extra asks Google for non-personalised ads, in line with the consent settings in
    // GDPRSetup.
    request.AddExtra("npa", "1");
    sdkAd->Load(request);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("GoogleMobileAdsHandler: load of ") + unit + " failed: " + e.what());
    Release(data);
  }
}

void GoogleMobileAdsHandler::OnLoaded(AdData& data) {
  data.state = AdState::Loaded;
  data.retryCount = 0;
}

void GoogleMobileAdsHandler::OnFailedToLoad(AdData& data, std::optional<RewardedAdType> type,
                                            const std::string& error) {
  AnalyticsManager::AdFailed(type ? kRewardedName : kInterstitialName, error, "", "Failed to load");
  Release(data);  // destroys the raising ad; it raises nothing more
  data.retryCount += 1;
  // With kRetryCount at 3, the first and second failures in a row load again at once and the third
  // stops. Only OnLoaded sets the count back to 0, so until a load succeeds each later request
  // gets a single attempt.
  if (data.retryCount < kRetryCount) {
    if (type) {
      CreateAndLoadRewardedAd(*type, true);
    } else {
      CreateAndLoadInterstitialAd(true);
    }
  }
}

bool GoogleMobileAdsHandler::IsRewardedAdLoaded(RewardedAdType type) {
  AdData& data = GetRewardedAdData(type);
  // A load in progress answers false without starting another. An empty slot asks for a throttled
  // load, whose outcome a later call sees.
  if (data.ad && data.state != AdState::NotLoaded) return data.state == AdState::Loaded;
  CreateAndLoadRewardedAd(type, false);
  return false;
}

bool GoogleMobileAdsHandler::IsInterstitialAdLoaded() {
  if (interstitialAd_.ad && interstitialAd_.state != AdState::NotLoaded) return interstitialAd_.state == AdState::Loaded;
  CreateAndLoadInterstitialAd(false);
  // The state is read again after the request, so a load that completes within the call counts at
  // once.
  return interstitialAd_.state == AdState::Loaded;
}

void GoogleMobileAdsHandler::CheckAndRefreshAllRewardedAds() {
  for (RewardedAdType type : RewardedAdTypes()) {
    const AdData& data = GetRewardedAdData(type);
    if (!data.ad || data.state == AdState::NotLoaded) CreateAndLoadRewardedAd(type, true);
  }
}

void GoogleMobileAdsHandler::CheckAndRefreshInterstitialAd() {
  if (!interstitialAd_.ad || interstitialAd_.state == AdState::NotLoaded) CreateAndLoadInterstitialAd(true);
}

engine::Task<> GoogleMobileAdsHandler::WaitOpenTimeout() {
  // The deadline is in clock ticks and is checked once per frame, so the wait can run over by up
  // to a frame.
  const std::int64_t deadline =
      engine::Clock::UtcNowTicks() + static_cast<std::int64_t>(kOpenTimeoutSeconds * engine::kTicksPerSecond);
  while (engine::Clock::UtcNowTicks() < deadline) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
}

namespace {
void ReportFailedToOpen(const char* adType, const std::shared_ptr<GoogleMobileAdsHandler::IAdAdaptor>& shown) {
  // An ad without response information still failed to open: report it with empty texts.
  const auto info = shown ? shown->GetResponseInfo() : std::nullopt;
  AnalyticsManager::AdFailed(adType, info ? info->responseId : "", info ? info->mediationAdapterClassName : "",
                             "Failed to open");
}
}  // namespace

engine::Task<bool> GoogleMobileAdsHandler::UserChoseToWatchRewardedAd(RewardedAdType type) {
  watchingRewardedAd = true;
  // Cleared before Show, like opened below, so that a reward from an earlier ad does not count for
  // this one.
  rewardUser = false;
  AdData& data = GetRewardedAdData(type);
  data.opened = false;
  if (!data.ad || data.state != AdState::Loaded) {
    AnalyticsManager::AdFailed(kRewardedName, "", "", "Tried to show a failed to load ad");
  } else {
    // Held here because a notification during the wait can put a new ad into the slot, while the
    // failure report needs the one that was shown.
    auto shown = data.ad;
    shown->Show();
    auto waiting = WaitOpenTimeout();  // named first: see Task.h
    co_await waiting;
    if (data.opened) {
      // An ad that closed during the opening wait has already cleared the flag, so the loop ends
      // without a further frame.
      while (watchingRewardedAd) {
        auto frame = engine::Yield();  // named first: see Task.h
        co_await frame;
      }
      co_return rewardUser;
    }
    ReportFailedToOpen(kRewardedName, shown);
  }
  // No new load here: the next question or refresh starts one.
  Release(data);
  watchingRewardedAd = false;
  co_return false;
}

engine::Task<> GoogleMobileAdsHandler::UserChoseToWatchInterstitialAd() {
  watchingInterstitialAd = true;
  AdData& data = interstitialAd_;
  data.opened = false;
  if (!data.ad || data.state != AdState::Loaded) {
    Release(data);
    watchingInterstitialAd = false;
    AnalyticsManager::AdFailed(kInterstitialName, "", "", "Tried to show a failed to load ad");
    co_return;
  }
  auto shown = data.ad;
  shown->Show();
  auto waiting = WaitOpenTimeout();  // named first: see Task.h
  co_await waiting;
  if (!data.opened) {
    ReportFailedToOpen(kInterstitialName, shown);
    Release(data);
    // Unlike the rewarded flow, this one asks for a replacement at once, forced because the last
    // load may be recent.
    CreateAndLoadInterstitialAd(true);
    watchingInterstitialAd = false;
    co_return;
  }
  while (watchingInterstitialAd) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  }
}

}  // namespace Quorbit
