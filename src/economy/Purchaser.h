#pragma once
// The game's purchasing client over the platform store. It registers the game's 16 products,
// starts the store on demand (once; again only after a failed start), and turns every purchase
// the store reports into a grant on the player's profile, one per frame (ProcessingUpdate):
//
//   receipt checked, package built from the remote store catalogue (seed -1), awarded, the id
//   recorded, the third-canister rule, the transaction noted in the profile's ledger, the
//   player saved (grant and ledger in one write, on the save thread), and once that save is
//   durable (its answer at a later main-thread pump) the transaction confirmed with the store,
//   then the success callback. The queue waits for the answer.
//
// So a purchase is confirmed only once its grant is on disk, and a purchase the store delivers
// again after that (the game stopped before the confirmation) is only confirmed: a kill at any
// moment leaves exactly one grant. A grant whose save fails is taken back and left
// unconfirmed, reported as a failure with ExistingPurchasePending (the panel says it completes
// later): the store delivers it again at its next start. (When the game asked for another save
// while the grant's was written, the grant stays: that save carries it with its record, and the
// next start only confirms it.) A purchase
// whose receipt does not verify, or whose product the catalogue lacks, is logged, reported as a
// failure and left unconfirmed: the store delivers it again at its next start.
//
// The store holds this purchaser weakly as its listener, so it must be owned by a shared_ptr
// (the root view's registry makes it so). Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IInAppStore.h"
#include "src/economy/GrantedTransactions.h"
#include "src/shell/root/UiScreens.h"

namespace Quorbit {

class Purchaser final : public IPurchaser,
                        public engine::IStoreListener,
                        public std::enable_shared_from_this<Purchaser> {
 public:
  static constexpr const char* kThirdCanister = "qorb_3rdcanister";
  // The reason the grant gives the profile's analytics gain events.
  static constexpr const char* kGrantReason = "IAP purchase";

  Purchaser();
  ~Purchaser() override;

  // IPurchaser
  void Init(Success success, Failure failure, Cancel cancel) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player, PlayerService* playerService) override;
  void InitializePurchasing() override;
  bool IsInitialized() const override { return storeController && storeExtensionProvider; }
  // Ignored while a purchase is started, queued or being granted; a product the started store
  // cannot sell fails with product unavailable, any product before the start with purchasing
  // unavailable.
  void BuyProductID(const std::string& productId) override;
  bool IsProcessing() const override { return startProcessingCalled || processing || !processingPurchases.empty(); }
  void ProcessingUpdate() override;
  // Apple platforms only; elsewhere (or before the start) it just hides the in-progress panel.
  void RestorePurchases() override;
  std::string GetLocalizedProductPrice(const std::string& productId) const override;

  // engine::IStoreListener
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  // Queues the purchase and keeps it open with the store until its grant confirms it.
  engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product) override;
  void OnPurchaseFailed(const engine::Product* product, engine::PurchaseFailureReason reason) override;
  void OnInitialized() override;

  // Unused by the game: mark the start done, end a purchase without outcome.
  void PostInit() { initComplete = true; }
  void FinishedProcessing(const engine::Product&) { processing = startProcessingCalled = false; }

  std::shared_ptr<engine::IInAppStore> storeController;
  std::shared_ptr<engine::IInAppStore> storeExtensionProvider;
  Success OnPurchaseSuccess;
  Failure OnPurchaseFailure;
  Cancel OnPurchaseCancelled;
  PlayerService* playerService = nullptr;
  std::shared_ptr<RuzavevArededUdedur> player;
  bool initComplete = false;
  // True when a start may be attempted: armed by Init and by a failed start.
  bool initFailed = false;
  // Registration order; each id once.
  std::vector<std::string> NonConsumableProducts;
  std::vector<std::string> ConsumableProducts;
  std::deque<engine::Product> processingPurchases;
  bool processing = false;
  bool startProcessingCalled = false;
  // The store's receipt key (the shipped setting; tests may replace it).
  std::string receiptPublicKey;

 private:
  void Failed(const engine::Product* product, const std::string& productId, engine::PurchaseFailureReason reason);
  void Cancelled(const engine::Product* product, const std::string& productId);
  void PurchaseSuccess(const engine::Product& product);

  // The id the running purchase was started with, for a failure the store reports without one.
  std::string startedId_;
  // The store being started, kept until it answers.
  std::shared_ptr<engine::IInAppStore> starting_;
};

}  // namespace Quorbit
