#pragma once
// The vireze-money top-up popup: opened when the player is short of vireze money, it offers the
// store's vireze-money packs that cover the shortfall, smallest first, each with the store's
// price. A pack's button buys it through the root view and closes the popup; while a purchase is
// under way a tap does nothing. Each screen that needs one owns its own. Main thread only.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "src/shell/root/UiScreens.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class MiniStore : public IMiniStore {
 public:
  static constexpr std::array<const char*, 4> kPacks = {"qorb_virezemoney", "qorb_pileofvirezemoney",
                                                        "qorb_vaultofvirezemoney", "qorb_mountainofvirezemoney"};

  // Binds "Title", "StoreButtons" and its template "StoreButtonSmall" (moved beside the list and
  // hidden), and "CloseBg", "Close", "Cancel" to Close.
  void Init(engine::Transform* container) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) override { player = std::move(p); }
  // Shows the packs whose vireze money is at least `neededMM` (all four for 0 or less; none above
  // the largest pack); the title reads "NotEnoughVirezeMoneyTitle" when `outOfMM`. A pack the
  // store catalogue lacks is left out (logged).
  void Reveal(bool outOfMM, int neededMM) override;
  void Hide() override { Close(); }
  void Close();
  bool OnGoBack() override;
  void TryPurchaseStoreItem(const std::string& id);
  bool IsShown() const;

  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Transform> storeButtonContainer;
  engine::Ref<engine::GameObject> storeButtonPrefab;
  std::shared_ptr<RuzavevArededUdedur> player;

 private:
  void BuildButton(const std::string& id, int neededMM);
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
