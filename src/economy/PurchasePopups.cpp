/*
 * Finds the purchase panels by name once, in Init, and afterwards switches them on and off through
 * the stored references. Until Init has run, or when a panel was not found, its reference is empty
 * and showing or hiding it does nothing. Each outcome's Show method first puts the in-progress
 * panel away, and the Confirm buttons wired in Init lead back to the matching Hide methods. Of
 * these, only HidePurchaseComplete also calls out, to the callback given to Init.
 */
#include "src/economy/PurchasePopups.h"

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {
engine::GameObject* Panel(engine::Transform* under, const char* name) {
  engine::Transform* found = under ? FindUtil::Child(under, name, true) : nullptr;
  return found ? found->gameObject() : nullptr;
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* object = go.Get()) object->SetActive(shown);
}
bool IsMoneyPack(const std::string& id) {
  return id == "qorb_virezemoney" || id == "qorb_pileofvirezemoney" || id == "qorb_vaultofvirezemoney" ||
         id == "qorb_mountainofvirezemoney";
}
}  // namespace

void PurchasePopups::Init(engine::Transform* container, std::function<void()> onHide) {
  // Stored before the lookup that can return early, so HidePurchaseComplete still reports back
  // when there is no "PurchasePanel".
  OnHidePurchaseComplete = std::move(onHide);
  engine::Transform* panel = container ? FindUtil::Child(container, "PurchasePanel", true) : nullptr;
  purchasePanel = panel;
  if (!panel) {
    engine::Debug::LogError("PurchasePopups: no \"PurchasePanel\"; purchases show no panels");
    return;
  }
  // The parent is switched on here once; the Show and Hide methods toggle only its children.
  panel->gameObject()->SetActive(true);
  processPurchaseObject = Panel(panel, "ProcessPurchase");
  purchaseCompleteObject = Panel(panel, "PurchaseComplete");
  purchaseFailedObject = Panel(panel, "PurchaseFailed");
  purchaseFailedOnInternetObject = Panel(panel, "PurchaseFailedNoInternet");
  purchaseCancelledObject = Panel(panel, "PurchaseCancelled");
  if (engine::GameObject* failed = purchaseFailedObject.Get()) {
    // The message, not the Confirm button's caption (which comes after it).
    engine::Transform* box = FindUtil::Child(failed->transform(), "Box", false);
    purchaseFailedText = FindUtil::Child<engine::Text>(box ? box : failed->transform(), "Text", false);
  }
  if (engine::GameObject* complete = purchaseCompleteObject.Get()) {
    purchaseCompleteIcon = FindUtil::Child<engine::Image>(complete->transform(), "Image", true);
    purchaseCompleteDescription = FindUtil::Child<engine::Text>(complete->transform(), "Description", true);
  }
  // The click handlers capture a raw this. alive_ goes with this object and expires the weak
  // pointer, so a button that outlives it runs nothing.
  std::weak_ptr<const int> life = alive_;
  auto bind = [this, life](void (PurchasePopups::*hide)()) {
    return [this, life, hide] {
      if (!life.expired()) (this->*hide)();
    };
  };
  // The in-progress panel is not listed: it is closed by code, through HideProcessPurchase, and
  // not by a press.
  const std::pair<engine::Ref<engine::GameObject>*, void (PurchasePopups::*)()> confirms[] = {
      {&purchaseCompleteObject, &PurchasePopups::HidePurchaseComplete},
      {&purchaseFailedObject, &PurchasePopups::HidePurchaseFailed},
      {&purchaseFailedOnInternetObject, &PurchasePopups::HidePurchaseFailedNoInternet},
      {&purchaseCancelledObject, &PurchasePopups::HidePurchaseCancelled},
  };
  for (const auto& [object, hide] : confirms)
    if (engine::GameObject* go = object->Get()) UiUtil::AttachClick(go->transform(), "Confirm", bind(hide));
}

void PurchasePopups::SetSiblingIndex(int index) {
  if (engine::Transform* panel = purchasePanel.Get()) panel->SetSiblingIndex(index);
}

void PurchasePopups::ShowProcessPurchase() { SetShown(processPurchaseObject, true); }
void PurchasePopups::HideProcessPurchase() { SetShown(processPurchaseObject, false); }

std::string PurchasePopups::CompletionIcon(const std::string& productId) {
  // Tested first, since the rule below would give each money pack an icon of its own, such as
  // "virezemoney.png".
  if (IsMoneyPack(productId)) return kMoneyPileIcon;
  const auto split = productId.find('_');
  if (split == std::string::npos) return {};
  // The second part of the id split at '_' ("qorb_starterpack" -> "starterpack").
  const auto end = productId.find('_', split + 1);
  // For "qorb_epic_bundle" split is 4 and end is 9, so 4 characters from position 5 give "epic";
  // with no second '_' the rest of the id is taken.
  return kIconFolder + productId.substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1) +
         ".png";
}

void PurchasePopups::ShowPurchaseComplete(const std::string& productId) {
  HideProcessPurchase();
  SetShown(purchaseCompleteObject, true);
  if (engine::Text* text = purchaseCompleteDescription.Get()) text->SetText(LocalizedText(productId + ".Description"));
  const std::string icon = CompletionIcon(productId);
  // With an empty address nothing is loaded and the image keeps the sprite it had.
  if (engine::Image* image = purchaseCompleteIcon.Get(); image && !icon.empty()) ResourceLoader::LoadSpriteAsync(icon, image);
}

void PurchasePopups::HidePurchaseComplete() {
  // Only a shown panel is closed: a second press of the same close runs nothing more.
  engine::GameObject* complete = purchaseCompleteObject.Get();
  // A missing panel does not return here, so the callback still runs without one.
  if (complete && !complete->activeSelf()) return;
  SetShown(purchaseCompleteObject, false);
  // The copy keeps the function alive if the callback replaces OnHidePurchaseComplete or destroys
  // this object. A panel that exists is hidden by now, so a nested call stops at the check above.
  if (std::function<void()> onHide = OnHidePurchaseComplete) onHide();
}

void PurchasePopups::ShowPurchaseFailed(engine::PurchaseFailureReason reason) {
  HideProcessPurchase();
  if (engine::Text* text = purchaseFailedText.Get())
    text->SetText(LocalizedText(reason == engine::PurchaseFailureReason::ExistingPurchasePending ? kLaterKey : kFailedKey));
  // The message is set for every reason, but it belongs to the panel that Unknown does not show.
  SetShown(reason == engine::PurchaseFailureReason::Unknown ? purchaseFailedOnInternetObject : purchaseFailedObject,
           true);
}

void PurchasePopups::HidePurchaseFailed() { SetShown(purchaseFailedObject, false); }
void PurchasePopups::HidePurchaseFailedNoInternet() { SetShown(purchaseFailedOnInternetObject, false); }

void PurchasePopups::ShowPurchaseCancelled() {
  HideProcessPurchase();
  SetShown(purchaseCancelledObject, true);
}

void PurchasePopups::HidePurchaseCancelled() { SetShown(purchaseCancelledObject, false); }

}  // namespace Quorbit
