// The root view's advertisements and purchases.
#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/Sound.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/TransitionManager.h"

namespace Quorbit {

namespace {

// The panel, the pause of the tree and the music mute around one advertisement; restored however
// the advertisement ends.
class AdCover {
 public:
  // While watchingAd is set, Update and SimulationUpdate return at once, which pauses the whole
  // tree below the root. The destructor undoes all three changes, so an exception from the
  // advertisement can't leave the game paused or muted.
  explicit AdCover(UI& ui) : ui_(ui) {
    if (engine::GameObject* panel = ui_.adPanel.Get()) panel->SetActive(true);
    ui_.watchingAd = true;
    Sound::MuteMusicDuringAd(true);
  }
  ~AdCover() {
    if (engine::GameObject* panel = ui_.adPanel.Get()) panel->SetActive(false);
    ui_.watchingAd = false;
    Sound::MuteMusicDuringAd(false);
  }
  AdCover(const AdCover&) = delete;
  AdCover& operator=(const AdCover&) = delete;

 private:
  UI& ui_;
};

}  // namespace

engine::Task<bool> UI::WatchAd(GoogleMobileAdsHandler::RewardedAdType rewardType) {
  // A missing handler is an exception, not a false result, so callers can tell it from an
  // advertisement that gave no reward.
  if (!adHandler) throw std::logic_error("UI: no advertisement handler");
  bool rewarded = false;
  {
    // The inner scope ends the cover before co_return, so the tree is running again when the
    // caller receives the result.
    AdCover cover(*this);
    auto watching = adHandler->UserChoseToWatchRewardedAd(rewardType);  // named first: see Task.h
    rewarded = co_await watching;
    // Recorded whether or not a reward was earned, but skipped when the advertisement throws.
    if (player) player->Data().lastSeenAd = player->Data().levelIndex;
  }
  co_return rewarded;
}

engine::Task<> UI::WatchInterstitialAd() {
  if (!adHandler) throw std::logic_error("UI: no advertisement handler");
  AdCover cover(*this);
  auto watching = adHandler->UserChoseToWatchInterstitialAd();  // named first: see Task.h
  co_await watching;
}

namespace {
// A free coroutine that takes the life token by value, so the token sits in its own frame and can
// still be tested after the root view is gone.
engine::Task<> OutOfLivesFlow(UI* ui, std::weak_ptr<const int> life) {
  bool rewarded = false;
  try {
    auto watching = ui->WatchAd(GoogleMobileAdsHandler::RewardedAdType::OutOfLives);  // named first: see Task.h
    rewarded = co_await watching;
  } catch (const std::exception& e) {
    // The popup stays open and nothing is reported: the player may try again.
    engine::Debug::LogError(std::string("UI: the out-of-lives advertisement failed: ") + e.what());
    co_return;
  }
  if (life.expired()) co_return;
  AnalyticsManager::WatchAd(-1, rewarded, -1, "out of lives on play");
  // Works on a copy, so the function stays valid if the callback replaces OnWatchedAd or destroys
  // the root view. The latter is also why life is tested again before the popup is touched.
  if (auto callback = ui->OnWatchedAd) callback(rewarded);
  if (!life.expired())
    if (engine::GameObject* popup = ui->outofLivesPopup.Get()) popup->SetActive(false);
}
}  // namespace

void UI::OutOfLivesWatchAd() {
  auto task = OutOfLivesFlow(this, alive_);
  task.Forget();
}

// The purchaser is shared and may outlive this view, so its three outcome handlers check the life
// token before they use it.
void UI::InitPurchaser() {
  if (!purchaser) return;
  std::weak_ptr<const int> life = alive_;
  purchaser->Init(
      [this, life](const std::string& id, const std::string& currency, const std::string& price,
                   std::shared_ptr<const RewardPackage> reward) {
        if (!life.expired()) OnPurchaseSuccess(id, currency, price, std::move(reward));
      },
      [this, life](const std::string& id, engine::PurchaseFailureReason reason) {
        if (!life.expired()) OnPurchaseFailure(id, reason);
      },
      [this, life](const std::string& id) {
        if (!life.expired()) OnPurchaseCancelled(id);
      });
}

void UI::AttemptPurchaseItem(const std::string& productID) {
  if (IsPurchaseProcessing()) return;
  if (purchasePopups) purchasePopups->ShowProcessPurchase();
  // Set before the purchase starts. If the purchaser is missing or doesn't begin processing, the
  // next WatchPurchaseCover finds it idle and lowers the panel.
  purchaseCoverUp_ = true;
  purchaseCoverAddress_ = transitionManager ? transitionManager->GetCurrentAddress() : std::string();
  if (purchaser) purchaser->BuyProductID(productID);
}

// Called by Update on each frame that isn't paused for an advertisement. Suppose a purchase began
// at address A: while it is processing and the address is still A, the panel stays; on a move to B
// it comes down although the purchase is pending. Clearing the flag makes this happen once per
// purchase.
void UI::WatchPurchaseCover() {
  if (!purchaseCoverUp_) return;
  const std::string address = transitionManager ? transitionManager->GetCurrentAddress() : std::string();
  // Idle: the outcome has been shown (or there was none to show). Another screen: a request the
  // store keeps pending must not leave every tap landing on the panel.
  if (IsPurchaseProcessing() && address == purchaseCoverAddress_) return;
  purchaseCoverUp_ = false;
  if (purchasePopups) purchasePopups->HideProcessPurchase();
}

// No purchaser counts as idle, so a purchase attempt is then not blocked here.
bool UI::IsPurchaseProcessing() const { return purchaser && purchaser->IsProcessing(); }

std::string UI::GetLocalizedProductPrice(const std::string& productID) const {
  return purchaser ? purchaser->GetLocalizedProductPrice(productID) : "-";
}

void UI::AttemptRestorePurchases() {
  if (purchasePopups) purchasePopups->ShowProcessPurchase();
  if (purchaser) purchaser->RestorePurchases();
}

// The popup is updated before listeners run, so a listener sees the outcome already on screen. The
// reward is moved into the event and must not be used after it. Failure and cancellation follow
// the same order: popup, event, analytics.
void UI::OnPurchaseSuccess(const std::string& purchasedProductID, const std::string& currencyCode,
                           const std::string& localizedPrice, std::shared_ptr<const RewardPackage> reward) {
  if (purchasePopups) purchasePopups->ShowPurchaseComplete(purchasedProductID);
  OnPurchaseSuccessEvent.Invoke(purchasedProductID, currencyCode, localizedPrice, std::move(reward));
  AnalyticsManager::PurchasedStoreItem(purchasedProductID);
}

void UI::OnPurchaseFailure(const std::string& purchasedProductID, engine::PurchaseFailureReason reason) {
  if (purchasePopups) purchasePopups->ShowPurchaseFailed(reason);
  OnPurchaseFailureEvent.Invoke(purchasedProductID, reason);
  AnalyticsManager::FailedPurchasedStoreItem(purchasedProductID);
}

void UI::OnPurchaseCancelled(const std::string& purchasedProductID) {
  if (purchasePopups) purchasePopups->ShowPurchaseCancelled();
  OnPurchaseCancelledEvent.Invoke(purchasedProductID);
  AnalyticsManager::CancelledPurchasedStoreItem(purchasedProductID);
}

void UI::OnHidePurchaseComplete() { onHidePurchaseComplete.Invoke(); }

}  // namespace Quorbit
