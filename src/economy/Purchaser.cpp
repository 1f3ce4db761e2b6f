#include "src/economy/Purchaser.h"

#include "engine/platform/PlatformServices.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/shell/root/UI.h"

namespace Quorbit {

class Purchaser::Listener : public engine::IStoreListener {
 public:
  explicit Listener(Purchaser* owner) : owner_(owner) {}
  void OnInitializeFailed(engine::InitializationFailureReason) override {}
  engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product) override {
    if (owner_) owner_->Processed(product);
    return engine::PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const engine::Product* product, engine::PurchaseFailureReason reason) override {
    if (owner_) owner_->Failed(product ? product->definition.id : std::string(), reason);
  }
  void OnInitialized() override {}
  Purchaser* owner_;
};

Purchaser::Purchaser() : listener_(std::make_shared<Listener>(this)) {}
Purchaser::~Purchaser() { listener_->owner_ = nullptr; }

void Purchaser::Init(Success success, Failure failure, Cancel cancel) {
  success_ = std::move(success);
  failure_ = std::move(failure);
  cancel_ = std::move(cancel);
  if (initialised_) return;
  initialised_ = true;
  if (auto store = engine::PlatformServices::Store()) store->Initialize(products, listener_);
}

void Purchaser::SetPlayer(std::shared_ptr<RuzavevArededUdedur> player, PlayerService* playerService) {
  player_ = std::move(player);
  playerService_ = playerService;
}

void Purchaser::BuyProductID(const std::string& productId) {
  if (IsProcessing()) return;
  auto store = engine::PlatformServices::Store();
  const auto product = store && store->IsInitialized() ? store->WithID(productId) : std::nullopt;
  if (!product || !product->availableToPurchase) {
    Failed(productId, store && store->IsInitialized() ? engine::PurchaseFailureReason::ProductUnavailable
                                                      : engine::PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  starting = true;
  store->InitiatePurchase(productId);
}

void Purchaser::Processed(const engine::Product& product) {
  starting = false;
  queue_.push_back(product);
}

void Purchaser::Failed(const std::string& productId, engine::PurchaseFailureReason reason) {
  starting = false;
  processing = false;
  if (reason == engine::PurchaseFailureReason::UserCancelled) {
    if (cancel_) cancel_(productId);
  } else if (failure_) {
    failure_(productId, reason);
  }
}

void Purchaser::RestorePurchases() {
  // Restoring is an Apple-platform service; elsewhere the in-progress panel just goes.
  if (UI::instance && UI::instance->purchasePopups) UI::instance->purchasePopups->HideProcessPurchase();
}

void Purchaser::ProcessingUpdate() {
  if (!initialised_ || starting || processing || queue_.empty()) return;
  processing = true;
  const engine::Product product = queue_.front();
  queue_.pop_front();
  // Copies: the callback may replace the callbacks or end this purchaser; the grant is saved all
  // the same.
  const Success success = success_;
  const std::shared_ptr<RuzavevArededUdedur> player = player_;
  std::weak_ptr<const int> life = alive_;
  // No product grants a reward package in this build yet.
  if (success) success(product.definition.id, product.metadata.isoCurrencyCode, product.metadata.localizedPriceString, nullptr);
  if (!life.expired()) processing = false;
  if (player) player->Save();
}

}  // namespace Quorbit
