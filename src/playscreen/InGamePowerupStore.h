#pragma once
// The powerup shop inside a level: one item per row of the remote shop table (icon, title, the
// player's count, the price), a confirmation with the description, and a purchase of three for
// vireze money, or the top-up panel for exactly the shortfall. Built once with the play screen;
// its frame step runs every frame, open or not, and rewrites a text only when its value changed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/model/PowerUpType.h"
#include "src/playscreen/LossPanels.h"
#include "src/shell/hud/HudBar.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class IMiniStore;

class InGamePowerupStore {
 public:
  using Action = std::function<void()>;
  static constexpr int kPurchaseCount = 3;

  struct ShopRow {
    PowerUpType powerupType = PowerUpType::None;
    int virezeMoneyCost = 0;
  };
  struct Item {
    PowerUpType type = PowerUpType::None;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> count, title, cost;
    engine::Ref<engine::Image> icon;
    int shownCount = -1;
  };

  // The shop table, read when the store is built: the play screen's registration points it at the
  // remote settings' table; unset, the store lists nothing. Tests set their own.
  static inline std::function<std::vector<ShopRow>()> rowsSource;

  void Init(engine::Transform* container, IMiniStore* miniStore, Action purchasedAction);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p);
  void Reveal();
  void Close();
  bool OnGoBack();
  void Update();
  void UpdateVirezeMoney();
  void BuildConfirmPanel();
  void BuildPowerupButtons();
  void UpdatePowerupButtons();
  void ShowConfirmPanel(PowerUpType powerup);
  void AttemptPowerUpPurchase();
  void CancelPurchase();
  bool IsOpen() const;
  // The first row's cost of the type; 0 when it has none.
  int GetPowerupCost(PowerUpType type) const;

  PlayerSource players;
  std::vector<ShopRow> rows;  // as built: one per type, first row kept
  std::vector<Item> powerupObjects;
  HudBar hudBar;
  IMiniStore* miniStore = nullptr;
  engine::Ref<engine::GameObject> panel, confirmPanel;
  engine::Ref<engine::Image> confirmPanelIcon;
  engine::Ref<engine::Text> confirmPanelTitle, confirmPanelDescription, confirmPanelCount, confirmPanelCost;
  PowerUpType selectedPowerup = PowerUpType::None;
  engine::Ref<engine::Text> virezeMoney;
  Action PurchasedPowerupsAction;
  int shownMoney = -1;
  int textWrites = 0;

 private:
  void WriteItem(Item& item, bool force);
  // The bar follows the screen's player unless one was set here.
  void SyncHudPlayer();
};

}  // namespace Quorbit
