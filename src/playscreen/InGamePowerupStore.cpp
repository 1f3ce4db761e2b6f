/*
 * Runs the powerup store that opens over a running level. Init binds the panel, then builds the
 * confirm popup and one button for each accepted shop row, so rowsSource has to be set before it.
 * A click on an item remembers its type in selectedPowerup and opens the popup; confirming spends
 * the money, awards the powerup, saves and redraws. The rows list supplies both the price shown
 * and the price charged. Update keeps the money text and the bar in step with the current player.
 */
#include "src/foundation/GameObjectExtensions.h"
#include "src/playscreen/InGamePowerupStore.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/level/Level.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/PlayAnalytics.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UiScreens.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

// Passes null through, so nested lookups can be chained and a missing node simply leaves the final
// field null.
engine::Transform* Node(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child(parent, name) : nullptr;
}

template <typename T>
T* Find(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child<T>(parent, name, true) : nullptr;
}

// The type comes from table data and may be a number outside the enum, so it is checked against
// the known list. None is refused even if that list should contain it.
bool IsKnown(PowerUpType type) {
  const auto& all = PowerupsEnumUtil::Types;
  return type != PowerUpType::None && std::find(all.begin(), all.end(), type) != all.end();
}

void LoadIcon(engine::Image* image, PowerUpType type) {
  if (!image) return;
  // A type without a sprite key leaves the image as it was.
  if (const auto key = PowerupSpriteLoader::GetPowerupSpriteKey(type, true))
    ResourceLoader::LoadSpriteAsync(*key, image);
}

}  // namespace

void InGamePowerupStore::Init(engine::Transform* container, IMiniStore* store, Action purchased) {
  miniStore = store;
  // Must be set before the two Build calls below, since both start their lookups from panel.
  panel = container ? container->gameObject() : nullptr;
  UiUtil::AttachClick(container, "CloseBg", [this] { Close(); });
  UiUtil::AttachClick(container, "CloseButton", [this] { Close(); });
  engine::Transform* top = Node(container, "TopHud");
  hudBar.Init(top);
  BuildConfirmPanel();
  BuildPowerupButtons();
  virezeMoney = Find<engine::Text>(Node(top, "VirezeMoney"), "Text");
  // The options screen would hide the running level with no way back to it.
  if (engine::Transform* settings = top ? FindUtil::Child(top, "SettingsButton", false) : nullptr)
    Show(settings->gameObject(), false);
  PurchasedPowerupsAction = std::move(purchased);
  // Comes last, so a freshly initialised store is closed until Reveal.
  Show(panel.Get(), false);
}

void InGamePowerupStore::SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) {
  // The bar gets its copy before the pointer is moved into players; the other way round it would
  // be handed an empty one.
  hudBar.SetPlayer(p);
  players.player = std::move(p);
}

void InGamePowerupStore::BuildConfirmPanel() {
  engine::Transform* container = panel ? panel->transform() : nullptr;
  engine::Transform* confirm = Node(container, "ConfirmPopUp");
  confirmPanel = confirm ? confirm->gameObject() : nullptr;
  confirmPanelIcon = Find<engine::Image>(Node(confirm, "Pomble"), "Icon");
  confirmPanelTitle = Find<engine::Text>(confirm, "Title");
  confirmPanelDescription = Find<engine::Text>(confirm, "Description");
  confirmPanelCount = Find<engine::Text>(Node(confirm, "Count"), "Text");
  engine::Transform* costs = Node(confirm, "CostContainer");
  confirmPanelCost = Find<engine::Text>(Node(costs, "VirezeMoney"), "Cost");
  // Prices here are in virezeMoney only, so the popup's second cost entry is hidden if it exists.
  if (engine::Transform* second = costs ? FindUtil::Child(costs, "Pombletonium", false) : nullptr)
    Show(second->gameObject(), false);
  UiUtil::AttachClick(confirm, "CloseBg", [this] { CancelPurchase(); });
  UiUtil::AttachClick(confirm, "CloseButton", [this] { CancelPurchase(); });
  UiUtil::AttachClick(confirm, "ConfirmButton", [this] { AttemptPowerUpPurchase(); });
}

void InGamePowerupStore::BuildPowerupButtons() {
  powerupObjects.clear();
  rows.clear();
  engine::Transform* container = panel ? panel->transform() : nullptr;
  engine::Transform* list = Node(container, "StoreButtons");
  engine::Transform* listParent = list ? list->parent() : nullptr;
  engine::Transform* templ = Node(listParent, "PowerupStoreButton");
  if (templ) {
    templ->SetParent(listParent, false);
    Show(templ->gameObject(), false);
  }
  // Without a source the table is empty, and the store opens with no items.
  const std::vector<ShopRow> table = rowsSource ? rowsSource() : std::vector<ShopRow>{};
  for (const ShopRow& row : table) {
    if (!IsKnown(row.powerupType)) {
      engine::Debug::LogWarning("PowerupStore: a shop row names no powerup (" +
                                std::to_string(static_cast<int>(row.powerupType)) + "); skipped");
      continue;
    }
    // With rows A at 100, B at 50 and A at 80, the store sells A at 100 and B at 50, and the third
    // row is only logged.
    const bool repeated =
        std::any_of(rows.begin(), rows.end(), [&](const ShopRow& r) { return r.powerupType == row.powerupType; });
    if (repeated) {
      // The items are keyed by type: the first row of a type is the one sold.
      engine::Debug::LogWarning("PowerupStore: a second shop row for " + PowerupsEnumUtil::AsString(row.powerupType) +
                                " is left out");
      continue;
    }
    // Kept even when there is no template to build a button from, so GetPowerupCost still knows
    // the price.
    rows.push_back(row);
    if (!templ || !list) continue;
    engine::GameObject* object = engine::Instantiate(templ->gameObject(), list, false);
    Show(object, true);
    // Copied for the click handler, because row belongs to a local table that is gone when this
    // function returns.
    const PowerUpType type = row.powerupType;
    UiUtil::AttachClick(object->transform(), "PurchaseButton", [this, type] { ShowConfirmPanel(type); });
    Item item;
    item.type = type;
    item.object = object;
    item.icon = Find<engine::Image>(object->transform(), "StoreIcon");
    item.count = Find<engine::Text>(Node(object->transform(), "Count"), "Text");
    item.title = Find<engine::Text>(object->transform(), "Title");
    item.cost = Find<engine::Text>(Node(Node(object->transform(), "CostContainer"), "VirezeMoney"), "Cost");
    powerupObjects.push_back(std::move(item));
  }
  if (engine::Transform* iap = Node(container, "IapStoreButtons")) Show(iap->gameObject(), false);
}

// There is at most one row for each type, so the first match is the price. A type without a row
// gives 0.
int InGamePowerupStore::GetPowerupCost(PowerUpType type) const {
  for (const ShopRow& row : rows)
    if (row.powerupType == type) return row.virezeMoneyCost;
  return 0;
}

bool InGamePowerupStore::IsOpen() const { return panel && panel->activeSelf(); }

void InGamePowerupStore::Reveal() {
  Show(panel.Get(), true);
  // Close hides only the panel and leaves the popup's own state alone, so a popup left open last
  // time is put away here.
  Show(confirmPanel.Get(), false);
  // Done before the bar is revealed, so the bar opens with the current player's values.
  SyncHudPlayer();
  hudBar.Reveal(true);
  UpdatePowerupButtons();
}

void InGamePowerupStore::Close() { Show(panel.Get(), false); }

// Returns true only when the store was open and has now been closed; otherwise the back action is
// left to the caller.
bool InGamePowerupStore::OnGoBack() {
  if (!IsOpen()) return false;
  Close();
  return true;
}

void InGamePowerupStore::WriteItem(Item& item, bool force) {
  RuzavevArededUdedur* player = players.Get();
  const int count = player ? player->Data().GetPowerupCount(item.type) : 0;
  // Skips the text when the number is unchanged. With force set it is written regardless, which
  // the first showing needs because shownCount says nothing about the label's initial text.
  if (!force && count == item.shownCount) return;
  item.shownCount = count;
  if (item.count) {
    item.count->SetText(HudText::Number(count));
    ++textWrites;
  }
}

void InGamePowerupStore::UpdatePowerupButtons() {
  for (Item& item : powerupObjects) {
    LoadIcon(item.icon.Get(), item.type);
    WriteItem(item, true);
    const std::string name = PowerupsEnumUtil::AsString(item.type);
    if (item.title) item.title->SetText(HudText::Get(name));
    if (item.cost) item.cost->SetText(HudText::Number(GetPowerupCost(item.type)));
  }
}

void InGamePowerupStore::ShowConfirmPanel(PowerUpType powerup) {
  // This is the type AttemptPowerUpPurchase will buy, so it has to be set before the popup can be
  // confirmed.
  selectedPowerup = powerup;
  const std::string name = PowerupsEnumUtil::AsString(powerup);
  if (confirmPanelTitle) confirmPanelTitle->SetText(HudText::Get(name));
  LoadIcon(confirmPanelIcon.Get(), powerup);
  // The name is placed inside a longer key: a powerup called "X" looks up
  // "Dedoreziziza.X.Description".
  if (confirmPanelDescription) confirmPanelDescription->SetText(HudText::Get("Dedoreziziza." + name + ".Description"));
  RuzavevArededUdedur* player = players.Get();
  if (confirmPanelCount)
    confirmPanelCount->SetText(HudText::Number(player ? player->Data().GetPowerupCount(powerup) : 0));
  if (confirmPanelCost) confirmPanelCost->SetText(HudText::Number(GetPowerupCost(powerup)));
  Show(confirmPanel.Get(), true);
}

void InGamePowerupStore::CancelPurchase() { Show(confirmPanel.Get(), false); }

void InGamePowerupStore::AttemptPowerUpPurchase() {
  RuzavevArededUdedur* player = players.Get();
  if (!player) return;
  PlayerProfileData& data = player->Data();
  const int cost = GetPowerupCost(selectedPowerup);
  if (data.virezeMoney < cost) {
    // Passes on the shortfall: with a cost of 300 and a balance of 120, it sends 180. Nothing has
    // been charged, and the popup stays open for another try.
    if (miniStore) miniStore->Reveal(true, cost - data.virezeMoney);
    return;
  }
  // Kept for the analytics call, which reports the balance on both sides of the purchase, for
  // example 500 before and 200 after a cost of 300.
  const int before = data.virezeMoney;
  data.virezeMoney -= cost;
  // Payment and award both happen before the save below, so a single save records them together.
  data.AwardPowerup(selectedPowerup, kPurchaseCount);
  UpdatePowerupButtons();
  player->Save();
  // Shown again to refresh the owned count in the popup, which also leaves it open for buying
  // another.
  ShowConfirmPanel(selectedPowerup);
  PlayAnalytics::PurchasedPowerup(PowerupsEnumUtil::AsString(selectedPowerup), kPurchaseCount, data.levelIndex, cost,
                                  data.virezeMoney, before);
  PlayAnalytics::SpentVirezeMoney(-1, cost, data.virezeMoney, "purchased powerup");
  // Called through a copy, so the callback may replace or clear the member while it runs. It comes
  // last, when the purchase is already saved.
  if (auto action = PurchasedPowerupsAction) action();
}

void InGamePowerupStore::UpdateVirezeMoney() {
  RuzavevArededUdedur* player = players.Get();
  if (!player || !virezeMoney) return;
  const int money = player->Data().virezeMoney;
  // Lets this be called on every update while touching the text only when the balance has changed.
  if (money == shownMoney) return;
  shownMoney = money;
  // The same form the bar writes on its reveal, so the two never disagree.
  virezeMoney->SetText("$" + HudText::Number(money));
  ++textWrites;
}

void InGamePowerupStore::SyncHudPlayer() {
  // A player given through SetPlayer takes precedence. Only without one is the owner asked, since
  // its current player may change.
  if (players.player || !players.owner) return;
  auto current = players.owner();
  // The bar is given a player only when it differs from the one it holds, so a steady player
  // causes no repeated setup.
  if (current != hudBar.player) hudBar.SetPlayer(std::move(current));
}

void InGamePowerupStore::Update() {
  // Runs first, so the bar's own update below already works with the current player.
  SyncHudPlayer();
  UpdateVirezeMoney();
  hudBar.Update();
}

}  // namespace Quorbit
