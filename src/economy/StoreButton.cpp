/*
 * Binds a product widget's four child objects and switches it between a purchased badge and a buy
 * button with a price; Init must run first, since the setters silently skip unbound references.
 */
#include "src/economy/StoreButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"

namespace Quorbit {

void StoreButton::Init() {
  title = FindUtil::Child<engine::Text>(this, "Title");
  purchase = FindUtil::Child(gameObject(), "PurchaseButton");
  purchased = FindUtil::Child(gameObject(), "Purchased");
  cost = FindUtil::Child<engine::Text>(this, "Cost");
}

void StoreButton::SetTitle(const std::string& text) {
  if (engine::Text* t = title.Get()) t->SetText(text);
}

void StoreButton::SetPurchased() {
  if (engine::GameObject* badge = purchased.Get()) badge->SetActive(true);
  if (engine::GameObject* buy = purchase.Get()) buy->SetActive(false);
}

// Undoes SetPurchased as well, so one widget can be switched back and forth.
void StoreButton::SetUnPurchased(std::int32_t price) {
  if (engine::GameObject* badge = purchased.Get()) badge->SetActive(false);
  if (engine::GameObject* buy = purchase.Get()) buy->SetActive(true);
  if (engine::Text* t = cost.Get()) {
    // Without a localization manager the price falls back to plain digits, so 1500 still shows as
    // $1500.
    LocalizationManager* manager = LocalizationManager::Instance();
    t->SetText("$" + (manager ? manager->FormatInt(price, "N0") : std::to_string(price)));
  }
}

void RegisterStoreButtonComponent() { engine::ComponentRegistry::Register<StoreButton>("StoreButton"); }

}  // namespace Quorbit
