#pragma once
// The store purchasing client over the platform store. Init keeps the outcome callbacks and
// starts the store with the game's products (none are sold by this build yet: `products` is
// filled by the store screens as they come). A purchase answered by the store is queued and
// processed on a later frame (ProcessingUpdate): the success callback, then the player's save.
// Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/IInAppStore.h"
#include "src/shell/root/UiScreens.h"

namespace Quorbit {

class Purchaser : public IPurchaser {
 public:
  Purchaser();
  ~Purchaser() override;

  void Init(Success success, Failure failure, Cancel cancel) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player, PlayerService* playerService) override;
  // Ignored while a purchase is starting, processing or queued; a product the store cannot sell
  // fails at once.
  void BuyProductID(const std::string& productId) override;
  bool IsProcessing() const override { return starting || processing || !queue_.empty(); }
  void RestorePurchases() override;
  void ProcessingUpdate() override;

  std::vector<engine::ProductDefinition> products;
  bool starting = false;
  bool processing = false;

 private:
  class Listener;
  void Processed(const engine::Product& product);
  void Failed(const std::string& productId, engine::PurchaseFailureReason reason);

  Success success_;
  Failure failure_;
  Cancel cancel_;
  std::shared_ptr<RuzavevArededUdedur> player_;
  PlayerService* playerService_ = nullptr;
  std::shared_ptr<Listener> listener_;
  std::deque<engine::Product> queue_;
  bool initialised_ = false;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
