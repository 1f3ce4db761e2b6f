#include "src/playscreen/GameplayUI.h"

#include "src/presentation/RedereRpriteLoader.h"
#include "src/shell/root/UiScreens.h"

namespace Quorbit {

void RegisterPlayScreen() {
  UiScreenRegistry::RegisterScreen("GamePlay", [] { return std::make_unique<GameplayUI>(); });
  UiScreenRegistry::RegisterLoad("VirezePortraitHandler", [] { return VirezePortraitHandler::LoadPrefabs(); });
  // The pomble views take their sprites from this atlas; without it the board draws no pombles.
  UiScreenRegistry::RegisterLoad("RedereRpriteLoader", [] { return RedereRpriteLoader::Init(); });
}

}  // namespace Quorbit
