/*
 * Finds the shop's layout nodes by name once in Init, clones its buttons from two templates, and
 * afterwards only rewrites what they show. Counts and money are read afresh from the player's
 * profile and prices from the remote settings, so opening, buying and outside refreshes share the
 * same update functions. A purchase passes from a button click to ShowConfirmPanel, which stores
 * the chosen type, and then to AttemptPowerUpPurchase, which charges for that type. Init has to
 * run before Show, which returns false while there is no panel. A node absent from the layout just
 * leaves its part of the display unwritten.
 */
#include "src/economy/PowerupStore.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/EconomyScreens.h"
#include "src/foundation/FindUtil.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// A null parent gives null, so nested lookups collapse to null at the first absent node and
// callers test only the end result.
engine::Transform* Node(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child(parent, name, true) : nullptr;
}

template <typename T>
T* Find(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child<T>(parent, name, true) : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

// A type without a sprite key leaves the image as it was.
void LoadIcon(engine::Image* image, PowerUpType type) {
  if (!image) return;
  if (const auto key = PowerupSpriteLoader::GetPowerupSpriteKey(type, true)) ResourceLoader::LoadSpriteAsync(*key, image);
}

// Types come from remote data as plain enum values, so one may lie outside the known list; None is
// refused even if the list were to contain it.
bool IsKnown(PowerUpType type) {
  const auto& all = PowerupsEnumUtil::Types;
  return type != PowerUpType::None && std::find(all.begin(), all.end(), type) != all.end();
}

template <typename List>
bool Holds(const List& list, PowerUpType type) {
  return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.first == type; });
}

}  // namespace

// Destruction drops alive_, and the handlers hold only weak copies of it, so a click arriving
// later finds its copy expired and never touches the dead object.
PowerupStore::PowerupStore() = default;
PowerupStore::~PowerupStore() = default;

// 0 also stands for settings that are not loaded. The local shared_ptr keeps the table alive
// during the lookup.
int PowerupStore::GetPowerupCost(PowerUpType type) {
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  return sku ? sku->powerupStore.GetPowerupCost(type) : 0;
}

// The panel is stored before anything else is built, because both Build functions start their
// lookups from it. With no container it stays null, nothing is bound, and Show keeps returning
// false.
void PowerupStore::Init(engine::Transform* container, IPowerupStoreHost* host) {
  playmode = host;
  panel = container ? container->gameObject() : nullptr;
  if (!container) {
    engine::Debug::LogError("PowerupStore: no layout; the powerup shop shows nothing");
    return;
  }
  std::weak_ptr<const int> life = alive_;
  // The popup's own (the confirmation's come later in the walk).
  for (const char* name : {"CloseBg", "CloseButton"})
    UiUtil::AttachClick(container, name, [this, life] {
      if (!life.expired()) Close();
    });
  BuildConfirmPanel();
  BuildPowerupButtons();
  // Without a UI instance at this moment no subscription is made, and the money label then changes
  // only through the shop's own updates.
  if (UI* ui = UI::instance) {
    purchaseSuccess_ = ui->OnPurchaseSuccessEvent.Subscribe(
        [this, life](const std::string& id, const std::string& currency, const std::string& price,
                     std::shared_ptr<const RewardPackage> package) {
          if (!life.expired()) OnPurchaseSuccess(id, currency, price, std::move(package));
        });
  }
  virezeMoney = Find<engine::Text>(Node(Node(container, "TopHud"), "VirezeMoney"), "Text");
}

void PowerupStore::BuildConfirmPanel() {
  engine::Transform* confirm = Node(panel ? panel->transform() : nullptr, "ConfirmPopUp");
  confirmPanel = confirm ? confirm->gameObject() : nullptr;
  confirmPanelIcon = Find<engine::Image>(Node(confirm, "Pomble"), "Icon");
  confirmPanelTitle = Find<engine::Text>(confirm, "Title");
  confirmPanelDescription = Find<engine::Text>(confirm, "Description");
  if (engine::Transform* count = Node(confirm, "Count")) {
    confirmPanelCountAnim = count->gameObject()->GetComponent<engine::Animator>();
    confirmPanelCount = Find<engine::Text>(count, "Text");
  }
  confirmPanelCost = Find<engine::Text>(Node(Node(confirm, "CostContainer"), "VirezeMoney"), "Cost");
  std::weak_ptr<const int> life = alive_;
  // Turns a member function into a click handler with the same lifetime check as the handlers in
  // Init.
  auto bind = [this, life](void (PowerupStore::*action)()) {
    return [this, life, action] {
      if (!life.expired()) (this->*action)();
    };
  };
  // The search starts at the confirmation, so these are its own close nodes: they dismiss the
  // confirmation and leave the shop open.
  UiUtil::AttachClick(confirm, "CloseBg", bind(&PowerupStore::CancelPurchase));
  UiUtil::AttachClick(confirm, "CloseButton", bind(&PowerupStore::CancelPurchase));
  UiUtil::AttachClick(confirm, "ConfirmButton", bind(&PowerupStore::AttemptPowerUpPurchase));
}

void PowerupStore::BuildPowerupButtons() {
  engine::Transform* root = panel ? panel->transform() : nullptr;
  engine::Transform* list = Node(root, "StoreButtons");
  // Both templates are looked up from the parent of StoreButtons, so without that list neither
  // kind of button is built.
  engine::Transform* listParent = list ? list->parent() : nullptr;
  engine::Transform* iapList = Node(root, "IapStoreButtons");
  // Both templates sit beside the lists, hidden; the lists hold only built buttons.
  engine::GameObject* templates[2] = {};
  const char* names[2] = {"PowerupStoreButton", "IapPowerupStoreButton"};
  for (int i = 0; i < 2; ++i) {
    if (engine::Transform* templ = Node(listParent, names[i])) {
      // Moves the template out of a list it may sit in, so that clearing or counting list children
      // never has to allow for it.
      templ->SetParent(listParent, false);
      templ->gameObject()->SetActive(false);
      templates[i] = templ->gameObject();
    }
  }
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  // The templates are hidden by now, so a shop without settings shows empty lists rather than raw
  // templates.
  if (!sku) return;
  std::weak_ptr<const int> life = alive_;
  for (const PowerupStoreItemData& row : sku->powerupStore.powerupStoreItems) {
    if (!IsKnown(row.powerupType)) {
      engine::Debug::LogWarning("PowerupStore: a shop row names no powerup (" +
                                std::to_string(static_cast<int>(row.powerupType)) + "); skipped");
      continue;
    }
    if (Holds(powerupObjects, row.powerupType)) {
      // Buttons are keyed by type: the first row of a type is the one sold.
      engine::Debug::LogWarning("PowerupStore: a second shop row for " + PowerupsEnumUtil::AsString(row.powerupType) +
                                " is left out");
      continue;
    }
    if (!templates[0] || !list) break;
    engine::GameObject* button = engine::Instantiate(templates[0], list, false);
    button->SetActive(true);
    // The handler outlives this loop and the settings object, so it captures a copy of the type,
    // not the row.
    const PowerUpType type = row.powerupType;
    UiUtil::AttachClick(button->transform(), "PurchaseButton", [this, life, type] {
      if (!life.expired()) ShowConfirmPanel(type, false);
    });
    powerupObjects.emplace_back(type, button);
  }
  // Duplicates are checked against this second list alone, so a type also sold above still gets a
  // button here.
  for (PowerUpType type : sku->powerupStore.nonPurchaseablePowerupItems) {
    if (!IsKnown(type) || Holds(nonPurchasedPowerupObjects, type)) {
      engine::Debug::LogWarning("PowerupStore: a powerup not sold for vireze money is listed twice or unknown (" +
                                std::to_string(static_cast<int>(type)) + "); skipped");
      continue;
    }
    if (!templates[1] || !iapList) break;
    engine::GameObject* button = engine::Instantiate(templates[1], iapList, false);
    button->SetActive(true);
    // Captures nothing of the shop, hence no lifetime check; the UI is looked up at the time of
    // the click.
    UiUtil::AttachClick(button->transform(), "PurchaseButton", [] {
      if (!UI::instance) return;
      auto meta = std::make_shared<Store::StoreMetaData>();
      meta->showFullStore = true;
      UI::instance->MoveToStore(nullptr, std::move(meta));
    });
    nonPurchasedPowerupObjects.emplace_back(type, button);
  }
}

bool PowerupStore::IsShown() const { return panel && panel->activeSelf(); }

bool PowerupStore::Show() {
  if (!panel) return false;
  Reveal();
  return true;
}

// Close hides only the outer panel and leaves the confirmation's own active flag set, so it is
// cleared here; otherwise the shop could reopen on an old confirmation.
void PowerupStore::Reveal() {
  SetShown(panel.Get(), true);
  SetShown(confirmPanel.Get(), false);
  UpdatePowerupButtons();
  UpdateVirezeMoney();
}

void PowerupStore::Close() { SetShown(panel.Get(), false); }

// Closes the whole shop even while the confirmation is open. A hidden shop returns false and
// changes nothing.
bool PowerupStore::OnGoBack() {
  if (!IsShown()) return false;
  Close();
  return true;
}

void PowerupStore::Refresh() {
  UpdatePowerupButtons();
  UpdateVirezeMoney();
}

// Child nodes are looked up again on each call, since only the button itself is stored. Without a
// player the count reads 0; without withPrice the cost text is left untouched.
void PowerupStore::RefreshButton(engine::GameObject* button, PowerUpType type, bool withPrice) {
  if (!button) return;
  engine::Transform* t = button->transform();
  LoadIcon(Find<engine::Image>(t, "StoreIcon"), type);
  SetText(Find<engine::Text>(Node(t, "Count"), "Text"),
          HudText::Number(player ? player->Data().GetPowerupCount(type) : 0));
  SetText(Find<engine::Text>(t, "Title"), HudText::Get(PowerupsEnumUtil::AsString(type)));
  if (withPrice)
    SetText(Find<engine::Text>(Node(Node(t, "CostContainer"), "VirezeMoney"), "Cost"),
            HudText::Number(GetPowerupCost(type)));
}

void PowerupStore::UpdatePowerupButtons() {
  for (const auto& [type, button] : powerupObjects) RefreshButton(button.Get(), type, true);
  for (const auto& [type, button] : nonPurchasedPowerupObjects) RefreshButton(button.Get(), type, false);
}

// Also passes the change on to the host, so each Reveal, Refresh and purchase updates the host's
// display too.
void PowerupStore::UpdateVirezeMoney() {
  SetText(virezeMoney.Get(), "$" + HudText::Number(player ? player->Data().virezeMoney : 0));
  if (playmode) playmode->UpdateVirezeMoney();
}

// The stored type is what the confirm button will buy, so it must match the texts written here.
// The name doubles as the title's text key and as the middle part of the description's key.
void PowerupStore::ShowConfirmPanel(PowerUpType type, bool bounce) {
  selectedPowerup = type;
  const std::string name = PowerupsEnumUtil::AsString(type);
  SetText(confirmPanelTitle.Get(), HudText::Get(name));
  LoadIcon(confirmPanelIcon.Get(), type);
  SetText(confirmPanelDescription.Get(), HudText::Get("Dedoreziziza." + name + ".Description"));
  SetText(confirmPanelCount.Get(), HudText::Number(player ? player->Data().GetPowerupCount(type) : 0));
  SetText(confirmPanelCost.Get(), HudText::Number(GetPowerupCost(type)));
  if (bounce)
    if (engine::Animator* animator = confirmPanelCountAnim.Get()) animator->SetTrigger("Bounce");
  SetShown(confirmPanel.Get(), true);
}

void PowerupStore::CancelPurchase() { SetShown(confirmPanel.Get(), false); }

// Holds its own reference to the player, because data points into it and the host is called
// midway; replacing the player member then cannot free the profile in use.
void PowerupStore::AttemptPowerUpPurchase() {
  if (!player) return;
  const std::shared_ptr<RuzavevArededUdedur> buyer = player;
  PlayerProfileData& data = buyer->Data();
  const PowerUpType type = selectedPowerup;
  const int price = GetPowerupCost(type);
  // Money equal to the price is enough. With 250 held and a price of 300, the host is asked for
  // the missing 50 and the profile stays unchanged.
  if (data.virezeMoney < price) {
    // The confirmation stays open behind the top-up popup.
    if (playmode) playmode->ShowMiniStore(true, price - data.virezeMoney);
    return;
  }
  // Kept for analytics, which reports both sides of the charge: 1000 held at a price of 300 gives
  // 1000 before and 700 after.
  const int before = data.virezeMoney;
  data.virezeMoney -= price;
  UpdateVirezeMoney();
  data.AwardPowerup(type, kPurchaseCount);
  UpdatePowerupButtons();
  // Saving follows both the charge and the award, so a saved profile never holds one without the
  // other.
  buyer->Save();
  // Rewrites the open confirmation with the new count and plays the bounce; the same type stays
  // selected, so another confirm buys it again.
  ShowConfirmPanel(type, true);
  const std::string name = PowerupsEnumUtil::AsString(type);
  AnalyticsManager::PurchasedPowerup(name, kPurchaseCount, data.levelIndex, price, data.virezeMoney, before);
  AnalyticsManager::SpentVirezeMoney(-1, price, data.virezeMoney, kReason);
  AnalyticsManager::GainedPowerup(name, kPurchaseCount, kReason);
}

// The arguments are ignored, as the amount is read from the profile. A hidden shop can skip this
// because Reveal rewrites the label.
void PowerupStore::OnPurchaseSuccess(const std::string&, const std::string&, const std::string&,
                                     std::shared_ptr<const RewardPackage>) {
  if (IsShown()) UpdateVirezeMoney();
}

}  // namespace Quorbit
