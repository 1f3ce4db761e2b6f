#pragma once
// The purchase panels under "PurchasePanel": in progress ("ProcessPurchase"), complete
// ("PurchaseComplete" with its "Image" and text "Description"), failed ("PurchaseFailed", or
// "PurchaseFailedNoInternet" for the store's unknown reason) and cancelled ("PurchaseCancelled").
// A purchase left pending (its grant could not be saved yet) shows the failure panel saying it
// completes later.
// Each outcome panel hides the in-progress one and stays until its "Confirm" is pressed; closing
// the completion panel runs the hide callback (once per close). Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "src/shell/root/UiScreens.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quorbit {

class PurchasePopups : public IPurchasePopups {
 public:
  // The completion icon of the four vireze-money packs; every other product's is named by the
  // part of its id after "_".
  static constexpr const char* kMoneyPileIcon = "Sprites/UI/StoreIcons/VirezeMoneyPile.png";
  static constexpr const char* kIconFolder = "Sprites/UI/StoreIcons/";

  void Init(engine::Transform* container, std::function<void()> onHidePurchaseComplete) override;
  void SetSiblingIndex(int index) override;
  void ShowProcessPurchase() override;
  void HideProcessPurchase() override;
  void ShowPurchaseComplete(const std::string& productId) override;
  void HidePurchaseComplete() override;
  void ShowPurchaseFailed(engine::PurchaseFailureReason reason) override;
  void HidePurchaseFailed() override;
  void HidePurchaseFailedNoInternet() override;
  void ShowPurchaseCancelled() override;
  void HidePurchaseCancelled() override;

  // The icon address of a product's completion panel; empty for an id without "_" (none loads).
  static std::string CompletionIcon(const std::string& productId);

  engine::Ref<engine::Transform> purchasePanel;
  engine::Ref<engine::GameObject> processPurchaseObject;
  engine::Ref<engine::GameObject> purchaseCompleteObject;
  engine::Ref<engine::Image> purchaseCompleteIcon;
  engine::Ref<engine::Text> purchaseCompleteDescription;
  engine::Ref<engine::GameObject> purchaseFailedObject;
  engine::Ref<engine::GameObject> purchaseFailedOnInternetObject;
  engine::Ref<engine::GameObject> purchaseCancelledObject;
  std::function<void()> OnHidePurchaseComplete;
  // The failure panel's message, whose text depends on the reason.
  engine::Ref<engine::Text> purchaseFailedText;
  static constexpr const char* kFailedKey = "PurchaseFailedText";
  static constexpr const char* kLaterKey = "PurchaseLaterText";

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
