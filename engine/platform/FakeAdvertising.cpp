/*
 * Plays the part of an ad network: the advertising object records calls and creates ads, and an ad
 * answers Load and Show from replies scripted on that object. Each accepted call draws its reply
 * when made and hands it to DeliverWhenReady, whose handler raises the events through the Simulate
 * methods. Ads point back to their creator and the creator holds them weakly, so neither keeps the
 * other alive.
 */
#include "engine/platform/FakeAdvertising.h"

namespace engine {

FakeAd::FakeAd(FakeAdvertising& owner, AdKind kind, std::string adUnitId)
    : owner_(&owner), ownerLife_(owner.Life()), kind_(kind), adUnitId_(std::move(adUnitId)) {}

// The raw owner_ may be used only through this check: ownerLife_ expires with the fake, after
// which Load and Show do nothing.
FakeAdvertising* FakeAd::Owner() const { return ownerLife_.expired() ? nullptr : owner_; }

void FakeAd::Load(const AdRequest& request) {
  FakeAdvertising* owner = Owner();
  if (!owner || destroyed_) return;
  std::string call = "Load " + adUnitId_;
  for (const auto& [k, v] : request.extras) call += " " + k + "=" + v;
  owner->Record(std::move(call));
  // A reload makes the ad not ready until its answer arrives; info_ keeps the previous response
  // meanwhile.
  loaded_ = false;
  std::weak_ptr<const void> self = shared_from_this();
  DeliverWhenReady(owner->loads.Next(), self, [this](FakeAdLoad answer) {
    auto keep = shared_from_this();  // a handler may drop the last reference
    if (answer.success) {
      SimulateLoaded(std::move(answer.info));
    } else {
      SimulateFailedToLoad(answer.error);
    }
  });
}

void FakeAd::Show() {
  FakeAdvertising* owner = Owner();
  if (!owner || destroyed_) return;
  owner->Record("Show " + adUnitId_);
  // This refusal is raised inside the call and draws nothing from shows, so the scripted answer
  // stays for the next valid Show.
  if (!loaded_) {
    SimulateFailedToShow("The ad is not ready to be shown.");
    return;
  }
  loaded_ = false;  // an ad is shown once
  std::weak_ptr<const void> self = shared_from_this();
  DeliverWhenReady(owner->shows.Next(), self, [this](FakeAdShow answer) {
    auto keep = shared_from_this();  // a handler may drop the last reference
    using O = FakeAdShow::Outcome;
    switch (answer.outcome) {
      case O::FailsToShow:
        SimulateFailedToShow(answer.error);
        return;
      case O::NeverOpens:
        return;
      case O::OpensOnly:
        SimulateOpening();
        return;
      case O::Completes:
        // A handler may call Destroy between these steps; each Simulate method checks destroyed_
        // itself, so the reward and closed events then stay silent.
        SimulateOpening();
        if (kind_ == AdKind::Rewarded && answer.reward) SimulateReward(*answer.reward);
        SimulateClosed();
        return;
    }
  });
}

void FakeAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
  if (FakeAdvertising* owner = Owner()) owner->Record("Destroy " + adUnitId_);
}

void FakeAd::SimulateLoaded(AdResponseInfo info) {
  if (destroyed_) return;
  // State is set before the event so that a loaded handler can call Show at once.
  loaded_ = true;
  info_ = std::move(info);
  loaded.Invoke();
}

void FakeAd::SimulateFailedToLoad(const std::string& error) {
  if (destroyed_) return;
  loaded_ = false;
  failedToLoad.Invoke(error);
}

void FakeAd::SimulateOpening() {
  if (!destroyed_) opening.Invoke();
}

void FakeAd::SimulateFailedToShow(const std::string& error) {
  if (!destroyed_) failedToShow.Invoke(error);
}

void FakeAd::SimulateReward(AdReward reward) {
  if (!destroyed_) earnedReward.Invoke(reward);
}

void FakeAd::SimulateClosed() {
  if (!destroyed_) closed.Invoke();
}

void FakeAdvertising::Initialize(std::function<void()> onComplete) {
  Record("Initialize");
  DeliverWhenReady(initializations.Next(), Life(), [this, onComplete = std::move(onComplete)](bool completes) {
    if (!completes) return;
    // Set first, so IsInitialized is already true inside onComplete.
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

std::shared_ptr<IFullScreenAd> FakeAdvertising::CreateAd(AdKind kind, const std::string& adUnitId) {
  Record(std::string("CreateAd ") + AdKindName(kind) + " " + adUnitId);
  auto ad = std::make_shared<FakeAd>(*this, kind, adUnitId);
  std::erase_if(ads_, [](const std::weak_ptr<FakeAd>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

void FakeAdvertising::SetMediationSetting(const std::string& network, const std::string& key,
                                          const std::string& value) {
  Record("SetMediationSetting " + network + " " + key + " " + value);
}

std::vector<std::shared_ptr<FakeAd>> FakeAdvertising::Ads() const {
  std::vector<std::shared_ptr<FakeAd>> out;
  for (const auto& w : ads_)
    if (auto ad = w.lock()) out.push_back(std::move(ad));
  return out;
}

std::shared_ptr<FakeAd> FakeAdvertising::LastAd(const std::string& adUnitId) const {
  // Searches from the newest end; a destroyed ad still counts while someone holds it.
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if (auto ad = it->lock(); ad && ad->adUnitId() == adUnitId) return ad;
  return nullptr;
}

}  // namespace engine
