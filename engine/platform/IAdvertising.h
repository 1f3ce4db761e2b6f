#pragma once
// The mobile advertising SDK as the game uses it: initialise once, then per ad unit a rewarded
// or interstitial advertisement that is loaded with a request, shown, and reports its course
// through events. Events are raised on the main thread; an implementation over an SDK that calls
// back on its own threads posts them there (MainThread::Post).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class AdKind { Rewarded, Interstitial };

const char* AdKindName(AdKind kind);

struct AdRequest {
  // Extra key/value texts passed to the ad networks, in order ("npa" = "1": non-personalised).
  std::vector<std::pair<std::string, std::string>> extras;

  AdRequest& AddExtra(std::string key, std::string value) {
    extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  // The last value given for `key`, nullptr when none.
  const std::string* Extra(std::string_view key) const;
};

struct AdResponseInfo {
  std::string responseId;
  std::string mediationAdapterClassName;
};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

class IFullScreenAd {
 public:
  virtual ~IFullScreenAd() = default;

  virtual AdKind kind() const = 0;
  virtual const std::string& adUnitId() const = 0;
  virtual void Load(const AdRequest& request) = 0;
  // Shows a loaded ad; one that is not loaded reports failedToShow.
  virtual void Show() = 0;
  virtual bool IsLoaded() const = 0;
  // Nothing until a load has succeeded.
  virtual std::optional<AdResponseInfo> GetResponseInfo() const = 0;
  // Lets the ad go; it raises nothing afterwards.
  virtual void Destroy() = 0;

  Event<> loaded;
  Event<const std::string&> failedToLoad;  // the SDK's error message
  Event<> opening;
  Event<const std::string&> failedToShow;
  Event<const AdReward&> earnedReward;  // rewarded ads only
  Event<> closed;
};

class IAdvertising {
 public:
  virtual ~IAdvertising() = default;

  // `onComplete` runs once, when the SDK and its mediation adapters are ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::shared_ptr<IFullScreenAd> CreateAd(AdKind kind, const std::string& adUnitId) = 0;
  // One privacy setting of a mediation network, e.g. ("Vungle", "consent", "denied").
  virtual void SetMediationSetting(const std::string& network, const std::string& key, const std::string& value) = 0;
};

}  // namespace engine
