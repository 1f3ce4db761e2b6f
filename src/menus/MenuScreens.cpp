#include "src/menus/MenuScreens.h"

#include "src/menus/MenuData.h"
#include "src/menus/ThemeSlot.h"

namespace Quorbit {

namespace {
template <typename T>
void Screen(const char* id) {
  UiScreenRegistry::RegisterScreen(id, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterMenuScreens() {
  RegisterThemeSlotComponents();
  Screen<Title>("Title");
  Screen<MainMenu>("MainMenu");
  Screen<Options>("Options");
  Screen<SceneStore>("SceneStore");
  Screen<ThemeSelect>("ThemeSelect");
  Screen<Dedoreziziza>("Dedoreziziza");
  UiScreenRegistry::RegisterPipHandler([] { return std::make_unique<PipHandler>(); });
  UiScreenRegistry::RegisterLoad("ThemeData", [] { return ThemeDataAssets::Init(); });
  UiScreenRegistry::RegisterLoad("ThemeSlot", [] { return ThemeSlot::LoadHighlightEffects(); });
}

}  // namespace Quorbit
