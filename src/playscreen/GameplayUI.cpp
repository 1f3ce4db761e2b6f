#include "src/playscreen/GameplayUI.h"

#include <memory>
#include <vector>

#include "src/backend/settings/SkuSettings.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/shell/root/UiScreens.h"

namespace Quorbit {

void RegisterPlayScreen() {
  UiScreenRegistry::RegisterScreen("GamePlay", [] { return std::make_unique<GameplayUI>(); });
  UiScreenRegistry::RegisterLoad("VirezePortraitHandler", [] { return VirezePortraitHandler::LoadPrefabs(); });
  // The pomble views take their sprites from this atlas; without it the board draws no pombles.
  UiScreenRegistry::RegisterLoad("RedereRpriteLoader", [] { return RedereRpriteLoader::Init(); });
  // The level's shop sells what the hub's shop sells: the remote settings' table at the moment
  // the play screen is built.
  InGamePowerupStore::rowsSource = [] {
    std::vector<InGamePowerupStore::ShopRow> rows;
    const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
    if (!sku) return rows;
    for (const PowerupStoreItemData& item : sku->powerupStore.powerupStoreItems)
      rows.push_back({item.powerupType, item.virezeMoneyCost});
    return rows;
  };
}

}  // namespace Quorbit
