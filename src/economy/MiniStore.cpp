/*
 * Shows the store packs that are big enough for a shortfall and starts the purchase of the one
 * tapped. Init takes the button template out of the list; each Reveal then empties the list and
 * builds a button for every fitting pack, with its amount from the catalogue and its price from
 * the root view. A tap hides the popup and passes the product id on to the root view.
 */
#include "src/economy/MiniStore.h"

#include <exception>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetText(engine::Transform* under, const char* name, const std::string& value) {
  if (auto* text = under ? FindUtil::Child<engine::Text>(under, name, true) : nullptr) text->SetText(value);
}
}  // namespace

void MiniStore::Init(engine::Transform* root) {
  container = root;
  if (!root) {
    engine::Debug::LogError("MiniStore: no layout; the top-up popup shows nothing");
    return;
  }
  title = FindUtil::Child<engine::Text>(root, "Title", true);
  engine::Transform* list = FindUtil::Child(root, "StoreButtons", true);
  storeButtonContainer = list;
  // Without the list or its template no pack can be shown; BuildButton tests for both.
  if (engine::Transform* templ = list ? FindUtil::Child(list, "StoreButtonSmall", true) : nullptr) {
    // Out of the list, so that clearing the list keeps it.
    templ->SetParent(root, false);
    templ->gameObject()->SetActive(false);
    storeButtonPrefab = templ->gameObject();
  }
  std::weak_ptr<const int> life = alive_;
  for (const char* name : {"CloseBg", "Close", "Cancel"})
    UiUtil::AttachClick(root, name, [this, life] {
      if (!life.expired()) Close();
    });
}

bool MiniStore::IsShown() const {
  engine::Transform* root = container.Get();
  return root && root->gameObject()->activeSelf();
}

// With 500 missing, a pack of 500 gets a button and one of 499 does not.
void MiniStore::Reveal(bool outOfMM, int neededMM) {
  engine::Transform* root = container.Get();
  if (!root) return;
  SetShown(root->gameObject(), true);
  if (outOfMM)
    if (engine::Text* text = title.Get()) text->SetText(HudText::Get("NotEnoughVirezeMoneyTitle"));
  if (engine::Transform* list = storeButtonContainer.Get()) {
    // Collected first, because destroying children while walking the list by index would shift the
    // rest and skip some.
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < list->childCount(); ++i) old.push_back(list->GetChild(i)->gameObject());
    // At once: the new buttons are counted and tapped in this same frame.
    for (engine::GameObject* go : old) engine::DestroyImmediate(go);
  }
  for (const char* id : kPacks) BuildButton(id, neededMM);
}

void MiniStore::BuildButton(const std::string& id, int neededMM) {
  engine::Transform* list = storeButtonContainer.Get();
  engine::GameObject* templ = storeButtonPrefab.Get();
  // Held in a local so that the catalogue stays in place while `item`, a plain pointer, is read.
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  const ConsumableStoreItem* item = nullptr;
  RewardPackage package;
  try {
    item = sku ? sku->store.GetConsumableStoreItem(id) : nullptr;
    if (item) package = RewardPackage(item->rewards, -1);
  } catch (const std::exception& e) {
    engine::Debug::LogError("MiniStore: the store item \"" + id + "\" cannot be read: " + e.what());
    // The item may have been found before its rewards failed to convert; clearing the pointer
    // leaves out this pack while the others are still built.
    item = nullptr;
  }
  if (!item) {
    engine::Debug::LogWarning("MiniStore: the store catalogue has no \"" + id + "\"; not offered");
    return;
  }
  // A pack that gives exactly what is missing is offered.
  if (package.virezeMoney < neededMM || !list || !templ) return;
  engine::GameObject* button = engine::Instantiate(templ, list, false);
  std::weak_ptr<const int> life = alive_;
  // `id` is captured by value, since the button lives longer than this call and the caller's
  // string.
  UiUtil::AttachClick(button->transform(), "PurchaseButton", [this, life, id] {
    if (!life.expired()) TryPurchaseStoreItem(id);
  });
  SetText(button->transform(), "Cost", UI::instance ? UI::instance->GetLocalizedProductPrice(id) : "-");
  SetText(button->transform(), "Title", HudText::Number(package.virezeMoney));
  SetText(button->transform(), "Description", HudText::Get("qorb_virezemoney.Title"));
  // Switched on last, once its texts and click are in place; the template it was copied from is
  // kept inactive.
  button->SetActive(true);
}

void MiniStore::Close() {
  if (engine::Transform* root = container.Get()) SetShown(root->gameObject(), false);
}

bool MiniStore::OnGoBack() {
  if (!IsShown()) return false;
  Close();
  return true;
}

void MiniStore::TryPurchaseStoreItem(const std::string& id) {
  UI* ui = UI::instance;
  // During a running purchase the tap is ignored and the popup stays open.
  if (!ui || ui->IsPurchaseProcessing()) return;
  // Closed first: the purchase may answer inside the call, and its panels (or whoever hears the
  // outcome) may end this popup's screen.
  Close();
  ui->AttemptPurchaseItem(id);
}

}  // namespace Quorbit
