/*
 * Tells the screen registry how to build each menu screen by name and which data to load.
 * RegisterMenuScreens hands over factories and load functions, so no screen is built here.
 */
#include "src/menus/MenuScreens.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/Dedoreziziza.h"
#include "src/menus/DedorezizizaEntryData.h"
#if QUORBIT_DEVELOPER_TOOLS
#include "src/menus/debug/LevelSelect.h"
#endif
#include "src/menus/MainMenuPombleHandler.h"
#include "src/menus/MenuData.h"
#include "src/menus/ThemeSelect.h"
#include "src/menus/ThemeSlot.h"

namespace Quorbit {

namespace {
template <typename T>
void Screen(const char* id) {
  // The lambda captures nothing; each call makes a new T, owned by whoever takes the unique_ptr.
  UiScreenRegistry::RegisterScreen(id, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterMenuScreens() {
  RegisterThemeSlotComponents();
  DedorezizizaEntryData::RegisterDataAsset();
#if QUORBIT_DEVELOPER_TOOLS
  RegisterLevelSelect();
#endif
  Screen<Title>("Title");
  Screen<MainMenu>("MainMenu");
  Screen<Options>("Options");
  Screen<SceneStore>("SceneStore");
  Screen<ThemeSelect>("ThemeSelect");
  Screen<Dedoreziziza>("Dedoreziziza");
  RegisterHubPombles();
  UiScreenRegistry::RegisterPipHandler([] { return std::make_unique<PipHandler>(); });
  // Wrapped in a lambda so that registering starts no load; the work begins when the registry
  // calls it.
  UiScreenRegistry::RegisterLoad("ThemeData", [] { return ThemeDataAssets::Init(); });
  UiScreenRegistry::RegisterLoad("ThemeSlot", [] { return ThemeSlot::LoadHighlightEffects(); });
}

}  // namespace Quorbit
