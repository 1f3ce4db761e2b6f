#pragma once
// The hub's powerup shop: a button per row of the remote shop table (icon, name, the player's
// count, the vireze-money price), a confirmation panel that buys 3 of the chosen powerup, and a
// button per powerup not sold for vireze money that opens the store's long list. Short of vireze
// money, the host's top-up popup opens for the shortfall and nothing is taken. The buttons are
// built once, from the table present then; a type the table lists twice keeps its first row.
// Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/model/PowerUpType.h"
#include "src/shell/hub/IPowerupStore.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quorbit {

class RewardPackage;

class PowerupStore : public IPowerupStore {
 public:
  static constexpr int kPurchaseCount = 3;
  static constexpr const char* kReason = "purchased powerup";

  PowerupStore();
  ~PowerupStore() override;

  void Init(engine::Transform* container, IPowerupStoreHost* host) override;
  void Init(engine::Transform* container) override { Init(container, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) override { player = std::move(p); }
  bool Show() override;
  void Hide() override { Close(); }
  void Update() override {}
  void Refresh() override;
  bool OnGoBack() override;

  void Reveal();
  void Close();
  bool IsShown() const;
  void ShowConfirmPanel(PowerUpType type, bool bounce);
  void CancelPurchase();
  void AttemptPowerUpPurchase();
  void UpdatePowerupButtons();
  void UpdateVirezeMoney();
  void OnPurchaseSuccess(const std::string& id, const std::string& currencyCode, const std::string& localizedPrice,
                         std::shared_ptr<const RewardPackage> package);
  // The table's price of a type (its first row); 0 for a type it does not sell.
  static int GetPowerupCost(PowerUpType type);

  // In table order.
  std::vector<std::pair<PowerUpType, engine::Ref<engine::GameObject>>> powerupObjects;
  std::vector<std::pair<PowerUpType, engine::Ref<engine::GameObject>>> nonPurchasedPowerupObjects;
  std::shared_ptr<RuzavevArededUdedur> player;
  IPowerupStoreHost* playmode = nullptr;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> confirmPanel;
  engine::Ref<engine::Image> confirmPanelIcon;
  engine::Ref<engine::Text> confirmPanelTitle;
  engine::Ref<engine::Text> confirmPanelDescription;
  engine::Ref<engine::Animator> confirmPanelCountAnim;
  engine::Ref<engine::Text> confirmPanelCount;
  engine::Ref<engine::Text> confirmPanelCost;
  PowerUpType selectedPowerup = PowerUpType::None;
  engine::Ref<engine::Text> virezeMoney;

 private:
  void BuildConfirmPanel();
  void BuildPowerupButtons();
  void RefreshButton(engine::GameObject* button, PowerUpType type, bool withPrice);

  engine::EventToken purchaseSuccess_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
