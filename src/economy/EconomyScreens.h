#pragma once
// The store and live-event screens as the root view builds them (visuals from the scene of their
// own name; "Events" for the team goals), the purchase panels, and the registration of all of
// them with the root view.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/IUiView.h"

namespace Quorbit {

class Store : public SceneScreen {
 public:
  struct StoreMetaData : IUIViewMetadata {
    bool showFullStore = false;
  };
  Store() : SceneScreen("Store") {}
};

class Goals : public SceneScreen {
 public:
  Goals() : SceneScreen("Goals") {}
};

class TeamGoals : public SceneScreen {
 public:
  TeamGoals() : SceneScreen("Events") {}
};

// The purchase panels under the object "PurchasePopups": "ProcessPurchase", "PurchaseComplete"
// (text "Description", button "Close"), "PurchaseFailed", "PurchaseFailedNoInternet" and
// "PurchaseCancelled" (each with "Close"). One panel shows at a time.
class PurchasePopups : public IPurchasePopups {
 public:
  void Init(engine::Transform* container, std::function<void()> onHidePurchaseComplete) override;
  void SetSiblingIndex(int index) override;
  void ShowProcessPurchase() override;
  void HideProcessPurchase() override;
  void ShowPurchaseCancelled() override;
  // The no-internet variant for a failure whose store reason is unknown.
  void ShowPurchaseFailed(engine::PurchaseFailureReason reason) override;
  // The description is the localized text of "<productId>.Description".
  void ShowPurchaseComplete(const std::string& productId) override;

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> processPurchase;
  engine::Ref<engine::GameObject> purchaseComplete;
  engine::Ref<engine::GameObject> purchaseFailed;
  engine::Ref<engine::GameObject> purchaseFailedNoInternet;
  engine::Ref<engine::GameObject> purchaseCancelled;

 private:
  void ShowOnly(const engine::Ref<engine::GameObject>& panel);
  std::function<void()> onHidePurchaseComplete_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

void RegisterEconomyScreens();

}  // namespace Quorbit
