/*
 * Connects the economy screens, panels and services to the registries that the rest of the program
 * builds them from. It hands over factories, so registering creates no screen by itself.
 */
#include "src/economy/EconomyScreens.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/economy/EventEndPopup.h"
#include "src/economy/Gifting.h"
#include "src/economy/MiniStore.h"
#include "src/economy/PowerupStore.h"
#include "src/economy/PurchasePopups.h"
#include "src/economy/Purchaser.h"
#include "src/economy/SceneRewards.h"
#include "src/economy/StoreButton.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {
// T needs a default constructor and must be a complete type here, which is why the screens'
// headers are included.
template <typename T>
void Screen(const char* id) {
  UiScreenRegistry::RegisterScreen(id, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterEconomyScreens() {
  Screen<Store>("Store");
  RegisterStoreButtonComponent();
  RegisterEventEndPopup();
  RegisterSceneRewards();
  RegisterGifts();
  Screen<Goals>("Goals");
  Screen<TeamGoals>("Events");
  // The purchaser is made as a shared object that several holders can keep, while the panels below
  // go to a single owner.
  UiScreenRegistry::RegisterPurchaser([] { return std::make_shared<Purchaser>(); });
  UiScreenRegistry::RegisterPurchasePopups([] { return std::make_unique<PurchasePopups>(); });
  UiScreenRegistry::RegisterMiniStore([] { return std::make_unique<MiniStore>(); });
  IPowerupStore::Register([] { return std::make_unique<PowerupStore>(); });
}

}  // namespace Quorbit
