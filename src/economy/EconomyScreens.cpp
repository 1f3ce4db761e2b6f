#include "src/economy/EconomyScreens.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/economy/Purchaser.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {
engine::GameObject* Panel(engine::Transform* under, const char* name) {
  engine::Transform* found = FindUtil::Child(under, name, true);
  return found ? found->gameObject() : nullptr;
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* object = go.Get()) object->SetActive(shown);
}
}  // namespace

void PurchasePopups::Init(engine::Transform* container, std::function<void()> onHide) {
  onHidePurchaseComplete_ = std::move(onHide);
  engine::Transform* under = FindUtil::Child(container, "PurchasePopups", true);
  if (!under) return;
  root = under->gameObject();
  processPurchase = Panel(under, "ProcessPurchase");
  purchaseComplete = Panel(under, "PurchaseComplete");
  purchaseFailed = Panel(under, "PurchaseFailed");
  purchaseFailedNoInternet = Panel(under, "PurchaseFailedNoInternet");
  purchaseCancelled = Panel(under, "PurchaseCancelled");
  std::weak_ptr<const int> life = alive_;
  for (auto* panel : {&purchaseFailed, &purchaseFailedNoInternet, &purchaseCancelled}) {
    engine::Ref<engine::GameObject> ref = *panel;
    if (engine::GameObject* go = ref.Get())
      UiUtil::AttachClick(go->transform(), "Close", [ref] { SetShown(ref, false); });
  }
  if (engine::GameObject* go = purchaseComplete.Get())
    UiUtil::AttachClick(go->transform(), "Close", [this, life] {
      if (life.expired()) return;
      SetShown(purchaseComplete, false);
      if (onHidePurchaseComplete_) onHidePurchaseComplete_();
    });
  ShowOnly(nullptr);
}

void PurchasePopups::SetSiblingIndex(int index) {
  if (engine::GameObject* go = root.Get()) go->transform()->SetSiblingIndex(index);
}

void PurchasePopups::ShowOnly(const engine::Ref<engine::GameObject>& panel) {
  for (auto* each : {&processPurchase, &purchaseComplete, &purchaseFailed, &purchaseFailedNoInternet,
                     &purchaseCancelled})
    SetShown(*each, each->Get() && each->Get() == panel.Get());
}

void PurchasePopups::ShowProcessPurchase() { ShowOnly(processPurchase); }
void PurchasePopups::HideProcessPurchase() { SetShown(processPurchase, false); }
void PurchasePopups::ShowPurchaseCancelled() { ShowOnly(purchaseCancelled); }

void PurchasePopups::ShowPurchaseFailed(engine::PurchaseFailureReason reason) {
  ShowOnly(reason == engine::PurchaseFailureReason::Unknown ? purchaseFailedNoInternet : purchaseFailed);
}

void PurchasePopups::ShowPurchaseComplete(const std::string& productId) {
  ShowOnly(purchaseComplete);
  if (engine::GameObject* go = purchaseComplete.Get())
    if (auto* text = FindUtil::Child<engine::Text>(go->transform(), "Description", true))
      text->SetText(LocalizedText(productId + ".Description"));
}

namespace {
template <typename T>
void Screen(const char* id) {
  UiScreenRegistry::RegisterScreen(id, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterEconomyScreens() {
  Screen<Store>("Store");
  Screen<Goals>("Goals");
  Screen<TeamGoals>("Events");
  UiScreenRegistry::RegisterPurchaser([] { return std::make_unique<Purchaser>(); });
  UiScreenRegistry::RegisterPurchasePopups([] { return std::make_unique<PurchasePopups>(); });
}

}  // namespace Quorbit
