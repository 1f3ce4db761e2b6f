#pragma once
// Advertising without an SDK: ads load and show as scripted. Load answers come from `loads`,
// show answers from `shows`; a test may also raise any event of an ad itself (FakeAd::Simulate*),
// for flows with their own timing (an ad closed 30 s after it opened).
//
// Calls recorded: "Initialize", "CreateAd Rewarded <unit>", "Load <unit> k=v ...", "Show <unit>",
// "Destroy <unit>", "SetMediationSetting <network> <key> <value>".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FakeService.h"
#include "engine/platform/IAdvertising.h"

namespace engine {

struct FakeAdLoad {
  bool success = true;
  std::string error;  // the failedToLoad message
  AdResponseInfo info{"fake-response", "FakeMediationAdapter"};
};

struct FakeAdShow {
  enum class Outcome {
    Completes,     // opening, the reward (rewarded ads with one), closed
    FailsToShow,   // failedToShow(error)
    NeverOpens,    // nothing at all
    OpensOnly,     // opening; the test raises the rest
  };
  Outcome outcome = Outcome::Completes;
  std::optional<AdReward> reward = AdReward{"coins", 1.0};
  std::string error = "The ad failed to show.";
};

class FakeAdvertising;

class FakeAd final : public IFullScreenAd, public std::enable_shared_from_this<FakeAd> {
 public:
  FakeAd(FakeAdvertising& owner, AdKind kind, std::string adUnitId);

  AdKind kind() const override { return kind_; }
  const std::string& adUnitId() const override { return adUnitId_; }
  void Load(const AdRequest& request) override;
  void Show() override;
  bool IsLoaded() const override { return loaded_; }
  std::optional<AdResponseInfo> GetResponseInfo() const override { return info_; }
  void Destroy() override;

  bool destroyed() const { return destroyed_; }
  // Raise the events as the SDK would (nothing once destroyed).
  void SimulateLoaded(AdResponseInfo info = {"fake-response", "FakeMediationAdapter"});
  void SimulateFailedToLoad(const std::string& error);
  void SimulateOpening();
  void SimulateFailedToShow(const std::string& error);
  void SimulateReward(AdReward reward);
  void SimulateClosed();

 private:
  // The fake that made this ad, while it lives.
  FakeAdvertising* Owner() const;

  FakeAdvertising* owner_;
  std::weak_ptr<const void> ownerLife_;
  AdKind kind_;
  std::string adUnitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
  std::optional<AdResponseInfo> info_;
};

class FakeAdvertising final : public IAdvertising, public FakeService {
 public:
  // Whether Initialize calls back (false: it never does).
  ScriptedReplies<bool> initializations{true};
  ScriptedReplies<FakeAdLoad> loads;
  ScriptedReplies<FakeAdShow> shows;

  void Initialize(std::function<void()> onComplete) override;
  bool IsInitialized() const override { return initialized_; }
  std::shared_ptr<IFullScreenAd> CreateAd(AdKind kind, const std::string& adUnitId) override;
  void SetMediationSetting(const std::string& network, const std::string& key, const std::string& value) override;

  // The ads created so far that are still held by someone, oldest first.
  std::vector<std::shared_ptr<FakeAd>> Ads() const;
  // The newest live ad of a unit, nullptr when none.
  std::shared_ptr<FakeAd> LastAd(const std::string& adUnitId) const;

 private:
  friend class FakeAd;
  using FakeService::Record;
  using FakeService::Life;

  bool initialized_ = false;
  std::vector<std::weak_ptr<FakeAd>> ads_;
};

}  // namespace engine
